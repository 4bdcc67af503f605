/*
 * Writes and reads two small settings elements of the environment, one for test tables and one for
 * version control. The item functions fetch the matching settings from the serializer's document
 * data and hand them to the plain functions, which do the XML work. Numbers equal to 0 are left
 * out on writing, and each number read back is taken through its range entry.
 */
#include "docfile/settings/VersionAndTestTableElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

void WriteTestTable(CXmlTextWriter &writer, const stTestTableSettings &settings)
{
    writer.StartElement("TestTable");
    // The true skips a zero, so a flag that is off leaves no attribute behind.
    SetIntAttribute(writer, "IsIdRow", settings.IsIdRow, true);
    SetIntAttribute(writer, "IsDoFirst", settings.IsDoFirst, true);
    // Unlike the flags, the folder is written even when it is empty, as an empty element.
    AppendTextElement(writer, "KnowledgeFolder", settings.KnowledgeFolder);
    writer.EndElement();
}

void ReadTestTable(pugi::xml_node environment, stTestTableSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "TestTable");
    if (!element)
        return;
    // From here on the old values are overwritten, also by the defaults of missing attributes.
    settings.IsIdRow = int32_t(GetRangedXmlAttribute(element, FindValueRange("TestTable", "IsIdRow")));
    settings.IsDoFirst = int32_t(GetRangedXmlAttribute(element, FindValueRange("TestTable", "IsDoFirst")));
    settings.KnowledgeFolder = GetXmlChildText(element, "KnowledgeFolder", 0);
}

void WriteVersionControlTable(CXmlTextWriter &writer, const stVersionControlSettings &settings)
{
    writer.StartElement("VersionControlTable");
    SetIntAttribute(writer, "IsAutoVersion", settings.IsAutoVersion, true);
    SetIntAttribute(writer, "IsUpdateMajor", settings.IsUpdateMajor, true);
    SetIntAttribute(writer, "IsUpdateMinor", settings.IsUpdateMinor, true);
    writer.EndElement();
}

void ReadVersionControlTable(pugi::xml_node environment, stVersionControlSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "VersionControlTable");
    if (!element)
        return;
    // The three attributes share one owner name in the range table. Narrowing to int32_t relies on
    // the range bounds fitting in 32 bits.
    const auto ranged = [element](const char *name) {
        return int32_t(GetRangedXmlAttribute(element, FindValueRange("VersionControlTable", name)));
    };
    settings.IsAutoVersion = ranged("IsAutoVersion");
    settings.IsUpdateMajor = ranged("IsUpdateMajor");
    settings.IsUpdateMinor = ranged("IsUpdateMinor");
}

void WriteTestTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteTestTable(writer, serializer.Data().testTable);
}

void ReadTestTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadTestTable(elements.environment, serializer.Data().testTable);
}

void WriteVersionControlTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteVersionControlTable(writer, serializer.Data().versionControl);
}

void ReadVersionControlTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadVersionControlTable(elements.environment, serializer.Data().versionControl);
}
