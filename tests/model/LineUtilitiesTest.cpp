/*
 * Checks the column arithmetic and the comparison of logic lines. MakeLine builds a line from a
 * kind, its texts and the column of its first part; the tests then ask which part lies at a
 * column, have the later offsets computed, or compare two lines. The expected columns count one
 * per character, Japanese ones included, plus the brackets that the stored texts leave out.
 */
#include "model/LineUtilities.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

stLogicLine MakeLine(uint8_t kind, const QStringList &texts, int64_t home)
{
    stLogicLine line;
    line.ConstNo = kind;
    line.DataNum = static_cast<uint8_t>(texts.size());
    line.Home = home;
    for (int i = 0; i < texts.size(); ++i)
        line.Parts[i].Text = texts[i];
    return line;
}

} // namespace

TEST(LineUtilities, PartIndexAtOffsetCases)
{
    // "if <abc>は{on}である" with the first part at column 5.
    const stLogicLine ifLine = MakeLine(LineKind::If, {"abc", "は", "on", "である"}, 5);
    const stLogicLine forLine =
        MakeLine(LineKind::For, {"i", "を", "0", "に", "i", "が", "9", "まで", "i", "を", "1", "増やす"}, 6);
    const stLogicLine elseLine = MakeLine(LineKind::Else, {}, 4);
    const stLogicLine fnLine = MakeLine(LineKind::Fn, {"callee", "", ""}, 5);
    struct Case
    {
        const stLogicLine *line;
        int64_t offset;
        int part;
    };
    // The column just after a part still belongs to it: 17 gives part 3 of the If line, 18 gives
    // -1. In the For line part 3 takes column 12 and its end 13, columns 14 and 15 lie between two
    // groups and give -1, and part 4 starts at 16.
    const Case cases[] = {
        {&ifLine, 4, -1},   {&ifLine, 5, 0},    {&ifLine, 8, 0},    {&ifLine, 9, 1},   {&ifLine, 10, 1},
        {&ifLine, 11, 2},   {&ifLine, 13, 2},   {&ifLine, 14, 3},   {&ifLine, 17, 3},  {&ifLine, 18, -1},
        {&fnLine, 11, 0},   {&fnLine, 12, -1},  {&elseLine, 4, -1}, {&forLine, 6, 0},  {&forLine, 12, 3},
        {&forLine, 13, 3},  {&forLine, 15, -1}, {&forLine, 16, 4},  {&forLine, 24, 7}, {&forLine, 28, 8},
        {&forLine, 36, 11}, {&forLine, 37, -1}, {&forLine, 14, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetPartIndexAtOffset(*c.line, c.offset), c.part)
            << "kind " << int(c.line->ConstNo) << " offset " << c.offset;
}

TEST(LineUtilities, OffsetsFollowThePartLengths)
{
    struct Case
    {
        uint8_t kind;
        QStringList texts;
        int64_t home2;
        int64_t end;
    };
    // For If, abc takes 5 to 7, its bracket 8, は 9 and the next bracket 10, so Home2 is 11; two
    // characters, a bracket and である then put End at 17. EndIf has no parts, so both are 0 although
    // Home is 5.
    const Case cases[] = {
        {LineKind::Fn, {"callee"}, 0, 11},
        {LineKind::Comment, {"note"}, 0, 9},
        {LineKind::If, {"abc", "は", "on", "である"}, 11, 17},
        {LineKind::TransitState, {"m", "を", "s", "にする"}, 9, 14},
        {LineKind::While, {"m", "", "", ""}, 8, 9},
        {LineKind::Switch, {"mode", "の"}, 0, 11},
        {LineKind::Case, {"on", "である"}, 0, 11},
        {LineKind::For, {"i", "を", "0", "に", "i", "が", "9", "まで", "i", "を", "1", "増やす"}, 9, 35},
        {LineKind::EndIf, {}, 0, 0},
    };
    for (const Case &c : cases) {
        stLogicLine line = MakeLine(c.kind, c.texts, 5);
        UpdateLineOffsets(line);
        EXPECT_EQ(line.Home2, c.home2) << int(c.kind);
        EXPECT_EQ(line.End, c.end) << int(c.kind);
    }
}

TEST(LineUtilities, LinesDifferOnlyInUsedParts)
{
    const stLogicLine a = MakeLine(LineKind::If, {"m", "は", "s", "である"}, 4);
    stLogicLine b = a;
    b.Parts[4].Text = "beyond";
    b.Memo = "memo";
    b.Top = 8;
    EXPECT_EQ(LinesDiffer(a, b), 0);
    b.Parts[2].Text = "t";
    EXPECT_EQ(LinesDiffer(a, b), 1);
    stLogicLine kind = a;
    kind.ConstNo = LineKind::While;
    EXPECT_EQ(LinesDiffer(a, kind), 1);
    // Else uses no parts, so x and y are ignored even though DataNum is 1 here.
    stLogicLine elseA = MakeLine(LineKind::Else, {"x"}, 4);
    stLogicLine elseB = MakeLine(LineKind::Else, {"y"}, 4);
    EXPECT_EQ(LinesDiffer(elseA, elseB), 0);
}
