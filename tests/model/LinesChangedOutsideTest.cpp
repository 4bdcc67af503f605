// A change of a unit function's logic lines made from outside its logic
// column (the index tree, a rename, a deletion) is told, so that the column's
// undo history never brings back lines from before it; the column's own edits
// are not.

#include "model/CFnChildSync.h"
#include "model/CIndexItemCommands.h"
#include "model/FunctionNameRules.h"
#include "support/CIndexTreeFixture.h"

#include <functional>

namespace {

class LinesChangedOutside : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        CIndexTreeFixture::SetUp();
        caller = AddChild(Root(), QStringLiteral("caller"));
        callee = AddChild(caller, QStringLiteral("callee"));
        AddChild(callee, QStringLiteral("below"));
        AppendLine(caller, KindLine(LineKind::Do));
        services.linesChangedOutside.clear();
    }

    CZupFunction *caller = nullptr;
    CZupFunction *callee = nullptr;
};

TEST_F(LinesChangedOutside, ChangesFromTheTreeRenameAndDeletionAreTold)
{
    struct stCase
    {
        const char *what;
        std::function<void()> change;
    };
    const stCase cases[] = {
        {"delete with subordinates",
         [] { CIndexItemCommands::DeleteWithSubordinates(Document(), Node("1.1"), false, true); }},
        {"rename of the callee",
         [this] { RenameFunction(Document(), *callee, QStringLiteral("renamed")); }},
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
        const QList<stLogicLine> before = caller->Lines;
        c.change();
        EXPECT_NE(caller->Lines, before) << c.what;
        EXPECT_EQ(services.linesChangedOutside, (QList<const CZupFunction *>{caller})) << c.what;
    }
}

TEST_F(LinesChangedOutside, TheColumnsOwnEditOfFnLinesIsNotTold)
{
    // The column deletes an Fn line; the children follow the lines.
    CFnChildSync sync(*caller);
    caller->Lines.removeFirst();
    caller->LineCount = caller->Lines.size();
    sync.Synchronize();
    Holder().Update();
    EXPECT_TRUE(caller->Children.isEmpty());
    EXPECT_TRUE(services.linesChangedOutside.isEmpty());
    // A rename of a function that nobody calls tells nobody.
    RenameFunction(Document(), *Holder().CreateFunction(QStringLiteral("alone")), QStringLiteral("renamed"));
    EXPECT_TRUE(services.linesChangedOutside.isEmpty());
}

} // namespace
