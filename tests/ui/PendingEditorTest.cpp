#include "ui/CPendingEditor.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <memory>

namespace {

// A commit may close a window whose editors come later, or open one: the walk
// commits every editor that still exists, in the order they were made, and
// leaves a new one to the next save.
TEST(PendingEditorTest, CommitsEveryEditorStillThereInOrder)
{
    const int before = CPendingEditor::Count();
    QStringList commits;
    std::unique_ptr<CPendingEditor> closed;
    std::unique_ptr<CPendingEditor> opened;
    CPendingEditor first([&] {
        commits.append(QStringLiteral("first"));
        closed.reset();
        opened = std::make_unique<CPendingEditor>([&] { commits.append(QStringLiteral("opened")); });
    });
    closed = std::make_unique<CPendingEditor>([&] { commits.append(QStringLiteral("closed")); });
    CPendingEditor last([&] { commits.append(QStringLiteral("last")); });
    EXPECT_EQ(CPendingEditor::Count(), before + 3);

    CPendingEditor::CommitAll();
    EXPECT_EQ(commits, (QStringList{QStringLiteral("first"), QStringLiteral("last")}));
    EXPECT_EQ(CPendingEditor::Count(), before + 3);

    opened.reset();
    EXPECT_EQ(CPendingEditor::Count(), before + 2);
}

// The timer's save asks for plain values only: an editor whose commit would
// move, rename or create keeps its text and says so, and one that only stores
// values commits as at any save.
TEST(PendingEditorTest, APlainValueSaveLeavesWhatWouldMoveOrRenameAndSaysSo)
{
    QStringList commits;
    CPendingEditor plain([&] { commits.append(QStringLiteral("plain")); });
    CPendingEditor moving(CPendingEditor::Commit([&](CPendingEditor::Scope scope) {
        if (scope == CPendingEditor::Scope::PlainValues)
            return true;
        commits.append(QStringLiteral("moved"));
        return false;
    }));

    EXPECT_TRUE(CPendingEditor::CommitAll(CPendingEditor::Scope::PlainValues));
    EXPECT_EQ(commits, (QStringList{QStringLiteral("plain")}));
    EXPECT_FALSE(CPendingEditor::CommitAll());
    EXPECT_EQ(commits,
              (QStringList{QStringLiteral("plain"), QStringLiteral("plain"), QStringLiteral("moved")}));
}

} // namespace
