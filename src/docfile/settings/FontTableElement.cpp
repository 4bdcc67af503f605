#include "docfile/settings/FontTableElement.h"

#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"
#include "model/Palette.h"

#include <cstring>

namespace {

constexpr const char *kFontTable = "FontTable";

// A palette index outside the palette means a colour of its own.
uint8_t ClampColorIndex(int32_t index)
{
    return index >= 0 && index < int32_t(kPalette.size()) ? uint8_t(index) : kNoPaletteIndex;
}

stCharFormat MakeCanonical()
{
    stCharFormat format;
    format.Face = QStringLiteral("ＭＳ ゴシック");
    format.Size = FormatDefaults::LineSize;
    format.Color = 0;
    format.Bold = 0;
    format.Italic = 0;
    format.UnderLine = 0;
    format.ColorNo = 0;
    format.StrikeOut = 0;
    return format;
}

pugi::xml_node FindNamedFontTable(pugi::xml_node owner, const char *name)
{
    return FindDescendantElement(owner, [name](pugi::xml_node node) {
        return std::strcmp(node.name(), kFontTable) == 0 &&
               std::strcmp(node.attribute("Name").value(), name) == 0;
    });
}

} // namespace

const stCharFormat &CanonicalCharFormat()
{
    static const stCharFormat canonical = MakeCanonical();
    return canonical;
}

void WriteFontTable(pugi::xml_node owner, const char *name, const stCharFormat &format)
{
    if (format == CanonicalCharFormat())
        return;
    pugi::xml_node element = AppendTextElement(owner, kFontTable, format.Face);
    if (*name)
        element.append_attribute("Name").set_value(name);
    SetIntAttribute(element, "Size", format.Size, true);
    SetIntAttribute(element, "Color", format.Color, true);
    SetIntAttribute(element, "Bold", format.Bold, true);
    SetIntAttribute(element, "Italic", format.Italic, true);
    SetIntAttribute(element, "UnderLine", format.UnderLine, true);
    SetIntAttribute(element, "StrikeOut", format.StrikeOut, true);
    SetIntAttribute(element, "ColorNo", format.ColorNo, true);
}

void ReadFontTable(pugi::xml_node owner, stCharFormat &format, const char *name, const stFontFields &fields)
{
    format = CanonicalCharFormat();
    const pugi::xml_node element = FindNamedFontTable(owner, name);
    if (!element)
        return;
    if (fields.face)
        format.Face = CutText(GetXmlNodeText(element), LineLimits::FaceLength);
    format.Size = uint16_t(GetXmlIntAttribute(element, "Size", 0));
    if (fields.color)
        format.Color = uint32_t(GetXmlIntAttribute(element, "Color", 0));
    if (fields.bold)
        format.Bold = GetXmlIntAttribute(element, "Bold", 0);
    if (fields.italic)
        format.Italic = GetXmlIntAttribute(element, "Italic", 0);
    if (fields.underline)
        format.UnderLine = GetXmlIntAttribute(element, "UnderLine", 0);
    if (fields.strikeout)
        format.StrikeOut = uint8_t(GetXmlIntAttribute(element, "StrikeOut", 0));
    if (fields.colorIndex)
        format.ColorNo = ClampColorIndex(GetXmlIntAttribute(element, "ColorNo", 0));
}

void ReadFullFontTable(pugi::xml_node owner, stCharFormat &format, const char *name)
{
    ReadFontTable(owner, format, name, stFontFields());
}
