#include "docfile/settings/VersionAndTestTableElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

void WriteTestTable(pugi::xml_node environment, const stTestTableSettings &settings)
{
    pugi::xml_node element = AppendElement(environment, "TestTable");
    SetIntAttribute(element, "IsIdRow", settings.IsIdRow, true);
    SetIntAttribute(element, "IsDoFirst", settings.IsDoFirst, true);
    AppendTextElement(element, "KnowledgeFolder", settings.KnowledgeFolder);
}

void ReadTestTable(pugi::xml_node environment, stTestTableSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "TestTable");
    if (!element)
        return;
    settings.IsIdRow = GetXmlIntAttribute(element, "IsIdRow", 0);
    settings.IsDoFirst = GetXmlIntAttribute(element, "IsDoFirst", 0);
    settings.KnowledgeFolder = GetXmlChildText(element, "KnowledgeFolder", 0);
}

void WriteVersionControlTable(pugi::xml_node environment, const stVersionControlSettings &settings)
{
    pugi::xml_node element = AppendElement(environment, "VersionControlTable");
    SetIntAttribute(element, "IsAutoVersion", settings.IsAutoVersion, true);
    SetIntAttribute(element, "IsUpdateMajor", settings.IsUpdateMajor, true);
    SetIntAttribute(element, "IsUpdateMinor", settings.IsUpdateMinor, true);
}

void ReadVersionControlTable(pugi::xml_node environment, stVersionControlSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "VersionControlTable");
    if (!element)
        return;
    settings.IsAutoVersion = GetXmlIntAttribute(element, "IsAutoVersion", 0);
    settings.IsUpdateMajor = GetXmlIntAttribute(element, "IsUpdateMajor", 0);
    settings.IsUpdateMinor = GetXmlIntAttribute(element, "IsUpdateMinor", 0);
}

void WriteTestTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteTestTable(environment, serializer.Data().testTable);
}

void ReadTestTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadTestTable(environment, serializer.Data().testTable);
}

void WriteVersionControlTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteVersionControlTable(environment, serializer.Data().versionControl);
}

void ReadVersionControlTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadVersionControlTable(environment, serializer.Data().versionControl);
}
