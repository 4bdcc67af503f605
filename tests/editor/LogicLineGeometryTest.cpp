/*
 * Checks the functions that work on line records without a window: parts and columns, Tab
 * positions, widening a selection, the nesting limit and font changes. The Lines helper builds a
 * function, indents it and stores the offsets of its written text, which the column checks rest
 * on. The tests then pass columns, line ranges or formats and compare the results.
 */
#include "editor/LogicLineGeometry.h"

#include "editor/CLineWriter.h"
#include "editor/LogicFontSteps.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

class LogicLineGeometryTest : public DocumentFixture
{
  protected:
    // Lines as the column shows them: indented, with the offsets of their written text.
    static CZupFunction &Lines(const QList<std::pair<uint8_t, QStringList>> &lines)
    {
        CZupFunction &function = Create(QStringLiteral("F"));
        for (const auto &[kind, parts] : lines)
            AppendLine(function, kind, parts);
        // Indenting comes before writing, since the columns in Home, Home2 and End count the
        // indent as well.
        IndentLines(function, Data().constructionTable);
        const CLineWriter writer(Data(), 1.0, false);
        for (qsizetype i = 0; i < function.Lines.size(); ++i) {
            const stWrittenLine written = writer.Write(function, i);
            function.Lines[i].Home = written.Home;
            function.Lines[i].Home2 = written.Home2;
            function.Lines[i].End = written.End;
        }
        return function;
    }
};

TEST_F(LogicLineGeometryTest, ForLineGapsBelongToNoPartButTypingTakesThemToTheLastPart)
{
    const QStringList parts = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    const stLogicLine line = Lines({{LineKind::For, parts}}).Lines[0];
    // "for <a>b{c}d; <e>...": part 3 ends at column 12, part 4 starts at 15.
    ASSERT_EQ(line.PartStart(4), 15);
    for (const int gap : {13, 14}) {
        EXPECT_EQ(line.FindPartAtColumn(gap), stLogicLine::kNoPart);
        // Part 3 is the d at column 11, so 13 and 14 lie beyond it, in the "; <" before part 4.
        // The range returned is that of the last part, the l with index 11, one character wide.
        EXPECT_EQ(GetPartRangeAtColumn(line, gap),
                  (stPartRange{12, line.PartStart(11), line.PartStart(11) + 1}));
    }
    // The twelve parts form three groups of four, so part 7 closes the second group and part 8
    // opens the third.
    EXPECT_EQ(line.GetPartClassAtColumn(line.PartStart(7)), PartClass::AuxiliaryVerb);
    EXPECT_EQ(line.GetPartClassAtColumn(line.PartStart(8)), PartClass::MemberName);
}

TEST_F(LogicLineGeometryTest, TabAndShiftTabWalkThePartsAndTheLines)
{
    const CZupFunction &function =
        Lines({{LineKind::Fn, {"f"}}, {LineKind::If, {"m", "p", "s", "v"}}, {LineKind::Switch, {"m", "p"}}});
    // "if <m>p{s}v" at indent 0: parts start at 4, 6, 8, 10.
    EXPECT_EQ(GetNextPartPosition(function, 1, 0), (stLinePosition{1, 6}));
    EXPECT_EQ(GetNextPartPosition(function, 1, 6), (stLinePosition{1, 8}));
    EXPECT_EQ(GetNextPartPosition(function, 1, 9), (stLinePosition{1, 10}));
    EXPECT_EQ(GetNextPartPosition(function, 1, 10), (stLinePosition{2, function.Lines[2].Home}));
    EXPECT_EQ(GetNextPartPosition(function, 2, 20), (stLinePosition{2, 20}));

    EXPECT_EQ(GetPreviousPartPosition(function, 1, 11), (stLinePosition{1, 8}));
    EXPECT_EQ(GetPreviousPartPosition(function, 1, 8), (stLinePosition{1, 6}));
    EXPECT_EQ(GetPreviousPartPosition(function, 1, 6), (stLinePosition{1, 4}));
    // From part 0 to the line above: an Fn line at its Home, any other at its End.
    EXPECT_EQ(GetPreviousPartPosition(function, 1, 4), (stLinePosition{0, function.Lines[0].Home}));
    EXPECT_EQ(GetPreviousPartPosition(function, 2, function.Lines[2].Home),
              (stLinePosition{1, function.Lines[1].End}));
    EXPECT_EQ(GetPreviousPartPosition(function, 0, 3), (stLinePosition{0, 3}));
}

TEST_F(LogicLineGeometryTest, SelectionFromAnElseReachesItsIfAndEndif)
{
    const CZupFunction &function = Lines({{LineKind::If, {"a", "", "x", ""}},
                                          {LineKind::Do, {"b", "", "", ""}},
                                          {LineKind::Else, {}},
                                          {LineKind::Do, {"c", "", "", ""}},
                                          {LineKind::Do, {"d", "", "", ""}},
                                          {LineKind::EndIf, {}},
                                          {LineKind::Do, {"e", "", "", ""}}});
    qsizetype first = 2;
    qsizetype last = 3;
    EXPECT_EQ(ExtendSelectionToConstructs(function, first, last), 6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 5);
    first = 3;
    last = 2;
    EXPECT_EQ(ExtendSelectionToConstructs(function, first, last), 0);
}

TEST_F(LogicLineGeometryTest, WrappingIsRefusedWhenTheNestingWouldPassTheLimit)
{
    CZupFunction &function = Lines({{LineKind::Do, {"a", "", "", ""}}, {LineKind::Do, {"b", "", "", ""}}});
    qsizetype first = 0;
    qsizetype last = 5;
    // The range 0 to 5 is cut to the two lines there are, so last comes back as 1.
    EXPECT_EQ(GetWrappableRange(function, Data().constructionTable, 12, first, last, true), 2);
    EXPECT_EQ(last, 1);
    // Next 48 is twelve steps of four columns, the limit passed in. One more level would be the
    // thirteenth.
    function.Lines[1].Next = 48;
    EXPECT_EQ(GetWrappableRange(function, Data().constructionTable, 12, first, last, true), 0);
}

TEST_F(LogicLineGeometryTest, FontCommandWorksOnFormattedPartsOnly)
{
    CZupFunction &function =
        Lines({{LineKind::If, {"m", "p", "s", "verb"}}, {LineKind::Do, {"a", "", "", "t"}}});
    const stLogicLine &line = function.Lines[0];
    const int64_t verb = line.PartStart(3);
    EXPECT_FALSE(CanEditLogicFont(&function, 0, false, verb + 1, verb + 2));
    EXPECT_TRUE(CanEditLogicFont(&function, 0, false, line.PartStart(1), line.PartStart(1) + 1));
    // The reference line names this same record, so PartStart below reads the emptied part and the
    // range has no characters.
    function.Lines[0].Parts[1].Text.clear();
    EXPECT_FALSE(CanEditLogicFont(&function, 0, false, line.PartStart(1), line.PartStart(1)));
    EXPECT_TRUE(CanEditLogicFont(&function, 0, true, 0, 0));
    EXPECT_FALSE(CanEditLogicFont(&function, 2, true, 0, 0));
}

TEST_F(LogicLineGeometryTest, MixedFacesStayOpenAndOnlyTheChosenAttributeIsApplied)
{
    CZupFunction &function =
        Lines({{LineKind::If, {"m", "p", "s", "v"}}, {LineKind::Do, {"a", "b", "c", "d"}}});
    function.Lines[0].Parts[0].Format.Face = QStringLiteral("A");
    function.Lines[0].Parts[1].Format.Face = QStringLiteral("A");
    function.Lines[0].Parts[2].Format.Face = QStringLiteral("A");
    function.Lines[1].Parts[3].Format.Face = QStringLiteral("B");
    stCharFormat format = function.Lines[0].Parts[0].Format;
    uint32_t mask = 0;
    GetCommonLineFormat(format, function, 0, 1, mask);
    EXPECT_FALSE(mask & FontMask::Face);
    EXPECT_TRUE(mask & FontMask::Size);

    stCharFormat bold;
    bold.Bold = 1;
    // The mask lets just the bold field through. Without it the face in bold, which was never set,
    // would replace A and B.
    for (stLogicLine &line : function.Lines)
        ApplyFormatToFontParts(bold, line, FontMask::Bold);
    EXPECT_EQ(function.Lines[0].Parts[0].Format.Face, QStringLiteral("A"));
    EXPECT_EQ(function.Lines[1].Parts[3].Format.Face, QStringLiteral("B"));
    EXPECT_EQ(function.Lines[1].Parts[3].Format.Bold, 1);
    EXPECT_EQ(function.Lines[0].Parts[3].Format.Bold, 0); // the verb is drawn in a document font
}

} // namespace
