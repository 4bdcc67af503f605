#include "docfile/settings/FontTableElement.h"

#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/XmlValues.h"
#include "model/Palette.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string Written(const stCharFormat &format)
{
    CXmlTextWriter writer;
    writer.StartElement("Owner");
    WriteFontTable(writer, "Font", format);
    writer.EndElement();
    return writer.Buffer();
}

stCharFormat Read(const char *text, const char *name = "Font", const stFontFields &fields = stFontFields())
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text));
    stCharFormat format;
    format.Face = "stale";
    format.Bold = 1;
    ReadFontTable(document.first_child(), format, name, fields);
    return format;
}

} // namespace

TEST(FontTableElementTest, CanonicalDefaultWritesNothingAndReadsBack)
{
    EXPECT_EQ(Written(CanonicalCharFormat()), "<Owner/>");
    EXPECT_EQ(Read("<Owner/>"), CanonicalCharFormat());
}

TEST(FontTableElementTest, OnlyTheFieldsThatDifferAreWritten)
{
    stCharFormat size100 = CanonicalCharFormat();
    size100.Size = 100;
    EXPECT_EQ(Written(size100),
              "<Owner><FontTable Name=\"Font\" Size=\"100\">ＭＳ ゴシック</FontTable></Owner>");
    stCharFormat full = CanonicalCharFormat();
    full.Face = "Arial";
    full.Color = 0x0000FF;
    full.Bold = 1;
    full.Italic = 1;
    full.UnderLine = 1;
    full.StrikeOut = 1;
    full.ColorNo = 12;
    const std::string text = Written(full);
    EXPECT_EQ(text, "<Owner><FontTable Name=\"Font\" Size=\"105\" Color=\"255\" Bold=\"1\" Italic=\"1\" "
                    "UnderLine=\"1\" StrikeOut=\"1\" ColorNo=\"12\">Arial</FontTable></Owner>");
    EXPECT_EQ(Read(text.c_str()), full);
}

// The initial format of a new part or a reset font is the format a file leaves
// out, whatever fonts the writing machine has.
TEST(FontTableElementTest, InitialFormatWritesNothing)
{
    EXPECT_EQ(stCharFormat(), CanonicalCharFormat());
    EXPECT_EQ(Written(stCharFormat()), "<Owner/>");
    stLogicLine line;
    EXPECT_EQ(Written(line.Parts[0].Format), "<Owner/>");
}

TEST(FontTableElementTest, ReaderRules)
{
    // A missing "Size" (a size of 0, which no font shows) reads as 10.5 pt.
    EXPECT_EQ(Read("<O><FontTable Name=\"Font\">Arial</FontTable></O>").Size, 105);
    // The first of two with the same name; names compare case-sensitively.
    EXPECT_EQ(Read("<O><FontTable Name=\"Font\" Size=\"100\"/><FontTable Name=\"Font\" Size=\"200\"/></O>").Size,
              100);
    EXPECT_EQ(Read("<O><FontTable Name=\"font\" Size=\"100\"/></O>"), CanonicalCharFormat());
    // Found at any depth below the owner.
    EXPECT_EQ(Read("<O><X><FontTable Name=\"Font\" Size=\"90\"/></X></O>").Size, 90);
    // A face of 70 characters is cut to 64.
    const std::string longFace = "<O><FontTable Name=\"Font\">" + std::string(70, 'f') + "</FontTable></O>";
    EXPECT_EQ(Read(longFace.c_str()).Face.size(), 64);
    // With the face not wanted, the canonical face stays.
    stFontFields sizeOnly{false, false, false, false, false, false, false};
    const stCharFormat construction =
        Read("<O><FontTable Name=\"Font\" Size=\"120\" Bold=\"1\">Arial</FontTable></O>", "Font", sizeOnly);
    EXPECT_EQ(construction.Face, CanonicalCharFormat().Face);
    EXPECT_EQ(construction.Size, 120);
    EXPECT_EQ(construction.Bold, 0);
}

TEST(FontTableElementTest, PaletteIndexOutsideThePaletteIsNotKept)
{
    EXPECT_EQ(Read("<O><FontTable Name=\"Font\" ColorNo=\"15\"/></O>").ColorNo, 15);
    EXPECT_EQ(Read("<O><FontTable Name=\"Font\" ColorNo=\"16\"/></O>").ColorNo, kNoPaletteIndex);
    EXPECT_EQ(Read("<O><FontTable Name=\"Font\" ColorNo=\"-3\"/></O>").ColorNo, kNoPaletteIndex);
    EXPECT_EQ(Read("<O><FontTable Name=\"Font\" ColorNo=\"255\"/></O>").ColorNo, kNoPaletteIndex);
}
