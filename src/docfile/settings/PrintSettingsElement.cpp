/*
 * Stores the print setup as one nested PrintSettings element and restores it. Writing goes top
 * down through helpers for the kinds of child, while reading finds the container first and then
 * hands the parts it located to matching read helpers. Name tables shared by both directions tie
 * array indexes to the names in the file. The settings live in the document data, but the choice
 * of print targets comes from GetPrintTargetChoice, so reading a document also changes that
 * process-wide choice. A part that is not found keeps its present settings.
 */
#include "docfile/settings/PrintSettingsElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

#include <cstring>

namespace {

// The index here is also the index into settings.targets, for writing and reading alike. The
// reader compares these strings exactly, so a changed spelling would no longer match the blocks in
// existing files.
constexpr const char *kTargetNames[stPrintSettings::TargetCount] = {"Lexicograhical", "Hierarchical",
                                                                    "Single", "Output", "Memo"};
// Paired in the same way with settings.titleItems. Str1 and Str2 are Name values of PSPoint
// elements here, distinct from the elements tagged Str1 and Str2 in PSOther.
constexpr const char *kTitleItemNames[stPrintSettings::TitleItemCount] = {"Title", "FileName", "Version",
                                                                          "Str1", "Str2"};
// The plain enum converts to 0, 1 and 2, the indexes into the three-entry arrays of header and
// footer items.
enum HeaderFooterPosition { Left, Center, Right };

// The first element with the tag below the parent whose "Name" is the name exactly.
pugi::xml_node FindNamed(pugi::xml_node parent, const char *tag, const char *name)
{
    return FindDescendantElement(parent, [tag, name](pugi::xml_node node) {
        // pugixml returns an empty string for an absent attribute, so strcmp gets a string for
        // elements without a Name as well. Both comparisons are needed, since the header and the
        // footer, for example, share the tag PSHF.
        return std::strcmp(node.name(), tag) == 0 && std::strcmp(node.attribute("Name").value(), name) == 0;
    });
}

// The name is what ReadPSSingle searches for later, so the position of a block among its siblings
// does not matter.
void WritePSSingle(CXmlTextWriter &writer, const char *name, const stPrintTargetSettings &target)
{
    writer.StartElement("PSSingle");
    SetAttribute(writer, "Name", QString::fromLatin1(name), true);
    SetIntAttribute(writer, "Scope", target.Scope, true);
    SetIntAttribute(writer, "Zoom", target.Zoom, true);
    SetIntAttribute(writer, "Order", target.Order, true);
    SetIntAttribute(writer, "Omission", target.Omission, true);
    SetIntAttribute(writer, "NonEmbodiment", target.NonEmbodiment, true);
    SetIntAttribute(writer, "NonWrited", target.NonWrited, true);
    SetIntAttribute(writer, "Object", target.Object, true);
    writer.EndElement();
}

void WritePSPoint(CXmlTextWriter &writer, const char *name, const stPrintTitleItem &item)
{
    writer.StartElement("PSPoint");
    SetAttribute(writer, "Name", QString::fromLatin1(name), true);
    SetIntAttribute(writer, "Point", item.Point, true);
    SetIntAttribute(writer, "Border", item.Border, true);
    // The text goes in after the attributes, which belong to the start tag.
    writer.Text(item.text);
    writer.EndElement();
}

// The three entries go out as named attributes, so the array order is a matter of
// HeaderFooterPosition alone and does not show in the file.
void WritePSHF(CXmlTextWriter &writer, const char *name, const std::array<uint16_t, 3> &items)
{
    writer.StartElement("PSHF");
    SetAttribute(writer, "Name", QString::fromLatin1(name), true);
    SetIntAttribute(writer, "Left", items[Left], true);
    SetIntAttribute(writer, "Center", items[Center], true);
    SetIntAttribute(writer, "Right", items[Right], true);
    writer.EndElement();
}

void WriteTitlePage(CXmlTextWriter &writer, const stPrintSettings &settings)
{
    writer.StartElement("PSTitle");
    for (int i = 0; i < stPrintSettings::TitleItemCount; ++i)
        WritePSPoint(writer, kTitleItemNames[i], settings.titleItems[i]);
    // Both fonts go through the same writer and are told apart by the tag passed in, which
    // ReadTitlePage has to repeat.
    WriteFontTable(writer, "TitleFont", settings.titleFont);
    WriteFontTable(writer, "OtherFont", settings.otherFont);
    writer.EndElement();
}

void WriteHeaderFooterAndMargins(CXmlTextWriter &writer, const stPrintSettings &settings)
{
    writer.StartElement("PSOther");
    WritePSHF(writer, "Header", settings.headerItems);
    WritePSHF(writer, "Footer", settings.footerItems);
    AppendTextElement(writer, "Str1", settings.headerFooterText1);
    AppendTextElement(writer, "Str2", settings.headerFooterText2);
    // PSBlank is nested in PSOther, so two closing calls follow: the first ends the margins, the
    // second PSOther.
    writer.StartElement("PSBlank");
    SetIntAttribute(writer, "Left", settings.marginLeft, true);
    SetIntAttribute(writer, "Right", settings.marginRight, true);
    SetIntAttribute(writer, "Top", settings.marginTop, true);
    SetIntAttribute(writer, "Bottom", settings.marginBottom, true);
    writer.EndElement();
    writer.EndElement();
}

// A target without a block keeps its settings as a whole. Once the block is found, each field is
// assigned, and an absent attribute takes what the range lookup yields instead of the old value.
void ReadPSSingle(pugi::xml_node printSettings, const char *name, stPrintTargetSettings &target)
{
    const pugi::xml_node element = FindNamed(printSettings, "PSSingle", name);
    if (!element)
        return;
    target.Scope = int32_t(GetRangedXmlAttribute(element, FindValueRange("PSSingle", "Scope")));
    // The narrowing casts rely on the bounds of the range table: a maximum above 65535 would let
    // values wrap here, 65536 becoming 0.
    target.Zoom = uint16_t(GetRangedXmlAttribute(element, FindValueRange("PSSingle", "Zoom")));
    target.Order = int32_t(GetRangedXmlAttribute(element, FindValueRange("PSSingle", "Order")));
    target.Omission = uint16_t(GetRangedXmlAttribute(element, FindValueRange("PSSingle", "Omission")));
    target.NonEmbodiment =
        uint16_t(GetRangedXmlAttribute(element, FindValueRange("PSSingle", "NonEmbodiment")));
    target.NonWrited = uint16_t(GetRangedXmlAttribute(element, FindValueRange("PSSingle", "NonWrited")));
    target.Object = uint16_t(GetRangedXmlAttribute(element, FindValueRange("PSSingle", "Object")));
}

void ReadPSPoint(pugi::xml_node title, const char *name, stPrintTitleItem &item)
{
    const pugi::xml_node element = FindNamed(title, "PSPoint", name);
    if (!element)
        return;
    // Cut before it is stored, so that the text stays within the capacity of the item however long
    // it is in the file.
    item.text = CutText(GetXmlNodeText(element), stPrintTitleItem::kTextCapacity);
    item.Point = uint16_t(GetRangedXmlAttribute(element, FindValueRange("PSPoint", "Point")));
    item.Border = uint16_t(GetRangedXmlAttribute(element, FindValueRange("PSPoint", "Border")));
}

void ReadPSHF(pugi::xml_node other, const char *name, std::array<uint16_t, 3> &items)
{
    const pugi::xml_node element = FindNamed(other, "PSHF", name);
    if (!element)
        return;
    // Left and Right are attribute names of PSBlank too; the owner passed to FindValueRange
    // selects the range meant for header and footer items.
    items[Left] = uint16_t(GetRangedXmlAttribute(element, FindValueRange("PSHF", "Left")));
    items[Center] = uint16_t(GetRangedXmlAttribute(element, FindValueRange("PSHF", "Center")));
    items[Right] = uint16_t(GetRangedXmlAttribute(element, FindValueRange("PSHF", "Right")));
}

void ReadTitlePage(pugi::xml_node title, stPrintSettings &settings)
{
    // The search for each item starts anew at PSTitle, so PSPoint elements may stand in a
    // different order than the table.
    for (int i = 0; i < stPrintSettings::TitleItemCount; ++i)
        ReadPSPoint(title, kTitleItemNames[i], settings.titleItems[i]);
    ReadFullFontTable(title, settings.titleFont, "TitleFont");
    ReadFullFontTable(title, settings.otherFont, "OtherFont");
}

// An absent "Str1" or "Str2" leaves its text as it is.
void ReadHeaderFooterText(const CXmlDescendants &lookup, const char *tag, QString &text)
{
    if (const pugi::xml_node element = lookup.First(tag))
        text = CutText(GetXmlNodeText(element), stPrintSettings::kHeaderFooterTextCapacity);
}

void ReadHeaderFooter(pugi::xml_node other, stPrintSettings &settings)
{
    ReadPSHF(other, "Header", settings.headerItems);
    ReadPSHF(other, "Footer", settings.footerItems);
    const CXmlDescendants lookup(other, {"Str1", "Str2"});
    ReadHeaderFooterText(lookup, "Str1", settings.headerFooterText1);
    ReadHeaderFooterText(lookup, "Str2", settings.headerFooterText2);
}

// The caller has checked the node, so the four margins are overwritten together.
void ReadMargins(pugi::xml_node blank, stPrintSettings &settings)
{
    settings.marginLeft = int(GetRangedXmlAttribute(blank, FindValueRange("PSBlank", "Left")));
    settings.marginRight = int(GetRangedXmlAttribute(blank, FindValueRange("PSBlank", "Right")));
    settings.marginTop = int(GetRangedXmlAttribute(blank, FindValueRange("PSBlank", "Top")));
    settings.marginBottom = int(GetRangedXmlAttribute(blank, FindValueRange("PSBlank", "Bottom")));
}

} // namespace

void WritePrintSettings(CXmlTextWriter &writer, const stPrintSettings &settings,
                        const stPrintTargetChoice &choice)
{
    writer.StartElement("PrintSettings");
    // The target choice is written as attributes and therefore has to come before the first child
    // element.
    SetIntAttribute(writer, "PSPrintedObject", choice.PSPrintedObject, false);
    SetIntAttribute(writer, "PSPrintedObjects", choice.PSPrintedObjects, false);
    SetIntAttribute(writer, "PrintType", settings.PrintType, true);
    for (int i = 0; i < stPrintSettings::TargetCount; ++i)
        WritePSSingle(writer, kTargetNames[i], settings.targets[i]);
    WriteTitlePage(writer, settings);
    WriteHeaderFooterAndMargins(writer, settings);
    writer.EndElement();
}

void ReadPrintSettings(pugi::xml_node environment, stPrintSettings &settings, stPrintTargetChoice &choice)
{
    // The four tags are looked up below the environment, not below PrintSettings, so the later
    // parts do not depend on how they are nested. They count only if PrintSettings exists, because
    // of the return below.
    const CXmlDescendants lookup(environment, {"PrintSettings", "PSTitle", "PSOther", "PSBlank"});
    const pugi::xml_node element = lookup.First("PrintSettings");
    if (!element)
        return;
    choice.PSPrintedObject =
        int32_t(GetRangedXmlAttribute(element, FindValueRange("PrintSettings", "PSPrintedObject")));
    choice.PSPrintedObjects =
        int32_t(GetRangedXmlAttribute(element, FindValueRange("PrintSettings", "PSPrintedObjects")));
    // The target blocks, by contrast, are searched inside the container just found.
    for (int i = 0; i < stPrintSettings::TargetCount; ++i)
        ReadPSSingle(element, kTargetNames[i], settings.targets[i]);
    if (const pugi::xml_node title = lookup.First("PSTitle"))
        ReadTitlePage(title, settings);
    if (const pugi::xml_node other = lookup.First("PSOther"))
        ReadHeaderFooter(other, settings);
    // Margins are read on their own and not through ReadHeaderFooter, although the writer nests
    // PSBlank in PSOther.
    if (const pugi::xml_node blank = lookup.First("PSBlank"))
        ReadMargins(blank, settings);
}

void WritePrintSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WritePrintSettings(writer, serializer.Data().printSettings, GetPrintTargetChoice());
}

void ReadPrintSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    // The choice is filled in place; the writer above fetches it through the same call.
    ReadPrintSettings(elements.environment, serializer.Data().printSettings, GetPrintTargetChoice());
}
