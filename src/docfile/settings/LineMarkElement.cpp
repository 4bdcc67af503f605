/*
 * Writes the line-mark names and their display values as one TivraTable element and reads them
 * back into the document data. The writer emits four runs of children, and the reader matches each
 * run to its array by position, so the order within a run is the sole link between an element and
 * its slot. Both item functions work on the tivraNames of the serializer's document data, and
 * reading changes it in place, slot by slot.
 */
#include "docfile/settings/LineMarkElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"

#include <algorithm>

namespace {

// A group or attribute name is one line, as the settings dialog keeps it.
QString ReadTivraName(pugi::xml_node element)
{
    return CutText(CleanSingleLine(GetXmlNodeText(element)), stTivraNames::kNameLength);
}

// The elements of one list that a reader takes: at most the slots there are.
size_t SlotsToRead(const std::vector<pugi::xml_node> &elements, int slots)
{
    // The result bounds the loops that index fixed arrays: with sixteen slots, 20 elements give
    // 16, and 5 elements give 5, which leaves slots 5 to 15 with what they held.
    return std::min(elements.size(), size_t(slots));
}

uint8_t TivraAttributeValue(pugi::xml_node attribute, const char *name)
{
    // The range is looked up by the path of the element plus the attribute name. The current slot
    // value is not passed in, so an element without the attribute does not keep the old number.
    return uint8_t(GetRangedXmlAttribute(attribute, FindValueRange("TivraTable/Attribute", name)));
}

} // namespace

void WriteTivraTable(CXmlTextWriter &writer, const stTivraNames &names)
{
    writer.StartElement("TivraTable");
    for (const QString &name : names.GroupName)
        AppendTextElement(writer, "GroupName", name);
    for (const stTivraAttribute &attribute : names.attributes) {
        writer.StartElement("Attribute");
        SetIntAttribute(writer, "ColorNo", attribute.ColorNo, true);
        SetIntAttribute(writer, "Shape", attribute.Shape, true);
        SetIntAttribute(writer, "GroupNo", attribute.GroupNo, true);
        writer.Text(attribute.Attribute);
        writer.EndElement();
    }
    // An empty name still takes its place in the run: were group 2 left out, the name of group 3
    // would be read into slot 2.
    for (const QString &name : names.GroupNameE)
        AppendTextElement(writer, "GroupNameE", name);
    for (const stTivraAttribute &attribute : names.attributes)
        AppendTextElement(writer, "AttributeE", attribute.AttributeE);
    writer.EndElement();
}

void ReadTivraTable(pugi::xml_node environment, stTivraNames &names)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "TivraTable");
    if (!element)
        return;
    const CXmlDescendants lookup(element, {"GroupName", "Attribute", "GroupNameE", "AttributeE"});

    const std::vector<pugi::xml_node> &groups = lookup.All("GroupName");
    for (size_t i = 0; i < SlotsToRead(groups, stTivraNames::kGroupCount); ++i)
        names.GroupName[i] = ReadTivraName(groups[i]);

    const std::vector<pugi::xml_node> &attributes = lookup.All("Attribute");
    for (size_t i = 0; i < SlotsToRead(attributes, stTivraNames::kAttributeCount); ++i) {
        stTivraAttribute &attribute = names.attributes[i];
        attribute.Attribute = ReadTivraName(attributes[i]);
        attribute.ColorNo = TivraAttributeValue(attributes[i], "ColorNo");
        attribute.Shape = TivraAttributeValue(attributes[i], "Shape");
        attribute.GroupNo = TivraAttributeValue(attributes[i], "GroupNo");
    }

    const std::vector<pugi::xml_node> &englishGroups = lookup.All("GroupNameE");
    for (size_t i = 0; i < SlotsToRead(englishGroups, stTivraNames::kGroupCount); ++i)
        names.GroupNameE[i] = ReadTivraName(englishGroups[i]);

    // The English name joins the entry filled above through the shared index alone, so it is set
    // even where the file held fewer Attribute elements.
    const std::vector<pugi::xml_node> &englishAttributes = lookup.All("AttributeE");
    for (size_t i = 0; i < SlotsToRead(englishAttributes, stTivraNames::kAttributeCount); ++i)
        names.attributes[i].AttributeE = ReadTivraName(englishAttributes[i]);
}

void WriteTivraTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteTivraTable(writer, serializer.Data().tivraNames);
}

void ReadTivraTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadTivraTable(elements.environment, serializer.Data().tivraNames);
}
