/*
 * Checks the basic data of a logic line, namely its initial state, copying, the known kinds and
 * the number of parts each uses, together with the colour palette. The tests are independent of
 * each other and need no document.
 */
#include "model/Palette.h"
#include "model/stLogicLine.h"

#include <gtest/gtest.h>

// New formats hold the stored design face whatever fonts the machine has, so
// that a file never depends on the machine that wrote it.
TEST(LogicLine, DefaultFaceIsTheStoredDesignFace)
{
    EXPECT_EQ(GetDefaultFontFace(), "ＭＳ ゴシック");
    EXPECT_EQ(stCharFormat().Face, "ＭＳ ゴシック");
}

TEST(LogicLine, FreshLineIsEmptyWithInitialFormats)
{
    stLogicLine line;
    // Some fields are filled first, so the checks show that InitLogicLine clears a used line and
    // does not rely on getting a new one.
    line.ConstNo = LineKind::If;
    line.Parts[3].Text = "x";
    line.Parts[3].Format.Bold = 1;
    InitLogicLine(line);
    EXPECT_EQ(line.ConstNo, LineKind::Empty);
    EXPECT_EQ(line.DataNum, 0);
    for (const stLinePart &part : line.Parts) {
        EXPECT_TRUE(part.Text.isEmpty());
        EXPECT_EQ(part.Format.Face, GetDefaultFontFace());
        EXPECT_EQ(part.Format.Size, 105);
        EXPECT_EQ(part.Format.Color, 0u);
        EXPECT_EQ(part.Format.ColorNo, 0);
        EXPECT_EQ(part.Format.Bold, 0);
    }
}

TEST(LogicLine, CopyIsIndependentOfItsSource)
{
    stLogicLine source;
    source.Parts[0].Text = "member";
    source.Memo = "memo";
    stLogicLine copy = source;
    // Writing through the non-const index detaches the QString, which until then may share its
    // buffer with the source.
    copy.Parts[0].Text[0] = u'M';
    copy.Memo.append("!");
    EXPECT_EQ(source.Parts[0].Text, "member");
    EXPECT_EQ(source.Memo, "memo");
}

TEST(LogicLine, NotationBrackets)
{
    for (const char *text : {"a<b", "x>", "[", "b]c", "{s", "}"})
        EXPECT_TRUE(ContainsNotationBracket(text)) << text;
    EXPECT_FALSE(ContainsNotationBracket("(a)"));
    EXPECT_FALSE(ContainsNotationBracket(""));
}

TEST(LogicLine, KindsAndUsedParts)
{
    EXPECT_TRUE(IsLineKind(LineKind::Blank));
    // LegacyBlank has a constant but is no valid kind, so a named constant alone does not make a
    // value acceptable.
    EXPECT_FALSE(IsLineKind(LineKind::LegacyBlank));
    EXPECT_FALSE(IsLineKind(18));
    EXPECT_TRUE(IsLineKind(LineKind::TransitState));
    EXPECT_FALSE(IsLineKind(25));
    EXPECT_TRUE(IsLineKind(LineKind::Empty));
    EXPECT_EQ(UsedPartCount(LineKind::Fn), 1);
    EXPECT_EQ(UsedPartCount(LineKind::Attribute), 4);
    EXPECT_EQ(UsedPartCount(LineKind::Case), 2);
    EXPECT_EQ(UsedPartCount(LineKind::For), 12);
    EXPECT_EQ(UsedPartCount(LineKind::Else), 0);
}

TEST(Palette, LookupsAndColorReferences)
{
    EXPECT_EQ(PaletteColor(7), 0xE0E0E0u);
    // An index past the palette gives 0, the same value as black, and a colour that is not in the
    // palette gives kNoPaletteIndex.
    EXPECT_EQ(PaletteColor(16), 0u);
    EXPECT_EQ(PaletteIndexOfColor(0xFF00FF), 13);
    EXPECT_EQ(PaletteIndexOfColor(0xC0C0C0), kNoPaletteIndex);
    EXPECT_EQ(ColorRefToRgb(0x0000FF), 0xFFFF0000u); // red
    // A colour reference keeps red in the lowest byte, so 0x12, 0x34, 0x56 turn into 0x563412 and
    // the alpha byte is dropped. The way back sets alpha to 0xFF.
    EXPECT_EQ(RgbToColorRef(0xFF123456), 0x563412u);
}
