/*
 * Converts one character format to and from a "FontTable" element. The canonical format links both
 * directions: the writer leaves out a format equal to it, and the reader starts from it, so an
 * absent element and an unchanged format mean the same. The reader then overlays the face and the
 * attributes that the caller's field switches allow, with numbers limited by the range table.
 * Changing the canonical format would change the meaning of files already saved without the
 * element.
 */
#include "docfile/settings/FontTableElement.h"

#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/Palette.h"

#include <cstring>

namespace {

constexpr const char *kFontTable = "FontTable";

// The name comparison is exact and case-sensitive. pugixml gives an empty text for an absent
// attribute, so an empty name finds a table without "Name", which is how WriteFontTable writes
// one.
pugi::xml_node FindNamedFontTable(pugi::xml_node owner, const char *name)
{
    return FindDescendantElement(owner, [name](pugi::xml_node node) {
        return IsTag(node.name(), kFontTable) && std::strcmp(node.attribute("Name").value(), name) == 0;
    });
}

} // namespace

const stCharFormat &CanonicalCharFormat()
{
    // Built on the first call and shared from then on, so it does not depend on the order in which
    // other static objects are set up.
    static const stCharFormat canonical;
    return canonical;
}

void WriteFontTable(CXmlTextWriter &writer, const char *name, const stCharFormat &format)
{
    if (format == CanonicalCharFormat())
        return;
    writer.StartElement(kFontTable);
    // Tests the first character, so an empty name leaves the attribute out. The pointer itself
    // must not be null.
    if (*name)
        writer.Attribute("Name", std::string_view(name));
    // Zeros are left out from here on. Apart from Size, which gets a default of its own on
    // reading, an absent attribute leaves the canonical value in place.
    SetIntAttribute(writer, "Size", format.Size, true);
    SetIntAttribute(writer, "Color", format.Color, true);
    SetIntAttribute(writer, "Bold", format.Bold, true);
    SetIntAttribute(writer, "Italic", format.Italic, true);
    SetIntAttribute(writer, "UnderLine", format.UnderLine, true);
    SetIntAttribute(writer, "StrikeOut", format.StrikeOut, true);
    SetIntAttribute(writer, "ColorNo", format.ColorNo, true);
    // The face is the element's own text, so it has to follow the attributes, which need the open
    // start tag.
    writer.Text(format.Face);
    writer.EndElement();
}

void ReadFontTable(pugi::xml_node owner, stCharFormat &format, const char *name, const stFontFields &fields)
{
    // Done before the search, so the caller's old format is gone even if no table is found.
    format = CanonicalCharFormat();
    const pugi::xml_node element = FindNamedFontTable(owner, name);
    if (!element)
        return;
    // With the face switched off, the canonical face stays, not the one the caller passed in.
    if (fields.face)
        format.Face = CutText(GetXmlNodeText(element), LineLimits::FaceLength);
    // "Size" is left out when 0, which no font can show: without it the format has the default size.
    static const stValueRange &kFontSizeRange = FindValueRange(kFontTable, "Size");
    // These references are looked up on the first read that finds an element and kept for later
    // calls, which spares a search by name for each font.
    static const stValueRange &kFontColorRange = FindValueRange(kFontTable, "Color");
    static const stValueRange &kFontBoldRange = FindValueRange(kFontTable, "Bold");
    static const stValueRange &kFontItalicRange = FindValueRange(kFontTable, "Italic");
    static const stValueRange &kFontUnderLineRange = FindValueRange(kFontTable, "UnderLine");
    static const stValueRange &kFontStrikeOutRange = FindValueRange(kFontTable, "StrikeOut");
    static const stValueRange &kFontColorNoRange = FindValueRange(kFontTable, "ColorNo");
    // Replaces the canonical size before the loop, so a table without a usable "Size" gets the
    // range entry's default.
    format.Size = uint16_t(kFontSizeRange.fallback);
    // One pass over the attributes, last to first so that the first of a
    // repeated name wins; an empty value counts as missing.
    for (pugi::xml_attribute attribute = element.last_attribute(); attribute;
         attribute = attribute.previous_attribute()) {
        // With Size="12" followed by Size="14", the loop takes 14 first and then overwrites it
        // with 12.
        const char *attributeName = attribute.name();
        const std::string_view value = attribute.value();
        if (value.empty())
            continue;
        // Size has no switch. For the others the switch is tested first, so an attribute that is
        // switched off matches no branch and the canonical value stays.
        if (IsTag(attributeName, "Size"))
            format.Size = uint16_t(TakeTextInRange(kFontSizeRange, value));
        else if (fields.color && IsTag(attributeName, "Color"))
            format.Color = uint32_t(TakeTextInRange(kFontColorRange, value));
        else if (fields.bold && IsTag(attributeName, "Bold"))
            format.Bold = int32_t(TakeTextInRange(kFontBoldRange, value));
        else if (fields.italic && IsTag(attributeName, "Italic"))
            format.Italic = int32_t(TakeTextInRange(kFontItalicRange, value));
        else if (fields.underline && IsTag(attributeName, "UnderLine"))
            format.UnderLine = int32_t(TakeTextInRange(kFontUnderLineRange, value));
        else if (fields.strikeout && IsTag(attributeName, "StrikeOut"))
            format.StrikeOut = uint8_t(TakeTextInRange(kFontStrikeOutRange, value));
        else if (fields.colorIndex && IsTag(attributeName, "ColorNo"))
            format.ColorNo = BoundedPaletteIndex(TakeTextInRange(kFontColorNoRange, value));
    }
}

// A default stFontFields has each switch on, so this takes all the fields the element can hold.
void ReadFullFontTable(pugi::xml_node owner, stCharFormat &format, const char *name)
{
    ReadFontTable(owner, format, name, stFontFields());
}
