/*
 * Checks how a flat list of logic lines becomes a tree of sequences, and how calls are expanded
 * into such a list beforehand. Most tests build the root function from bare line kinds, parse one
 * sequence from row 0, and compare the rows consumed, the direct members and the blocks recorded
 * as incomplete. The remaining tests cover cancelling through the shared progress object and the
 * limit on expanded lines.
 */
#include "analysis/CInspectionLineParser.h"
#include "analysis/CInspectionProgress.h"
#include "analysis/ExpansionLimit.h"
#include "analysis/InspectionLines.h"
#include "analysis/SyntaxInspection.h"
#include "support/CRecordingInspectionOutput.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

using K = std::vector<uint8_t>;

// Holds the parser of the latest Parse call, because the incomplete blocks are asked of the parser
// and not of the tree.
class InspectionParserTest : public DocumentFixture
{
  protected:
    // A unit function whose lines have the kinds, each Do and if with member "m" and state "s".
    CZupFunction &Lines(const K &kinds)
    {
        // Lines are appended to what the root already holds. A test that builds a second shape has
        // to call ResetToDefaults first, or the row numbers shift.
        CZupFunction &f = Root();
        for (uint8_t kind : kinds)
            AppendLine(f, kind, {QStringLiteral("m"), QString(), QStringLiteral("s"), QString()});
        return f;
    }

    SequencePointer Parse(const CZupFunction &f, uint32_t *count = nullptr)
    {
        ExpandedLines lines;
        CollectOwnLines(lines, f);
        parser = std::make_unique<CInspectionLineParser>(std::move(lines), false);
        auto root = std::make_shared<CInspectionParserSequence>();
        // Parses a single sequence instead of calling ParseAll, so that the number of rows it
        // consumed can be checked. A sequence that ends early shows up as a smaller count.
        const uint32_t rows = parser->ParseSequence(*root, 0);
        if (count)
            *count = rows;
        return root;
    }

    std::unique_ptr<CInspectionLineParser> parser;
};

TEST_F(InspectionParserTest, AnEmptyFunctionGivesAnEmptyRootSequenceAtRowZero)
{
    // Starts at a value other than the expected one, so that a count that was never written would
    // fail the test.
    uint32_t count = 9;
    const SequencePointer root = Parse(Root(), &count);
    EXPECT_TRUE(root->members.empty());
    EXPECT_EQ(root->firstRow, 0u);
    EXPECT_EQ(count, 0u);
}

TEST_F(InspectionParserTest, RowsConsumedByEachShape)
{
    using namespace LineKind;
    struct Shape
    {
        const char *name;
        K kinds;
        // Rows are those consumed by the root sequence; members are its direct constructs, not the
        // nested ones.
        uint32_t rows;
        std::size_t members;
    };
    // The complete if takes five rows and the Do after it one, which gives 6 rows and 2 members.
    // An if without else is not consumed: the sequence stops at row 1 with only the first Do. The
    // unclosed loop counts 3 rows for 2 lines, as its missing closing line is counted too.
    const Shape cases[] = {
        {"complete if", {If, Do, Else, Do, EndIf, Do}, 6, 2},
        {"if with an empty else", {If, Do, Else, EndIf}, 4, 1},
        {"if without else ends the sequence at its line", {Do, If, Do, EndIf, Do}, 1, 1},
        {"switch straight to elsw", {Switch, Elsw, Do, EndSw}, 4, 1},
        {"switch with skipped lines and two cases", {Switch, Do, Comment, Case, Do, Case, Elsw, EndSw}, 8, 1},
        {"switch without elsw", {Switch, Case, Do, EndSw, Do}, 0, 0},
        {"switch that runs out of lines", {Do, Switch, Case, Do}, 1, 1},
        {"kind 99 ends a sequence", {Do, Empty, Do}, 1, 1},
        {"comments and blank lines are no constructs", {Comment, Blank, Do}, 3, 1},
        {"loop closing line missing", {Loop, Do}, 3, 1},
        {"for, while and Transit State", {For, TransitState, EndFor, While, Attribute, EndWhile}, 6, 2},
    };
    for (const Shape &c : cases) {
        Data().ResetToDefaults();
        uint32_t rows = 0;
        const SequencePointer root = Parse(Lines(c.kinds), &rows);
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(root->members.size(), c.members) << c.name;
    }
}

TEST_F(InspectionParserTest, MissingElseAndElswAreKeptForTheSyntaxInspectionOnce)
{
    using namespace LineKind;
    // The outer if fails only because the inner one did: one finding, at the inner if.
    Parse(Lines({If, If, Do, EndIf, Else, Do, EndIf, Switch, Case, Do, EndSw}));
    // Row 1 is the inner if. The switch at row 7 also lacks its elsw, but the parse has already
    // ended and it is not recorded.
    EXPECT_EQ(parser->IncompleteBlocks(), (std::set<uint32_t>{1}));
    Data().ResetToDefaults();
    Parse(Lines({Do, Switch, Case, Do, EndSw}));
    EXPECT_EQ(parser->IncompleteBlocks(), (std::set<uint32_t>{1}));
}

TEST_F(InspectionParserTest, CancellingARunningInspectionStopsTheParse)
{
    using namespace LineKind;
    Lines({Do, Do, Do});
    CInspectionProgress &progress = GetInspectionProgress();
    // The progress has to be armed before the cancel request, as the test is about cancelling an
    // inspection that is running. The exception must also leave it no longer running.
    progress.Arm();
    progress.RequestCancel();
    EXPECT_THROW(Parse(Root()), CInspectionProgressExceptionAbort);
    EXPECT_FALSE(progress.IsRunning());
}

TEST_F(InspectionParserTest, ExpansionFollowsCallsInPlaceAndStopsAtTheLimit)
{
    CZupFunction &a = Create(QStringLiteral("A"));
    AppendLine(a, LineKind::Do, {QStringLiteral("a")});
    Call(Root(), a);
    AppendLine(Root(), LineKind::Do, {QStringLiteral("r")});
    Call(Root(), a);
    ExpandedLines lines;
    ASSERT_TRUE(CollectInspectionLines(lines, Root(), Holder()));
    // Five entries: the first call, the line of A, the root's own Do, the second call, and A's
    // line again. The index of an entry is the position in its own function, so the root's Do has
    // index 1 although it is third in the list.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].function, &a);
    EXPECT_EQ(lines[2].function, &Root());
    EXPECT_EQ(lines[2].index, 1u);
    EXPECT_EQ(lines[4].line, &a.Lines[0]) << "lines are pointed at, never copied";

    // Twenty-one levels that each call the next twice: two million lines.
    Data().ResetToDefaults();
    CZupFunction *caller = &Root();
    // Each function calls the next one twice, so the number of visits doubles per level: the
    // single Do at the bottom would be reached 2^21 = 2097152 times.
    for (int level = 0; level < 21; ++level) {
        CZupFunction &callee = Create(QStringLiteral("L%1").arg(level));
        Call(*caller, callee);
        Call(*caller, callee);
        caller = &callee;
    }
    AppendLine(*caller, LineKind::Do, {QStringLiteral("x")});
    lines.clear();
    EXPECT_FALSE(CollectInspectionLines(lines, Root(), Holder()));
    // The list must stay within the limit even when the expansion fails, so the check has to act
    // while lines are added and not afterwards.
    EXPECT_LE(lines.size(), MaxExpandedLines);
    EXPECT_TRUE(ExpansionLimitMessage(Root()).contains(QStringLiteral("1000000")));
}

} // namespace
