/*
 * Writes and reads four small elements that hold export choices, file names and identifier values.
 * For each element one pair of functions works on the plain settings structure, and a second pair
 * ending in "Item" fits it to the signature of the environment's item table by picking the
 * matching part of the serializer's data. Three readers search for their element below the
 * environment, while the one for "IDTable" is handed its element directly. Numbers pass through
 * the range table on reading, so a number left out of the file returns as its entry's missing
 * value.
 */
#include "docfile/settings/ExportSettingsElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

// The attributes have to come before "FileName", because starting a child element closes the start
// tag. Item and Domain are left out when 0 and then read back as the missing value of their range
// entries.
void WriteZup2RtfSettings(CXmlTextWriter &writer, const stRtfExportSettings &settings)
{
    writer.StartElement("Zup2RtfSettings");
    SetIntAttribute(writer, "Item", settings.Item, true);
    SetIntAttribute(writer, "Domain", settings.Domain, true);
    AppendTextElement(writer, "FileName", settings.FileName);
    writer.EndElement();
}

// Once the element is found, all three fields are replaced, including those the file leaves out;
// nothing is merged with the old values.
void ReadZup2RtfSettings(pugi::xml_node environment, stRtfExportSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "Zup2RtfSettings");
    if (!element)
        return;
    settings.Item = int32_t(GetRangedXmlAttribute(element, FindValueRange("Zup2RtfSettings", "Item")));
    settings.Domain = int32_t(GetRangedXmlAttribute(element, FindValueRange("Zup2RtfSettings", "Domain")));
    settings.FileName = GetXmlChildText(element, "FileName", 0);
}

// Follows the same pattern as "Zup2RtfSettings" but has no Item, and its Domain has a range entry
// of its own.
void WriteExportExplanations(CXmlTextWriter &writer, const stContentExportSettings &settings)
{
    writer.StartElement("ExportExplanations");
    SetIntAttribute(writer, "Domain", settings.Domain, true);
    AppendTextElement(writer, "FileName", settings.FileName);
    writer.EndElement();
}

// Domain is limited by the entry under "ExportExplanations", so a change to the RTF export's range
// does not affect it.
void ReadExportExplanations(pugi::xml_node environment, stContentExportSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "ExportExplanations");
    if (!element)
        return;
    settings.Domain = int32_t(GetRangedXmlAttribute(element, FindValueRange("ExportExplanations", "Domain")));
    settings.FileName = GetXmlChildText(element, "FileName", 0);
}

// Holds child elements only and is written even when both names are empty.
void WriteAttributeFileNames(CXmlTextWriter &writer, const stTraceFileNames &names)
{
    writer.StartElement("AttributeFileNames");
    AppendTextElement(writer, "ExportFileName", names.attributeExportFileName);
    AppendTextElement(writer, "ImportFileName", names.attributeImportFileName);
    writer.EndElement();
}

// Touches just these two members of the structure. If the element is there, both are replaced,
// even when only one name is stored.
void ReadAttributeFileNames(pugi::xml_node environment, stTraceFileNames &names)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "AttributeFileNames");
    if (!element)
        return;
    names.attributeExportFileName = GetXmlChildText(element, "ExportFileName", 0);
    names.attributeImportFileName = GetXmlChildText(element, "ImportFileName", 0);
}

// "Separator" reads "." when missing, so it is always written: a separator of 0 survives.
void WriteIDTable(CXmlTextWriter &writer, const stIDTableSettings &settings)
{
    writer.StartElement("IDTable");
    SetIntAttribute(writer, "No", settings.No, true);
    SetIntAttribute(writer, "HalfFlag", settings.HalfFlag, true);
    SetIntAttribute(writer, "Unit", settings.Unit, true);
    SetIntAttribute(writer, "Separator", settings.Separator, false);
    SetIntAttribute(writer, "AddSeparatorEndOfId", settings.AddSeparatorEndOfId, true);
    writer.EndElement();
}

// Takes the "IDTable" element itself and does no search, unlike the other readers here. A null
// element leaves the settings as they were.
void ReadIDTable(pugi::xml_node element, stIDTableSettings &settings)
{
    if (!element)
        return;
    // Uses one name for both the attribute and its range entry, so the two cannot drift apart.
    const auto ranged = [element](const char *name) {
        return GetRangedXmlAttribute(element, FindValueRange("IDTable", name));
    };
    // The narrowing casts check nothing and rely on the range entries: for an 8-bit member such as
    // No or Unit, 256 would wrap to 0.
    settings.No = uint8_t(ranged("No"));
    settings.HalfFlag = int32_t(ranged("HalfFlag"));
    settings.Unit = uint8_t(ranged("Unit"));
    // The separator is stored as its character code, so "." stands in the file as 46.
    settings.Separator = char16_t(ranged("Separator"));
    settings.AddSeparatorEndOfId = int32_t(ranged("AddSeparatorEndOfId"));
}

// The "Item" functions give all elements one signature, so the item table can call them alike.
// They hold no logic of their own beyond choosing the data.
void WriteZup2RtfSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteZup2RtfSettings(writer, serializer.Data().rtfExport);
}

void ReadZup2RtfSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadZup2RtfSettings(elements.environment, serializer.Data().rtfExport);
}

void WriteExportExplanationsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteExportExplanations(writer, serializer.Data().exportExplanations);
}

void ReadExportExplanationsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadExportExplanations(elements.environment, serializer.Data().exportExplanations);
}

void WriteAttributeFileNamesItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteAttributeFileNames(writer, serializer.Data().fileNames);
}

// Passes the whole fileNames structure, of which the reader changes only the two attribute file
// names.
void ReadAttributeFileNamesItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadAttributeFileNames(elements.environment, serializer.Data().fileNames);
}

void WriteIDTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteIDTable(writer, serializer.Data().idTable);
}

// Uses elements.idTable rather than elements.environment, because this element stands beside the
// environment and a search below it would not find it.
void ReadIDTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadIDTable(elements.idTable, serializer.Data().idTable);
}
