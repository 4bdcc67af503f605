#include "docfile/settings/LineMarkElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

#include <algorithm>

namespace {

// The elements of one list that a reader takes: at most the slots there are.
size_t SlotsToRead(const std::vector<pugi::xml_node> &elements, int slots)
{
    return std::min(elements.size(), size_t(slots));
}

} // namespace

void WriteTivraTable(pugi::xml_node environment, const stTivraNames &names)
{
    pugi::xml_node element = AppendElement(environment, "TivraTable");
    for (const QString &name : names.GroupName)
        AppendTextElement(element, "GroupName", name);
    for (const stTivraAttribute &attribute : names.attributes) {
        pugi::xml_node child = AppendTextElement(element, "Attribute", attribute.Attribute);
        SetIntAttribute(child, "ColorNo", attribute.ColorNo, true);
        SetIntAttribute(child, "Shape", attribute.Shape, true);
        SetIntAttribute(child, "GroupNo", attribute.GroupNo, true);
    }
    for (const QString &name : names.GroupNameE)
        AppendTextElement(element, "GroupNameE", name);
    for (const stTivraAttribute &attribute : names.attributes)
        AppendTextElement(element, "AttributeE", attribute.AttributeE);
}

void ReadTivraTable(pugi::xml_node environment, stTivraNames &names)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "TivraTable");
    if (!element)
        return;
    const CXmlDescendants lookup(element, {"GroupName", "Attribute", "GroupNameE", "AttributeE"});

    const std::vector<pugi::xml_node> &groups = lookup.All("GroupName");
    for (size_t i = 0; i < SlotsToRead(groups, stTivraNames::kGroupCount); ++i)
        names.GroupName[i] = GetXmlNodeText(groups[i]);

    const std::vector<pugi::xml_node> &attributes = lookup.All("Attribute");
    for (size_t i = 0; i < SlotsToRead(attributes, stTivraNames::kAttributeCount); ++i) {
        stTivraAttribute &attribute = names.attributes[i];
        attribute.Attribute = GetXmlNodeText(attributes[i]);
        attribute.ColorNo = uint8_t(GetXmlIntAttribute(attributes[i], "ColorNo", 0));
        attribute.Shape = uint8_t(GetXmlIntAttribute(attributes[i], "Shape", 0));
        attribute.GroupNo = uint8_t(GetXmlIntAttribute(attributes[i], "GroupNo", 0));
    }

    const std::vector<pugi::xml_node> &englishGroups = lookup.All("GroupNameE");
    for (size_t i = 0; i < SlotsToRead(englishGroups, stTivraNames::kGroupCount); ++i)
        names.GroupNameE[i] = GetXmlNodeText(englishGroups[i]);

    const std::vector<pugi::xml_node> &englishAttributes = lookup.All("AttributeE");
    for (size_t i = 0; i < SlotsToRead(englishAttributes, stTivraNames::kAttributeCount); ++i)
        names.attributes[i].AttributeE = GetXmlNodeText(englishAttributes[i]);
}

void WriteTivraTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteTivraTable(environment, serializer.Data().tivraNames);
}

void ReadTivraTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadTivraTable(environment, serializer.Data().tivraNames);
}
