/*
 * Writes logic lines of a small document and checks the text, the offsets Home, Home2 and End, and
 * the runs with their fonts and colours. Tests set up a function, let Write indent and write it,
 * and compare the returned stWrittenLine. Some then copy Home into the record and ask which part a
 * column belongs to, so writer and column lookup are held to the same layout. Changes to the
 * document's settings or to a record have to come before the call that is to show them.
 */
#include "editor/CLineWriter.h"
#include "editor/LogicLineGeometry.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

class LineWriterTest : public DocumentFixture
{
  protected:
    // Indents on every call, so lines a test has added or changed get a fresh Top, and builds a
    // new writer, so zoom and state option can differ from call to call. The record's own offsets
    // are left for the test to copy.
    static stWrittenLine Write(CZupFunction &function, qsizetype index, bool stateTransition = false,
                               double zoom = 1.0)
    {
        IndentLines(function, Data().constructionTable);
        return CLineWriter(Data(), zoom, stateTransition).Write(function, index);
    }

    static CZupFunction &OneLine(uint8_t kind, const QStringList &parts)
    {
        CZupFunction &function = Create(QStringLiteral("F"));
        AppendLine(function, kind, parts);
        return function;
    }
};

TEST_F(LineWriterTest, EveryKindIsWrittenWithItsKeywordsSeparatorsAndOffsets)
{
    struct Case
    {
        uint8_t kind;
        QStringList parts;
        QString text;
        int64_t home, home2, end;
    };
    const QStringList four = {"m", "p", "s", "v"};
    // At indent 0 the offsets are plain text positions. In "if <m>p{s}v" Home 4 is the m, Home2 8
    // is the s behind the brace, and End 11 is the length. Kinds without a second group, such as
    // switch and comment, have Home2 equal to Home; kinds without parts have all three at the end
    // of the text.
    const Case cases[] = {
        {LineKind::If, four, "if <m>p{s}v", 4, 8, 11},
        {LineKind::While, four, "while <m>p{s}v", 7, 11, 14},
        {LineKind::Do, four, "Do<m>p{s}v", 3, 7, 10},
        {LineKind::TransitState, four, "Transit State<m>p{s}v", 14, 18, 21},
        {LineKind::Attribute, four, "Attribute<m>p{s}v", 10, 14, 17},
        {LineKind::Switch, {"m", "p"}, "switch <m>p", 8, 8, 11},
        {LineKind::Case, {"s", "v"}, "case{s}v", 5, 5, 8},
        {LineKind::Comment, {"note"}, "(:note", 2, 2, 6},
        {LineKind::For,
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"},
         "for <a>b{c}d; <e>f{g}h; <i>j{k}l",
         5,
         9,
         32},
        {LineKind::DoNothing, {}, "Do nothing", 10, 10, 10},
        {LineKind::ExitLp, {}, "exitlp", 6, 6, 6},
        {LineKind::Blank, {}, "", 0, 0, 0},
        {LineKind::Empty, {}, "", 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        CZupFunction &function = OneLine(c.kind, c.parts);
        const stWrittenLine written = Write(function, 0);
        EXPECT_EQ(written.Text(), c.text);
        EXPECT_EQ(written.Home, c.home);
        EXPECT_EQ(written.Home2, c.home2);
        EXPECT_EQ(written.End, c.end);
    }
}

TEST_F(LineWriterTest, IfLineWithOneCharacterPartsPutsItsPartsAtTheirColumns)
{
    CZupFunction &function = OneLine(LineKind::If, {"m", "p", "s", ""});
    const stWrittenLine written = Write(function, 0);
    stLogicLine &line = function.Lines[0];
    line.Home = written.Home;
    EXPECT_EQ(line.Home, 4);
    // A part owns its own columns and the one right behind it: m at 4 also answers for 5, p at 6
    // for 7. Column 10 is the empty verb behind the closing brace, so an empty part can still be
    // hit. Before Home and behind the end there is no part, shown as -1 here.
    const int expected[] = {-1, -1, -1, -1, 0, 0, 1, 1, 2, 2, 3};
    for (int column = 0; column <= 10; ++column) {
        const int part = line.FindPartAtColumn(column);
        EXPECT_EQ(part == stLogicLine::kNoPart ? -1 : part, expected[column]) << column;
    }
    EXPECT_EQ(line.FindPartAtColumn(11), stLogicLine::kNoPart);
    EXPECT_EQ(line.FindPartAtColumn(3), 0x7FFFFFFF);
    // Unlike FindPartAtColumn, this falls back to the first part left of Home, and it numbers
    // parts from 1.
    EXPECT_EQ(GetPartRangeAtColumn(line, 3).number, 1);
}

TEST_F(LineWriterTest, EmptyForLineHasItsLastPartFifteenColumnsBehindHome)
{
    CZupFunction &function = Create(QStringLiteral("F"));
    stLogicLine line;
    InitLineRecord(line, LineKind::For, 0, Data().constructionTable);
    function.Lines.append(line);
    const stWrittenLine written = Write(function, 0);
    EXPECT_EQ(written.Text(), QStringLiteral("for <>{}; <>{}; <>{}"));
    EXPECT_EQ(written.End, written.Home + 15);
    // This local record was copied into the list before the write, so its offsets come from
    // InitLineRecord alone and must agree with the writer's.
    EXPECT_EQ(line.End, line.Home + 15);
    stLogicLine &record = function.Lines[0];
    EXPECT_EQ(GetPartRangeAtColumn(record, written.Home + 15).number, 12);
}

TEST_F(LineWriterTest, FnLineTakesHomeFromTheOpeningAsWritten)
{
    CZupFunction &caller = Create(QStringLiteral("親"));
    CZupFunction &callee = Create(QStringLiteral("子"));
    Data().environment.ShowOutlineNumberInFnStatement = 0;

    // Missing callee: the plain brackets, with "()" when outline numbers are shown.
    AppendFnLine(caller, 4242);
    caller.Lines[0].Parts[0].Text = QStringLiteral("無い");
    EXPECT_EQ(Write(caller, 0).Text(), QStringLiteral("Fn [ 無い ]"));
    Data().environment.ShowOutlineNumberInFnStatement = 1;
    EXPECT_EQ(Write(caller, 0).Text(), QStringLiteral("Fn [ 無い ] ()"));
    EXPECT_EQ(Write(caller, 0).Home, 5);
    Data().environment.ShowOutlineNumberInFnStatement = 0;

    // A repeated provisional call of a shared callee opens with " {{ ": Home stands on the name.
    caller.Lines.clear();
    Call(caller, callee, true);
    Call(caller, callee, true);
    Root().Children.append(&caller);
    AppendFnLine(Root(), caller.InternalID);
    for (CZupFunction *function : {&caller, &Root()})
        for (stLogicLine &line : function->Lines)
            line.Parts[0].Text = Holder().FindById(line.FunctionDescriptor)->Name;
    // Has to follow the calls and the link under the root, so that the second call counts as a
    // repeated one.
    Holder().Update();
    const stWrittenLine repeated = Write(caller, 1);
    EXPECT_TRUE(repeated.Text().startsWith(QStringLiteral("Fn {{ 子")));
    // The opening " {{ " is one column wider than " [ ", which moves Home from 5 to 6.
    EXPECT_EQ(repeated.Text().mid(repeated.Home, 1), QStringLiteral("子"));

    // A callee that reaches back to its caller: "-LOOP" moves Home five further.
    Call(callee, caller);
    callee.Lines.last().Parts[0].Text = caller.Name;
    const stWrittenLine loop = Write(callee, 0);
    EXPECT_TRUE(loop.Text().startsWith(QStringLiteral("Fn-LOOP [ 親")));
    EXPECT_EQ(loop.Home, 2 + 3 + 5);
}

TEST_F(LineWriterTest, NestingIndentsAndAClosingLineWithoutOpenerStaysAtZero)
{
    CZupFunction &function = Create(QStringLiteral("F"));
    for (const uint8_t kind : {LineKind::EndIf, LineKind::Switch, LineKind::Case, LineKind::Do,
                               LineKind::Blank, LineKind::EndSw, LineKind::Else})
        AppendLine(function, kind, {});
    IndentLines(function, Data().constructionTable);
    QList<int64_t> tops;
    for (const stLogicLine &line : function.Lines)
        tops.append(line.Top);
    // The endif at the start and the else at the end have no if to close and stay at 0. The case
    // stands level with its switch, its branch one step of 4 deeper, and endsw comes back to 0.
    EXPECT_EQ(tops, (QList<int64_t>{0, 0, 0, 4, 4, 0, 0}));
    // A blank line keeps its indent as Top but is written as an empty line.
    EXPECT_EQ(CLineWriter(Data(), 1.0, false).WriteText(function, 4), QString());
}

TEST_F(LineWriterTest, StateMarkerIsWrittenAndCountedOnlyWithTheOption)
{
    CZupFunction &function = OneLine(LineKind::If, {"m", "p", "s", "v"});
    function.Lines[0].SttAttribute = 1;
    EXPECT_EQ(Write(function, 0).Text(), QStringLiteral("if <m>p{s}v"));
    const stWrittenLine marked = Write(function, 0, true);
    EXPECT_EQ(marked.Text(), QStringLiteral("Stif <m>p{s}v"));
    // The two columns of the marker push Home from 4 to 6.
    EXPECT_EQ(marked.Home, 6);
    EXPECT_EQ(marked.Runs[0].Text, QStringLiteral("St"));
    EXPECT_EQ(marked.Runs[0].Background, 0xAAFFFFu);
    EXPECT_EQ(marked.Runs[0].Format.Color, 0u);

    // The record still holds four parts; a switch line writes the first two and ignores the rest.
    function.Lines[0].ConstNo = LineKind::Switch;
    function.Lines[0].SttAttribute = 2;
    const stWrittenLine event = Write(function, 0, true);
    EXPECT_EQ(event.Text(), QStringLiteral("Evswitch <m>p"));
    EXPECT_EQ(event.Runs[0].Background, 0xAAFFAAu);
}

TEST_F(LineWriterTest, ZoomScalesEveryHeightAndVerbTailsTakeTheDocumentFonts)
{
    CZupFunction &function = OneLine(LineKind::If, {"m", "p", "s", "v"});
    function.Lines[0].Parts[0].Format.Size = 105;
    Data().AuVerbFont2.Face = QStringLiteral("Verb2");
    const stWrittenLine written = Write(function, 0, false, 1.5);
    EXPECT_EQ(written.Runs[1].Role, LineRunRole::Part);
    // Height is size times zoom times 2: 105 * 1.5 * 2 = 315.
    EXPECT_EQ(written.Runs[1].HeightTwips, 315);
    EXPECT_EQ(written.Runs[0].Format.Bold, 1);
    EXPECT_EQ(written.Runs[0].HeightTwips, int(Data().ConstructionFont.Size * 1.5 * 2));
    EXPECT_EQ(written.Runs.last().Format.Face, Data().AuVerbFont1.Face);
    // The flag alone switches the verb's run from the first verb font to the second.
    function.Lines[0].AuVerbFlg = 1;
    EXPECT_EQ(Write(function, 0).Runs.last().Format.Face, QStringLiteral("Verb2"));
}

} // namespace
