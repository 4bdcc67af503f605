/*
 * Checks which menu commands and pastes are offered for a caret or selection in a list of logic
 * lines. The lower tests pin the helpers: the class of an insertion point, loop membership, case
 * counts, balanced ranges and the summary of a clipboard block. The upper ones wrap lines and
 * caret in stMenuState and ask EnableLineMenu, EnableSelectionMenu or CanPasteLines, whose answers
 * have to agree with those rules. Lines are built by hand with Top and Next filled in, so no
 * document is needed. An insertion goes below the caret line, so that line counts as lying above
 * it.
 */
#include "editor/LogicAvailability.h"

#include "ui/CommandIds.h"
#include "editor/CommandIds.h"

#include <gtest/gtest.h>

namespace {

namespace Ed = EditorCommand;

// Lines written as "kind@level", indented one step of 4 per level.
QList<stLogicLine> Lines(std::initializer_list<std::pair<uint8_t, int>> spec)
{
    QList<stLogicLine> lines;
    for (const auto &[kind, level] : spec) {
        stLogicLine line;
        line.ConstNo = kind;
        line.Top = level * 4;
        // Next is the column for the line that follows: {If, 1} gives Top 4 and Next 8, {Do, 1}
        // gives 4 and 4. Nothing checks that a list is well formed, so levels have to be right in
        // the spec.
        const bool opens = kind == LineKind::If || kind == LineKind::Else || kind == LineKind::Switch ||
                           kind == LineKind::Case || kind == LineKind::Elsw || kind == LineKind::Loop ||
                           kind == LineKind::While || kind == LineKind::For;
        line.Next = line.Top + (opens ? 4 : 0);
        lines.append(line);
    }
    return lines;
}

using K = uint8_t;
constexpr K If = LineKind::If, Else = LineKind::Else, EndIf = LineKind::EndIf, Do = LineKind::Do,
            Switch = LineKind::Switch, Case = LineKind::Case, Elsw = LineKind::Elsw, EndSw = LineKind::EndSw,
            Nothing = LineKind::DoNothing, Comment = LineKind::Comment, Loop = LineKind::Loop,
            EndLp = LineKind::EndLp, Exit = LineKind::ExitLp, Fn = LineKind::Fn, While = LineKind::While,
            EndWhile = LineKind::EndWhile;

TEST(LogicAvailability, ClassifyInsertionPoint)
{
    // The underscore keeps the constant Case visible, which the table below uses as a line kind.
    struct Case_
    {
        const char *name;
        QList<stLogicLine> lines;
        qsizetype line;
        bool loop;
        stInsertionPoint expected;
    };
    // The first number is the class: 0 inside a branch, 1 or 2 with a placeholder above or below,
    // 3 or 4 with an exitlp above or below, 5 between a switch and its first case, 6 without
    // limits, -1 without a line. The second collects bits: 0x01 a statement above, 0x02 one below,
    // 0x04 a nested construct, 0x10 a case branch, 0x20 an elsw branch. So the case branch with
    // its Do on the caret line gives 0x11, and the endif with a Do below it gives 0x06.
    const QList<Case_> cases{
        {"top level", Lines({{Do, 0}, {Do, 0}}), 0, false, {6, 0}},
        {"inside an if, statements below",
         Lines({{If, 0}, {Do, 1}, {Else, 0}, {Do, 1}, {EndIf, 0}}),
         0,
         false,
         {0, 0x02}},
        {"placeholder below",
         Lines({{If, 0}, {Nothing, 1}, {Else, 0}, {Nothing, 1}, {EndIf, 0}}),
         0,
         false,
         {2, 0}},
        {"placeholder above",
         Lines({{If, 0}, {Nothing, 1}, {Else, 0}, {Nothing, 1}, {EndIf, 0}}),
         1,
         false,
         {1, 0}},
        {"exit above", Lines({{Loop, 0}, {If, 1}, {Exit, 2}, {EndIf, 1}, {EndLp, 0}}), 2, true, {3, 0}},
        {"exit below",
         Lines({{Loop, 0}, {If, 1}, {Do, 2}, {Exit, 2}, {EndIf, 1}, {EndLp, 0}}),
         2,
         true,
         {4, 0x01}},
        {"right after a switch", Lines({{Switch, 0}, {Case, 0}, {Do, 1}, {EndSw, 0}}), 0, false, {5, 0}},
        {"comment before the first case",
         Lines({{Switch, 0}, {Comment, 1}, {Case, 0}, {EndSw, 0}}),
         1,
         false,
         {5, 0}},
        {"case branch", Lines({{Switch, 0}, {Case, 0}, {Do, 1}, {Case, 0}, {EndSw, 0}}), 2, false, {0, 0x11}},
        {"elsw branch", Lines({{Switch, 0}, {Case, 0}, {Elsw, 0}, {Do, 1}, {EndSw, 0}}), 3, false, {0, 0x21}},
        {"loop line", Lines({{Loop, 0}, {Do, 1}, {EndLp, 0}}), 0, true, {6, 0}},
        {"directly in a loop", Lines({{Loop, 0}, {Do, 1}, {EndLp, 0}}), 1, true, {6, 0}},
        {"if above in the branch",
         Lines({{If, 0}, {If, 1}, {EndIf, 1}, {Do, 1}, {EndIf, 0}}),
         2,
         false,
         {0, 0x06}},
        {"no line", Lines({{Do, 0}}), 3, false, {-1, 0}},
    };
    for (const Case_ &c : cases)
        EXPECT_EQ(ClassifyInsertionPoint(c.lines, c.line, c.loop, 4), c.expected) << c.name;
}

TEST(LogicAvailability, LoopsCasesAndBalance)
{
    const QList<stLogicLine> loop = Lines({{Do, 0}, {Loop, 0}, {If, 1}, {Do, 2}, {EndIf, 1}, {EndLp, 0}});
    EXPECT_FALSE(IsInsideLoop(loop, 0));
    // The loop is found through the if that stands between it and the line.
    EXPECT_TRUE(IsInsideLoop(loop, 3));

    const QList<stLogicLine> nested = Lines({{Switch, 0},
                                             {Case, 0},
                                             {Switch, 1},
                                             {Case, 1},
                                             {Case, 1},
                                             {Case, 1},
                                             {EndSw, 1},
                                             {Case, 0},
                                             {EndSw, 0}});
    EXPECT_EQ(CountSwitchCases(nested, 1), 2);
    EXPECT_EQ(CountSwitchCases(nested, 4), 3);
    EXPECT_TRUE(IsBeforeFirstCase(Lines({{Switch, 0}, {Comment, 1}, {Comment, 1}, {Case, 0}}), 2));
    // Being followed by a case isn't enough; going up over comments has to lead to a switch.
    EXPECT_FALSE(IsBeforeFirstCase(Lines({{Do, 0}, {Comment, 0}, {Case, 0}}), 1));

    const QList<stLogicLine> body = Lines({{If, 0}, {Do, 1}, {Else, 0}, {Do, 1}, {EndIf, 0}, {Do, 0}});
    EXPECT_TRUE(IsBalancedSelection(body, 0, 5));
    // The range opens an if and stops before its endif.
    EXPECT_FALSE(IsBalancedSelection(body, 0, 3));
    EXPECT_FALSE(IsBalancedSelection(body, 1, 4)); // the else lies above the first line's level
}

TEST(LogicAvailability, BlockSummaryKeepsPlaceholdersOnlyAtTheEnd)
{
    EXPECT_EQ(ClipboardBlockKinds({}, 12), 0);
    // Comments and blank lines share the bit 0x80, so such a block differs from an empty one,
    // which gives 0.
    EXPECT_EQ(ClipboardBlockKinds(Lines({{Comment, 0}, {LineKind::Blank, 0}}), 12), 0x80);
    // A placeholder with another line behind it leaves no bit, while the exitlp at the end of the
    // next block adds 0x40 to the 0x08 of the Do.
    EXPECT_EQ(ClipboardBlockKinds(Lines({{Nothing, 1}, {Else, 0}}), 12), 0);
    EXPECT_EQ(ClipboardBlockKinds(Lines({{Do, 0}, {Exit, 0}}), 12), 0x48);
    // An if two levels deep below the block's shallowest line reaches 12 columns further.
    EXPECT_EQ(ClipboardBlockKinds(Lines({{Fn, 0}, {If, 2}}), 12), 0x14 + (12 << 8));
}

// The state of a menu over lines, the caret on one of them.
stMenuState State(const QList<stLogicLine> &lines, qsizetype caret)
{
    // The state keeps a pointer to the list and no copy, so the list has to outlive it. That is
    // why the tests name their lists instead of building them in the call.
    stMenuState state;
    state.lines = &lines;
    state.caret = caret;
    return state;
}

TEST(LogicAvailability, InsertItemsFollowTheBranch)
{
    struct Row
    {
        const char *name;
        QList<stLogicLine> lines;
        qsizetype caret;
        QList<int> enabled;
        QList<int> grayed;
    };
    const QList<Row> rows{
        {"after a switch only case, comment and line break",
         Lines({{Switch, 0}, {Case, 0}, {EndSw, 0}}),
         0,
         {Ed::InsertCaseBelow, Ed::InsertCommentBelow, Ed::InsertBlankLineBelow},
         {Ed::InsertIfBelow, Ed::InsertDoBelow, Ed::InsertFnBelow}},
        {"a placeholder stands alone",
         Lines({{If, 0}, {Nothing, 1}, {Else, 0}, {Do, 1}, {EndIf, 0}}),
         1,
         {Ed::InsertCommentBelow},
         {Ed::InsertDoBelow, Ed::InsertIfBelow, Ed::InsertDoNothingBelow}},
        {"no placeholder beside a statement",
         Lines({{If, 0}, {Do, 1}, {Else, 0}, {Do, 1}, {EndIf, 0}}),
         1,
         {Ed::InsertDoBelow, Ed::InsertIfBelow},
         {Ed::InsertDoNothingBelow, Ed::InsertExitlpBelow, Ed::InsertCaseBelow}},
        {"exitlp last in a loop",
         Lines({{Loop, 0}, {If, 1}, {Do, 2}, {EndIf, 1}, {EndLp, 0}}),
         2,
         {Ed::InsertExitlpBelow},
         {}},
        {"exitlp not before a statement",
         Lines({{Loop, 0}, {If, 1}, {Do, 2}, {Do, 2}, {EndIf, 1}, {EndLp, 0}}),
         2,
         {},
         {Ed::InsertExitlpBelow}},
        {"case offered before the next case",
         Lines({{Switch, 0}, {Case, 0}, {Do, 1}, {Case, 0}, {EndSw, 0}}),
         2,
         {Ed::InsertCaseBelow},
         {}},
    };
    for (const Row &row : rows) {
        const stMenuEnabling menu = EnableLineMenu(State(row.lines, row.caret), false);
        for (int command : row.enabled)
            EXPECT_TRUE(menu.IsEnabled(command)) << row.name << " " << command;
        for (int command : row.grayed)
            EXPECT_FALSE(menu.IsEnabled(command)) << row.name << " " << command;
    }
}

TEST(LogicAvailability, NestingLimitAndPendingFnGrayTheInserts)
{
    QList<stLogicLine> lines = Lines({{If, 0}, {Do, 1}, {EndIf, 0}});
    stMenuState state = State(lines, 1);
    // The caret is already inside one if, so with a limit of 1 another if would be one level too
    // many.
    state.maxNest = 1;
    EXPECT_FALSE(EnableLineMenu(state, false).IsEnabled(Ed::InsertIfBelow));
    state.maxNest = 12;
    EXPECT_TRUE(EnableLineMenu(state, false).IsEnabled(Ed::InsertIfBelow));
    // Pending changes to fn lines block even a plain Do, which no nesting limit touches.
    state.fnLinesChanged = true;
    const stMenuEnabling pending = EnableLineMenu(state, false);
    EXPECT_FALSE(pending.IsEnabled(Ed::InsertDoBelow));
    EXPECT_FALSE(pending.IsEnabled(Ed::ReplaceWithFn));
}

TEST(LogicAvailability, DeleteReplaceAndSubmenus)
{
    const QList<stLogicLine> lines =
        Lines({{Switch, 0}, {Case, 0}, {Case, 0}, {EndSw, 0}, {LineKind::Attribute, 0}});
    const stMenuEnabling onCase = EnableLineMenu(State(lines, 1), false);
    EXPECT_FALSE(onCase.IsEnabled(Ed::DeleteBlock)); // two cases only
    // A case line can't go without its branch, while deleting the selected lines stays on offer.
    EXPECT_FALSE(onCase.IsEnabled(Ed::DeleteLine));
    EXPECT_TRUE(onCase.IsEnabled(Ed::DeleteSelectedLines));
    EXPECT_FALSE(onCase.submenus[4]);
    EXPECT_FALSE(onCase.submenus[0]);

    const stMenuEnabling onAttribute = EnableLineMenu(State(lines, 4), false);
    // Replacing a line with its own kind is not offered; the other simple statements are.
    EXPECT_FALSE(onAttribute.IsEnabled(Ed::ReplaceWithAttribute));
    for (int command : {Ed::ReplaceWithFn, Ed::ReplaceWithDo, Ed::ReplaceWithTransitState})
        EXPECT_TRUE(onAttribute.IsEnabled(command)) << command;
    EXPECT_TRUE(onAttribute.IsEnabled(Ed::DeleteLine));

    const stMenuEnabling onFirst = EnableLineMenu(State(lines, 0), false);
    EXPECT_TRUE(onFirst.submenus[4]);
    EXPECT_TRUE(onFirst.IsEnabled(Ed::InsertBlankLineFirst));
    EXPECT_TRUE(onFirst.IsEnabled(Ed::DeleteBlock));

    const QList<stLogicLine> none;
    // With no lines there is nothing to stand above or below, so the Here commands take over. A
    // case stays gray because no switch surrounds the place.
    const stMenuEnabling below = EnableLineMenu(State(none, 0), true);
    EXPECT_FALSE(below.submenus[2]);
    EXPECT_FALSE(below.submenus[3]);
    EXPECT_TRUE(below.IsEnabled(Ed::InsertIfHere));
    EXPECT_FALSE(below.IsEnabled(Ed::InsertCaseHere));
}

TEST(LogicAvailability, LinePasteAndTextPasteAreNeverOfferedTogether)
{
    const QList<stLogicLine> lines = Lines({{If, 0}, {Do, 1}, {Else, 0}, {Do, 1}, {EndIf, 0}});
    stMenuState state = State(lines, 1);
    state.clipboardHasText = true;
    state.clipboardBlockKinds = 0x08;
    const stMenuEnabling menu = EnableLineMenu(state, false);
    EXPECT_TRUE(menu.IsEnabled(Ed::PasteLines));
    // The clipboard holds both forms; as soon as the lines can go in, the text paste gives way.
    EXPECT_FALSE(menu.IsEnabled(MainCommand::EditPaste));

    // The caret stays on a Do inside an if while the block changes. Comments and blank lines,
    // 0x80, fit beside any statement, and after that the pending fn change refuses even them.
    state.clipboardBlockKinds = 0x20; // a Do nothing beside statements
    EXPECT_FALSE(CanPasteLines(state));
    state.clipboardBlockKinds = 0x40; // exitlp outside a loop
    EXPECT_FALSE(CanPasteLines(state));
    state.clipboardBlockKinds = 0x80;
    EXPECT_TRUE(CanPasteLines(state));
    state.fnLinesChanged = true;
    EXPECT_FALSE(CanPasteLines(state));

    const QList<stLogicLine> empty;
    stMenuState first = State(empty, 0);
    first.clipboardBlockKinds = 0x08;
    EXPECT_TRUE(CanPasteLines(first));
}

TEST(LogicAvailability, SelectionMenuGraysWrapsThatCannotApply)
{
    const QList<stLogicLine> lines =
        Lines({{Do, 0}, {Do, 0}, {Switch, 0}, {Comment, 1}, {Comment, 1}, {Case, 0}});
    stMenuState state = State(lines, 0);
    state.selectionSpansLines = true;
    state.selectionFirst = 0;
    state.selectionLast = 1;
    state.wrappable = true;
    EXPECT_TRUE(EnableSelectionMenu(state).IsEnabled(Ed::WrapInLoop));
    EXPECT_TRUE(EnableSelectionMenu(state).IsEnabled(Ed::DeleteSelectedLines));
    // Both lines are comments between a switch and its first case, where no construct may stand.
    // The wrappable flag is still set, so the refusal comes from the position alone.
    state.selectionFirst = 3;
    state.selectionLast = 4;
    EXPECT_FALSE(EnableSelectionMenu(state).IsEnabled(Ed::WrapInIfElse));
    state.selectionFirst = 0;
    state.selectionLast = 1;
    state.wrappable = false;
    EXPECT_FALSE(EnableSelectionMenu(state).IsEnabled(Ed::WrapInFor));
}

TEST(LogicAvailability, ALoopClosedAboveTheLineHoldsItNoMore)
{
    const QList<stLogicLine> lines = Lines({{If, 0}, {Loop, 1}, {Do, 2}, {EndLp, 1}, {Do, 1}, {EndIf, 0}});
    EXPECT_TRUE(IsInsideLoop(lines, 2));
    // On the endlp itself the answer is already no, because a line inserted below it lands outside
    // the loop.
    EXPECT_FALSE(IsInsideLoop(lines, 3));
    EXPECT_FALSE(IsInsideLoop(lines, 4));
    EXPECT_FALSE(EnableLineMenu(State(lines, 4), false).IsEnabled(Ed::InsertExitlpBelow));
    stMenuState paste = State(lines, 4);
    paste.clipboardBlockKinds = 0x40;
    EXPECT_FALSE(CanPasteLines(paste));
}

TEST(LogicAvailability, NoPlaceholderInABranchThatHoldsAConstruct)
{
    // None of these branches holds a plain statement, so the refusal rests on the construct alone.
    // The carets stand on the endsw, on the endlp and on the if above the while, which covers
    // constructs on both sides of the insertion.
    const struct
    {
        const char *name;
        QList<stLogicLine> lines;
        qsizetype caret;
    } rows[] = {
        {"switch above", Lines({{If, 0}, {Switch, 1}, {Case, 1}, {Elsw, 1}, {EndSw, 1}, {Else, 0}, {EndIf, 0}}), 4},
        {"loop above", Lines({{If, 0}, {Loop, 1}, {EndLp, 1}, {Else, 0}, {EndIf, 0}}), 2},
        {"while below", Lines({{If, 0}, {While, 1}, {EndWhile, 1}, {Else, 0}, {EndIf, 0}}), 0},
    };
    for (const auto &row : rows) {
        EXPECT_FALSE(EnableLineMenu(State(row.lines, row.caret), false).IsEnabled(Ed::InsertDoNothingBelow))
            << row.name;
        stMenuState paste = State(row.lines, row.caret);
        paste.clipboardBlockKinds = 0x20;
        EXPECT_FALSE(CanPasteLines(paste)) << row.name;
    }
}

TEST(LogicAvailability, CasesAreDeletedWholeAndOneStays)
{
    const QList<stLogicLine> three = Lines(
        {{Switch, 0}, {Case, 0}, {Do, 1}, {Case, 0}, {Do, 1}, {Case, 0}, {Elsw, 0}, {EndSw, 0}});
    const QList<stLogicLine> one = Lines({{Switch, 0}, {Case, 0}, {Do, 1}, {Elsw, 0}, {EndSw, 0}});
    const struct
    {
        const char *name;
        const QList<stLogicLine> &lines;
        qsizetype first, last;
        bool balanced;
    } rows[] = {
        {"one whole case", three, 1, 2, true},
        {"two whole cases", three, 1, 4, true},
        {"into the next case's branch", three, 1, 3, false},
        {"from inside a branch", three, 2, 4, false},
        {"every case", three, 1, 5, false},
        {"the only case", one, 1, 2, false},
        {"the whole switch", one, 0, 4, true},
    };
    for (const auto &row : rows)
        EXPECT_EQ(IsBalancedSelection(row.lines, row.first, row.last), row.balanced) << row.name;
    // Cases are whole statements only together with their switch.
    EXPECT_FALSE(HoldsWholeStatements(three, 1, 2));
    EXPECT_TRUE(HoldsWholeStatements(one, 0, 4));
}

TEST(LogicAvailability, NothingButCommentsAfterAnExitlpDirectlyInALoop)
{
    const QList<stLogicLine> lines = Lines({{Loop, 0}, {Do, 1}, {Exit, 1}, {Comment, 1}, {EndLp, 0}});
    // Caret 2 is the exitlp, caret 3 the comment behind it. Both give the same answer, so a
    // comment doesn't hide the exitlp above it, and pasting a statement is held to the same rule
    // as inserting one.
    for (qsizetype caret : {2, 3}) {
        const stMenuEnabling menu = EnableLineMenu(State(lines, caret), false);
        for (int command : {Ed::InsertDoBelow, Ed::InsertIfBelow, Ed::InsertSwitchBelow, Ed::InsertLoopBelow})
            EXPECT_FALSE(menu.IsEnabled(command)) << caret << " " << command;
        EXPECT_TRUE(menu.IsEnabled(Ed::InsertCommentBelow)) << caret;
        stMenuState paste = State(lines, caret);
        paste.clipboardBlockKinds = 0x08;
        EXPECT_FALSE(CanPasteLines(paste)) << caret;
    }
}

} // namespace
