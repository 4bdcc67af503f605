/*
 * Stores the table style as attributes of one element and each cell class as a child element below
 * it. Reading fetches every number through the range table and then narrows it to the width of its
 * field. Cell classes carry no name or index in the file, so their position alone links a child
 * element to its entry in settings.classes.
 */
#include "docfile/settings/SttCssSettingsElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

#include <algorithm>

namespace {

// The attribute of the name on the state-table style element or on one of its cells, taken
// through the table of ranges.
int32_t ReadSttCssValue(pugi::xml_node element, const char *owner, const char *name)
{
    // The owner is the element name under which the range table lists the attribute. All cell
    // classes pass "ClassSetting", so they share one set of ranges whatever their position.
    return int32_t(GetRangedXmlAttribute(element, FindValueRange(owner, name)));
}

// Writes no key for the cell, so the caller's order is the only thing that identifies it.
void WriteClass(CXmlTextWriter &writer, const stSttCssClass &cell)
{
    writer.StartElement("ClassSetting");
    SetIntAttribute(writer, "MaxWidth", cell.MaxWidth, true);
    SetIntAttribute(writer, "BackColor", cell.BackColor, true);
    SetIntAttribute(writer, "TextAlign", cell.TextAlign, true);
    SetIntAttribute(writer, "OverFlow", cell.OverFlow, true);
    SetIntAttribute(writer, "FontSize", cell.FontSize, true);
    SetIntAttribute(writer, "FontWeight", cell.FontWeight, true);
    SetIntAttribute(writer, "FontColor", cell.FontColor, true);
    SetIntAttribute(writer, "BorderSize", cell.BorderSize, true);
    SetIntAttribute(writer, "BorderStyle", cell.BorderStyle, true);
    SetIntAttribute(writer, "BorderColor", cell.BorderColor, true);
    writer.EndElement();
}

void ReadClass(pugi::xml_node element, stSttCssClass &cell)
{
    // The casts keep the low 16 bits of the returned value: 65537 would be stored as 1. Sizes are
    // signed and colours unsigned, so the cast has to follow the type of the field.
    cell.MaxWidth = int16_t(ReadSttCssValue(element, "ClassSetting", "MaxWidth"));
    cell.BackColor = uint16_t(ReadSttCssValue(element, "ClassSetting", "BackColor"));
    cell.TextAlign = ReadSttCssValue(element, "ClassSetting", "TextAlign");
    cell.OverFlow = ReadSttCssValue(element, "ClassSetting", "OverFlow");
    cell.FontSize = int16_t(ReadSttCssValue(element, "ClassSetting", "FontSize"));
    cell.FontWeight = ReadSttCssValue(element, "ClassSetting", "FontWeight");
    cell.FontColor = uint16_t(ReadSttCssValue(element, "ClassSetting", "FontColor"));
    cell.BorderSize = int16_t(ReadSttCssValue(element, "ClassSetting", "BorderSize"));
    cell.BorderStyle = ReadSttCssValue(element, "ClassSetting", "BorderStyle");
    cell.BorderColor = uint16_t(ReadSttCssValue(element, "ClassSetting", "BorderColor"));
}

} // namespace

void WriteSttCssSettings(CXmlTextWriter &writer, const stSttCssSettings &settings)
{
    writer.StartElement("SttCssSettings");
    SetIntAttribute(writer, "TblMargin_Top", settings.TblMargin_Top, true);
    SetIntAttribute(writer, "TblMargin_Left", settings.TblMargin_Left, true);
    SetIntAttribute(writer, "TblMargin_Right", settings.TblMargin_Right, true);
    SetIntAttribute(writer, "TblMargin_Bottom", settings.TblMargin_Bottom, true);
    SetIntAttribute(writer, "TblLineHeight", settings.TblLineHeight, true);
    SetIntAttribute(writer, "TblBorderSize", settings.TblBorderSize, true);
    SetIntAttribute(writer, "TblBorderColor", settings.TblBorderColor, true);
    SetIntAttribute(writer, "TblBorderStyle", settings.TblBorderStyle, true);
    // The order of this container is part of the file format. Moving an entry, or inserting one
    // before others, would give saved styles to the wrong cells; a new class belongs at the end.
    for (const stSttCssClass &cell : settings.classes)
        WriteClass(writer, cell);
    writer.EndElement();
}

void ReadSttCssSettings(pugi::xml_node environment, stSttCssSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "SttCssSettings");
    if (!element) {
        // Resets the cell classes along with the table values, unlike the path below, which
        // touches only the classes the file provides.
        settings = stSttCssSettings();
        return;
    }
    settings.TblMargin_Top = int16_t(ReadSttCssValue(element, "SttCssSettings", "TblMargin_Top"));
    settings.TblMargin_Left = int16_t(ReadSttCssValue(element, "SttCssSettings", "TblMargin_Left"));
    settings.TblMargin_Right = int16_t(ReadSttCssValue(element, "SttCssSettings", "TblMargin_Right"));
    settings.TblMargin_Bottom = int16_t(ReadSttCssValue(element, "SttCssSettings", "TblMargin_Bottom"));
    settings.TblLineHeight = int16_t(ReadSttCssValue(element, "SttCssSettings", "TblLineHeight"));
    settings.TblBorderSize = int16_t(ReadSttCssValue(element, "SttCssSettings", "TblBorderSize"));
    settings.TblBorderColor = uint16_t(ReadSttCssValue(element, "SttCssSettings", "TblBorderColor"));
    settings.TblBorderStyle = ReadSttCssValue(element, "SttCssSettings", "TblBorderStyle");
    const CXmlDescendants lookup(element, {"ClassSetting"});
    const std::vector<pugi::xml_node> &classes = lookup.All("ClassSetting");
    // Guards both sides: surplus elements are ignored, and missing ones leave the rest of the
    // classes alone. With three elements for five classes, the first three are read and the last
    // two stay as they were before the call. An element without any "ClassSetting" still sets the
    // table values.
    const size_t count = std::min(classes.size(), settings.classes.size());
    // Both sequences are walked with the same index, matching the order in which
    // WriteSttCssSettings emits the cells.
    for (size_t i = 0; i < count; ++i)
        ReadClass(classes[i], settings.classes[i]);
}

void WriteSttCssSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteSttCssSettings(writer, serializer.Data().sttCss);
}

// Reads straight into the document's own style, so the classes that keep their values keep those
// the document held before this read.
void ReadSttCssSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadSttCssSettings(elements.environment, serializer.Data().sttCss);
}
