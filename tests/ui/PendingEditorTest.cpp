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

} // namespace
