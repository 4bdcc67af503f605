/*
 * Carries the analyses' settings between the document data and their XML elements, in pairs of a
 * writer and a reader that must agree on tag and attribute names. The item functions give these
 * pairs one common signature and choose the record each works on. Readers look for their element
 * below the environment and pass numbers through the range rule found for that tag and attribute.
 */
#include "docfile/settings/AnalysisSettingsElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {
// Shared by the writing and the reading item, so that the two cannot drift apart; the tag also
// selects the range rules.
constexpr const char *kSimilar = "Similar";
constexpr const char *kSimilarGlobal = "SimilarGlobal";
} // namespace

void WriteSimilar(CXmlTextWriter &writer, const char *tag, const stSimilarNameSettings &settings)
{
    writer.StartElement(tag);
    SetIntAttribute(writer, "Agreement", settings.Agreement, true);
    SetIntAttribute(writer, "Complete", settings.Complete, true);
    SetIntAttribute(writer, "Length", settings.Length, true);
    SetIntAttribute(writer, "Scope", settings.Scope, true);
    SetIntAttribute(writer, "Show", settings.Show, true);
    writer.EndElement();
}

void ReadSimilar(pugi::xml_node environment, const char *tag, stSimilarNameSettings &settings)
{
    // Searches at any depth below the environment, so the element need not be a direct child.
    const pugi::xml_node element = FindFirstDescendant(environment, tag);
    if (!element)
        return;
    // The global record is kept by the same rules under its own name.
    const auto ranged = [element, tag](const char *name) {
        return int32_t(GetRangedXmlAttribute(element, FindValueRange(tag, name)));
    };
    // Once the element is found, all five fields are assigned, and none of the earlier values is
    // consulted as a fallback.
    settings.Agreement = ranged("Agreement");
    settings.Complete = ranged("Complete");
    settings.Length = ranged("Length");
    settings.Scope = ranged("Scope");
    settings.Show = ranged("Show");
}

void WriteDecisionTable(CXmlTextWriter &writer, const stTableMakerSettings &settings)
{
    writer.StartElement("DecisionTable");
    SetAttribute(writer, "FileName", settings.FileName, true);
    SetIntAttribute(writer, "OptionOptimize", settings.OptionOptimize, false);
    SetIntAttribute(writer, "OptionIfOnly", settings.OptionIfOnly, true);
    SetIntAttribute(writer, "OptionLayerOnly", settings.OptionLayerOnly, true);
    SetIntAttribute(writer, "OptionLayer", settings.OptionLayer, true);
    SetIntAttribute(writer, "Scope", settings.Scope, true);
    SetIntAttribute(writer, "Type", settings.Type, true);
    writer.EndElement();
}

void ReadDecisionTable(pugi::xml_node environment, stTableMakerSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "DecisionTable");
    if (!element)
        return;
    // The name is taken as text as it stands; only the numbers below go through a range rule.
    settings.FileName = GetXmlAttributeText(element, "FileName");
    const auto ranged = [element](const char *name) {
        return GetRangedXmlAttribute(element, FindValueRange("DecisionTable", name));
    };
    settings.OptionOptimize = int32_t(ranged("OptionOptimize"));
    settings.OptionIfOnly = int32_t(ranged("OptionIfOnly"));
    settings.OptionLayerOnly = int32_t(ranged("OptionLayerOnly"));
    settings.OptionLayer = ranged("OptionLayer");
    // Narrowed to eight bits after the range rule, so that rule must keep the value within 0 to
    // 255: 256 would turn into 0. Each cast here follows the type of its field, which matters when
    // a field or its range is widened.
    settings.Scope = uint8_t(ranged("Scope"));
    settings.Type = int32_t(ranged("Type"));
}

void WriteTestSpecification(CXmlTextWriter &writer, const stTableMakerSettings &settings)
{
    writer.StartElement("TestSpecification");
    // The name is a child element here, whereas "DecisionTable" keeps it in an attribute; the
    // reader below depends on that difference.
    AppendTextElement(writer, "FileName", settings.FileName);
    writer.EndElement();
}

void ReadTestSpecification(pugi::xml_node environment, stTableMakerSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "TestSpecification");
    // Only the name is replaced; the record's other fields keep what they held before the read.
    if (element)
        settings.FileName = GetXmlChildText(element, "FileName", 0);
}

void WriteSimilarItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    // The same constant and the same record must be used in the matching read item, or a saved
    // search would come back in the other record.
    WriteSimilar(writer, kSimilar, serializer.Data().similar);
}

void ReadSimilarItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadSimilar(elements.environment, kSimilar, serializer.Data().similar);
}

void WriteSimilarGlobalItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    // The global record has the same layout as the other one, so the tag alone tells them apart in
    // the file.
    WriteSimilar(writer, kSimilarGlobal, serializer.Data().similarGlobal);
}

void ReadSimilarGlobalItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadSimilar(elements.environment, kSimilarGlobal, serializer.Data().similarGlobal);
}

void WriteDecisionTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteDecisionTable(writer, serializer.Data().decisionTable);
}

void ReadDecisionTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadDecisionTable(elements.environment, serializer.Data().decisionTable);
}

void WriteTestSpecificationItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    // This record shares its type with the decision table's but is a separate one, so the two file
    // names do not overwrite each other.
    WriteTestSpecification(writer, serializer.Data().testSpecification);
}

void ReadTestSpecificationItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadTestSpecification(elements.environment, serializer.Data().testSpecification);
}
