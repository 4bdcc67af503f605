// A unit function's logic moves past a revision taken of it whenever anything
// writes into its lines or children (the index tree, a rename, a deletion),
// without anyone having to tell; laying the lines out again does not.

#include "model/CFnChildSync.h"
#include "model/CIndexItemCommands.h"
#include "model/CLogicRevision.h"
#include "model/FunctionNameRules.h"
#include "support/CIndexTreeFixture.h"

#include <functional>

namespace {

class LogicRevisionTest : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        CIndexTreeFixture::SetUp();
        caller = AddChild(Root(), QStringLiteral("caller"));
        callee = AddChild(caller, QStringLiteral("callee"));
        AddChild(callee, QStringLiteral("below"));
        AppendLine(caller, KindLine(LineKind::Do));
    }

    CZupFunction *caller = nullptr;
    CZupFunction *callee = nullptr;
};

TEST_F(LogicRevisionTest, ChangesFromTheTreeRenameAndDeletionMoveTheLinesOn)
{
    struct stCase
    {
        const char *what;
        std::function<void()> change;
    };
    const stCase cases[] = {
        {"delete with subordinates",
         [] { CIndexItemCommands::DeleteWithSubordinates(Document(), Node("1.1"), false, true); }},
        {"rename of the callee", [this] { RenameFunction(Document(), *callee, QStringLiteral("renamed")); }},
        {"deletion of the callee", [this] { Holder().DeleteFunction(callee); }},
        {"a child created from the index",
         [this] {
             CFnChildSync sync(*caller);
             caller->Children.append(Holder().CreateFunction(QStringLiteral("new")));
             sync.Synchronize();
         }},
    };
    for (const stCase &c : cases) {
        SetUp();
        const CLogicRevision revision(*caller);
        ASSERT_TRUE(revision.IsCurrent(*caller)) << c.what;
        c.change();
        EXPECT_FALSE(revision.IsCurrent(*caller)) << c.what;
    }
}

// A child is the record it was, not the address: the arena gives a deleted
// record's place to the next one, and the holder may give its id again.
TEST_F(LogicRevisionTest, ANewRecordUnderADeletedChildsIdAndPlaceIsAnotherChild)
{
    const CLogicRevision revision(*caller);
    const QList<stLogicLine> lines = caller->Lines;
    const void *place = callee;
    const uint64_t id = callee->InternalID;
    Holder().DeleteFunction(callee);
    CZupFunction *made = Holder().CreateWithId(id);
    ASSERT_EQ(static_cast<const void *>(made), place);
    caller->Lines = lines;
    caller->Children = {made};
    EXPECT_FALSE(revision.IsCurrent(*caller));
}

TEST_F(LogicRevisionTest, TheLayoutAndChangesElsewhereKeepTheRevision)
{
    const CLogicRevision revision(*caller);
    stLogicLine &line = caller->Lines.last();
    line.Top += 4;
    line.Next += 4;
    line.Home += 4;
    line.Home2 += 4;
    line.End += 4;
    EXPECT_TRUE(revision.IsCurrent(*caller));
    // A rename of a function that nobody calls leaves every line as it was.
    RenameFunction(Document(), *Holder().CreateFunction(QStringLiteral("alone")), QStringLiteral("renamed"));
    EXPECT_TRUE(revision.IsCurrent(*caller));
    caller->Lines.last().Memo = QStringLiteral("memo");
    EXPECT_FALSE(revision.IsCurrent(*caller));
}

TEST_F(LogicRevisionTest, AnAdoptedRevisionSaysWhatTheLinesSayAfterEveryKindOfEdit)
{
    const auto line = [](int number) {
        stLogicLine made = KindLine(LineKind::Do);
        made.Memo = QString::number(number);
        return made;
    };
    struct stCase
    {
        const char *what;
        std::function<void(QList<stLogicLine> &)> edit;
    };
    const stCase cases[] = {
        {"one line changed", [&](QList<stLogicLine> &lines) { lines[2].Memo = QStringLiteral("typed"); }},
        {"inserted at the start", [&](QList<stLogicLine> &lines) { lines.prepend(line(10)); }},
        {"inserted in the middle", [&](QList<stLogicLine> &lines) { lines.insert(2, 3, line(11)); }},
        {"appended", [&](QList<stLogicLine> &lines) { lines.append(line(12)); }},
        {"removed in the middle", [&](QList<stLogicLine> &lines) { lines.remove(1, 2); }},
        {"a line repeated", [&](QList<stLogicLine> &lines) { lines.insert(3, lines.at(3)); }},
        {"all removed", [&](QList<stLogicLine> &lines) { lines.clear(); }},
        {"several changed and one added",
         [&](QList<stLogicLine> &lines) {
             lines[0].Memo = QStringLiteral("first");
             lines[4].Memo = QStringLiteral("last");
             lines.insert(2, line(13));
         }},
    };
    for (const stCase &c : cases) {
        caller->Lines.clear();
        for (int i = 0; i < 5; ++i)
            caller->Lines.append(line(i));
        CLogicRevision revision(*caller);
        const QList<stLogicLine> before = caller->Lines;
        c.edit(caller->Lines);
        ASSERT_FALSE(revision.IsCurrent(*caller)) << c.what;
        revision.Adopt(*caller);
        EXPECT_TRUE(revision.IsCurrent(*caller)) << c.what;
        // It holds the new lines, not the old ones: going back moves them past it.
        caller->Lines = before;
        EXPECT_FALSE(revision.IsCurrent(*caller)) << c.what;
    }
}

} // namespace
