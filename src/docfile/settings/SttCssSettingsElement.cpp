#include "docfile/settings/SttCssSettingsElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

#include <algorithm>

namespace {

constexpr uint16_t kColorMask = 0xFFF;

int16_t ReadShort(pugi::xml_node element, const char *name)
{
    return int16_t(uint16_t(GetXmlIntAttribute(element, name, 0)));
}

uint16_t ReadColor(pugi::xml_node element, const char *name)
{
    return uint16_t(GetXmlIntAttribute(element, name, 0)) & kColorMask;
}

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
    cell.MaxWidth = ReadShort(element, "MaxWidth");
    cell.BackColor = ReadColor(element, "BackColor");
    cell.TextAlign = GetXmlIntAttribute(element, "TextAlign", 0);
    cell.OverFlow = GetXmlIntAttribute(element, "OverFlow", 0);
    cell.FontSize = ReadShort(element, "FontSize");
    cell.FontWeight = GetXmlIntAttribute(element, "FontWeight", 0);
    cell.FontColor = ReadColor(element, "FontColor");
    cell.BorderSize = ReadShort(element, "BorderSize");
    cell.BorderStyle = GetXmlIntAttribute(element, "BorderStyle", 0);
    cell.BorderColor = ReadColor(element, "BorderColor");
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
    for (const stSttCssClass &cell : settings.classes)
        WriteClass(writer, cell);
    writer.EndElement();
}

void ReadSttCssSettings(pugi::xml_node environment, stSttCssSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "SttCssSettings");
    if (!element) {
        settings = stSttCssSettings();
        return;
    }
    settings.TblMargin_Top = ReadShort(element, "TblMargin_Top");
    settings.TblMargin_Left = ReadShort(element, "TblMargin_Left");
    settings.TblMargin_Right = ReadShort(element, "TblMargin_Right");
    settings.TblMargin_Bottom = ReadShort(element, "TblMargin_Bottom");
    settings.TblLineHeight = ReadShort(element, "TblLineHeight");
    settings.TblBorderSize = ReadShort(element, "TblBorderSize");
    settings.TblBorderColor = ReadColor(element, "TblBorderColor");
    settings.TblBorderStyle = GetXmlIntAttribute(element, "TblBorderStyle", 0);
    const CXmlDescendants lookup(element, {"ClassSetting"});
    const std::vector<pugi::xml_node> &classes = lookup.All("ClassSetting");
    const size_t count = std::min(classes.size(), settings.classes.size());
    for (size_t i = 0; i < count; ++i)
        ReadClass(classes[i], settings.classes[i]);
}

void WriteSttCssSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteSttCssSettings(writer, serializer.Data().sttCss);
}

void ReadSttCssSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadSttCssSettings(elements.environment, serializer.Data().sttCss);
}
