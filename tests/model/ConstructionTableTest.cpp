/*
 * Checks the table that gives each line kind its keyword, code, format, indent and column.
 * BuildDefaults fills both Constructs, the working list, and Defaults, the reference that
 * ResetToDefaults brings back. The getters look a construct up by Id and not by position, because
 * the Ids have a gap.
 */
#include "model/ConstructionTable.h"

#include "model/Palette.h"

#include <gtest/gtest.h>

TEST(ConstructionTable, NewTableIsEmptyWithInitialFormat)
{
    ConstructionTable table;
    EXPECT_TRUE(table.Constructs.isEmpty());
    EXPECT_TRUE(table.Defaults.isEmpty());
    EXPECT_EQ(table.DefaultFormat, stCharFormat());
    EXPECT_EQ(table.GetKeyword(LineKind::If), QString());
}

TEST(ConstructionTable, DefaultsHoldTwentyConstructsInOrder)
{
    ConstructionTable table;
    table.BuildDefaults();
    struct Expected
    {
        int id;
        const char *keyword;
        const char *code;
        int colorNo;
        int indent;
        int column;
    };
    // Id and position agree only up to 13; the entry at index 14 has Id 19. Column does not follow
    // from the keyword length: if and Do have two letters each, but columns 4 and 3.
    const Expected expected[] = {
        {0, "Fn", "FN", 9, 0, 5},
        {1, "if", "IF", 12, 4, 4},
        {2, "else", "EL", 12, 4, 4},
        {3, "endif", "EI", 12, 0, 5},
        {4, "Do", "DO", 2, 0, 3},
        {5, "switch", "SW", 13, 4, 8},
        {6, "case", "CA", 13, 4, 5},
        {7, "elsw", "ES", 13, 4, 4},
        {8, "endsw", "EN", 13, 0, 5},
        {9, "Do nothing", "NX", 9, 0, 10},
        {10, "(:", "CO", 9, 0, 2},
        {11, "loop", "LP", 9, 4, 4},
        {12, "endlp", "EP", 9, 0, 5},
        {13, "exitlp", "EX", 9, 0, 6},
        {19, "Transit State", "TS", 2, 0, 14},
        {20, "Attribute", "AT", 2, 0, 10},
        {21, "while", "WH", 9, 4, 7},
        {22, "endwhile", "EW", 9, 0, 8},
        {23, "for", "FR", 9, 4, 5},
        {24, "endfor", "EF", 9, 0, 6},
    };
    // Both sizes must hold before the loop, which indexes up to 19.
    ASSERT_EQ(table.Constructs.size(), 20);
    ASSERT_EQ(table.Defaults.size(), 20);
    for (int i = 0; i < 20; ++i) {
        const Construction &c = table.Constructs[i];
        SCOPED_TRACE(expected[i].keyword);
        EXPECT_EQ(c.Id, expected[i].id);
        EXPECT_EQ(c.Keyword, expected[i].keyword);
        EXPECT_EQ(c.Code, expected[i].code);
        EXPECT_EQ(c.Format.ColorNo, expected[i].colorNo);
        // ColorNo is the palette number and Color the value found under it. Both are stored, so
        // they must agree.
        EXPECT_EQ(c.Format.Color, PaletteColor(expected[i].colorNo));
        EXPECT_EQ(c.Format.Size, 90);
        EXPECT_EQ(c.Format.Bold, 1);
        EXPECT_EQ(c.Format.Face, GetDefaultFontFace());
        EXPECT_EQ(c.Indent, expected[i].indent);
        EXPECT_EQ(c.Column, expected[i].column);
    }
    EXPECT_EQ(table.DefaultFormat.Color, 0xFF0000u);
    EXPECT_EQ(table.DefaultFormat.ColorNo, 9);
}

TEST(ConstructionTable, KindsWithoutConstructGiveDefaults)
{
    ConstructionTable table;
    table.BuildDefaults();
    // 17 lies in the gap of the Ids. Taken as a position it would reach endwhile, so the empty
    // keyword shows that the look-up goes by Id.
    for (int id : {int(LineKind::Blank), int(LineKind::Empty), 17}) {
        EXPECT_EQ(table.GetKeyword(id), QString());
        EXPECT_EQ(table.GetFirstPartOffset(id), 0);
        EXPECT_EQ(table.GetIndentWidth(id), 0);
        EXPECT_EQ(table.GetFormat(id), table.DefaultFormat);
    }
}

TEST(ConstructionTable, ResetBringsBackChangedKeywordsAndIndents)
{
    ConstructionTable table;
    table.BuildDefaults();
    // Index 1 is the if construct, whose Id is 1 as well. Defaults must hold its own copy, or this
    // change would spoil the values a reset needs.
    table.Constructs[1].Keyword = "IF";
    table.SetIndentWidth(LineKind::If, 2);
    EXPECT_EQ(table.GetKeyword(LineKind::If), "IF");
    EXPECT_EQ(table.GetIndentWidth(LineKind::If), 2);
    EXPECT_EQ(table.Defaults[1].Keyword, "if");
    table.ResetToDefaults();
    EXPECT_EQ(table.GetKeyword(LineKind::If), "if");
    EXPECT_EQ(table.GetIndentWidth(LineKind::If), 4);
}

TEST(Construction, ConstructorTakesSizeBoldAndKindColour)
{
    stCharFormat base;
    base.Size = 120;
    base.Bold = 1;
    base.Italic = 1;
    // Size and Bold come from base, Italic does not, and the colour is that of the kind. Column is
    // 3 here but 14 for this kind in the default table, so the kind does not fix it.
    const Construction c(LineKind::TransitState, "TS!", 0, "TS", base);
    EXPECT_EQ(c.Format.Size, 120);
    EXPECT_EQ(c.Format.Bold, 1);
    EXPECT_EQ(c.Format.Italic, 0);
    EXPECT_EQ(c.Format.ColorNo, 2);
    EXPECT_EQ(c.Format.Color, 0x008000u);
    EXPECT_EQ(c.Column, 3);
    // An empty construct has Id 0, which is also the Id of Fn, so the Id alone does not tell them
    // apart.
    const Construction empty;
    EXPECT_EQ(empty.Id, 0);
    EXPECT_EQ(empty.Column, 0);
    EXPECT_TRUE(empty.Keyword.isEmpty());
}
