#include "docfile/settings/AnalysisSettingsElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {
constexpr const char *kSimilar = "Similar";
constexpr const char *kSimilarGlobal = "SimilarGlobal";
// Read when missing: files older than the option had redundancy left out.
constexpr int32_t kAbsentOptionOptimize = 1;
} // namespace

void WriteSimilar(pugi::xml_node environment, const char *tag, const stSimilarNameSettings &settings)
{
    pugi::xml_node element = AppendElement(environment, tag);
    SetIntAttribute(element, "Agreement", settings.Agreement, true);
    SetIntAttribute(element, "Complete", settings.Complete, true);
    SetIntAttribute(element, "Length", settings.Length, true);
    SetIntAttribute(element, "Scope", settings.Scope, true);
    SetIntAttribute(element, "Show", settings.Show, true);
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
}

void WriteDecisionTable(pugi::xml_node environment, const stTableMakerSettings &settings)
{
    pugi::xml_node element = AppendElement(environment, "DecisionTable");
    SetAttribute(element, "FileName", settings.FileName, true);
    SetIntAttribute(element, "OptionOptimize", settings.OptionOptimize, false);
    SetIntAttribute(element, "OptionIfOnly", settings.OptionIfOnly, true);
    SetIntAttribute(element, "OptionLayerOnly", settings.OptionLayerOnly, true);
    SetIntAttribute(element, "OptionLayer", settings.OptionLayer, true);
    SetIntAttribute(element, "Scope", settings.Scope, true);
    SetIntAttribute(element, "Type", settings.Type, true);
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

void WriteTestSpecification(pugi::xml_node environment, const stTableMakerSettings &settings)
{
    AppendTextElement(AppendElement(environment, "TestSpecification"), "FileName", settings.FileName);
}

void ReadTestSpecification(pugi::xml_node environment, stTableMakerSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "TestSpecification");
    if (element)
        settings.FileName = GetXmlChildText(element, "FileName", 0);
}

void WriteSimilarItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteSimilar(environment, kSimilar, serializer.Data().similar);
}

void ReadSimilarItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadSimilar(environment, kSimilar, serializer.Data().similar);
}

void WriteSimilarGlobalItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteSimilar(environment, kSimilarGlobal, serializer.Data().similarGlobal);
}

void ReadSimilarGlobalItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadSimilar(environment, kSimilarGlobal, serializer.Data().similarGlobal);
}

void WriteDecisionTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteDecisionTable(environment, serializer.Data().decisionTable);
}

void ReadDecisionTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadDecisionTable(environment, serializer.Data().decisionTable);
}

void WriteTestSpecificationItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteTestSpecification(environment, serializer.Data().testSpecification);
}

void ReadTestSpecificationItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadTestSpecification(environment, serializer.Data().testSpecification);
}
