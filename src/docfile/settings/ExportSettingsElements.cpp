#include "docfile/settings/ExportSettingsElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {
// Read when missing: ".".
constexpr int32_t kAbsentSeparator = u'.';
} // namespace

void WriteZup2RtfSettings(pugi::xml_node environment, const stRtfExportSettings &settings)
{
    pugi::xml_node element = AppendElement(environment, "Zup2RtfSettings");
    SetIntAttribute(element, "Item", settings.Item, true);
    SetIntAttribute(element, "Domain", settings.Domain, true);
    AppendTextElement(element, "FileName", settings.FileName);
}

void ReadZup2RtfSettings(pugi::xml_node environment, stRtfExportSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "Zup2RtfSettings");
    if (!element)
        return;
    settings.Item = GetXmlIntAttribute(element, "Item", 0);
    settings.Domain = GetXmlIntAttribute(element, "Domain", 0);
    settings.FileName = GetXmlChildText(element, "FileName", 0);
}

void WriteExportExplanations(pugi::xml_node environment, const stContentExportSettings &settings)
{
    pugi::xml_node element = AppendElement(environment, "ExportExplanations");
    SetIntAttribute(element, "Domain", settings.Domain, true);
    AppendTextElement(element, "FileName", settings.FileName);
}

void ReadExportExplanations(pugi::xml_node environment, stContentExportSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "ExportExplanations");
    if (!element)
        return;
    settings.Domain = GetXmlIntAttribute(element, "Domain", 0);
    settings.FileName = GetXmlChildText(element, "FileName", 0);
}

void WriteAttributeFileNames(pugi::xml_node environment, const stTraceFileNames &names)
{
    pugi::xml_node element = AppendElement(environment, "AttributeFileNames");
    AppendTextElement(element, "ExportFileName", names.attributeExportFileName);
    AppendTextElement(element, "ImportFileName", names.attributeImportFileName);
}

void ReadAttributeFileNames(pugi::xml_node environment, stTraceFileNames &names)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "AttributeFileNames");
    if (!element)
        return;
    names.attributeExportFileName = GetXmlChildText(element, "ExportFileName", 0);
    names.attributeImportFileName = GetXmlChildText(element, "ImportFileName", 0);
}

// "Separator" reads "." when missing, so it is always written: a separator of 0 survives.
void WriteIDTable(pugi::xml_node document, const stIDTableSettings &settings)
{
    pugi::xml_node element = AppendElement(document, "IDTable");
    SetIntAttribute(element, "No", settings.No, true);
    SetIntAttribute(element, "HalfFlag", settings.HalfFlag, true);
    SetIntAttribute(element, "Unit", settings.Unit, true);
    SetIntAttribute(element, "Separator", settings.Separator, false);
    SetIntAttribute(element, "AddSeparatorEndOfId", settings.AddSeparatorEndOfId, true);
}

void ReadIDTable(pugi::xml_node document, stIDTableSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(document, "IDTable");
    if (!element)
        return;
    settings.No = uint8_t(GetXmlIntAttribute(element, "No", 0));
    settings.HalfFlag = GetXmlIntAttribute(element, "HalfFlag", 0);
    settings.Unit = uint8_t(GetXmlIntAttribute(element, "Unit", 0));
    settings.Separator = char16_t(GetXmlIntAttribute(element, "Separator", kAbsentSeparator));
    settings.AddSeparatorEndOfId = GetXmlIntAttribute(element, "AddSeparatorEndOfId", 0);
}

void WriteZup2RtfSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteZup2RtfSettings(environment, serializer.Data().rtfExport);
}

void ReadZup2RtfSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadZup2RtfSettings(environment, serializer.Data().rtfExport);
}

void WriteExportExplanationsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteExportExplanations(environment, serializer.Data().exportExplanations);
}

void ReadExportExplanationsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadExportExplanations(environment, serializer.Data().exportExplanations);
}

void WriteAttributeFileNamesItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteAttributeFileNames(environment, serializer.Data().fileNames);
}

void ReadAttributeFileNamesItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadAttributeFileNames(environment, serializer.Data().fileNames);
}

void WriteIDTableItem(CXmlSerializer &serializer, pugi::xml_node, pugi::xml_node document)
{
    WriteIDTable(document, serializer.Data().idTable);
}

void ReadIDTableItem(CXmlSerializer &serializer, pugi::xml_node, pugi::xml_node document)
{
    ReadIDTable(document, serializer.Data().idTable);
}
