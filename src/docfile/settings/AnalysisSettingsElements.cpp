#include "docfile/settings/AnalysisSettingsElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {
constexpr const char *kSimilar = "Similar";
constexpr const char *kSimilarGlobal = "SimilarGlobal";
// Read when missing: files older than the option had redundancy left out.
constexpr int32_t kAbsentOptionOptimize = 1;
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
    const pugi::xml_node element = FindFirstDescendant(environment, tag);
    if (!element)
        return;
    settings.Agreement = GetXmlIntAttribute(element, "Agreement", 0);
    settings.Complete = GetXmlIntAttribute(element, "Complete", 0);
    settings.Length = GetXmlIntAttribute(element, "Length", 0);
    settings.Scope = GetXmlIntAttribute(element, "Scope", 0);
    settings.Show = GetXmlIntAttribute(element, "Show", 0);
    settings.TakeDefaultsOutOfRange();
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
    settings.FileName = GetXmlAttributeText(element, "FileName");
    settings.OptionOptimize = GetXmlIntAttribute(element, "OptionOptimize", kAbsentOptionOptimize);
    settings.OptionIfOnly = GetXmlIntAttribute(element, "OptionIfOnly", 0);
    settings.OptionLayerOnly = GetXmlIntAttribute(element, "OptionLayerOnly", 0);
    settings.OptionLayer = GetXmlIntAttribute(element, "OptionLayer", 0);
    settings.Scope = uint8_t(GetXmlIntAttribute(element, "Scope", 0));
    settings.Type = GetXmlIntAttribute(element, "Type", 0);
}

void WriteTestSpecification(CXmlTextWriter &writer, const stTableMakerSettings &settings)
{
    writer.StartElement("TestSpecification");
    AppendTextElement(writer, "FileName", settings.FileName);
    writer.EndElement();
}

void ReadTestSpecification(pugi::xml_node environment, stTableMakerSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "TestSpecification");
    if (element)
        settings.FileName = GetXmlChildText(element, "FileName", 0);
}

void WriteSimilarItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteSimilar(writer, kSimilar, serializer.Data().similar);
}

void ReadSimilarItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadSimilar(elements.environment, kSimilar, serializer.Data().similar);
}

void WriteSimilarGlobalItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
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
    WriteTestSpecification(writer, serializer.Data().testSpecification);
}

void ReadTestSpecificationItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadTestSpecification(elements.environment, serializer.Data().testSpecification);
}
