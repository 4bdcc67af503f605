#include "docfile/settings/EnvironmentKeys.h"

#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/Palette.h"
#include "model/stEnvironmentSettings.h"

#include <limits>
#include <variant>

namespace {

using Settings = stEnvironmentSettings;
using Diagram = stStructureDiagramSettings;

enum class Form {
    Attribute,         // integer attribute, always written
    AttributeSkipZero, // integer attribute, left out when 0
    Flag,              // 0 or 1, always written; on when the value read is above 0
    TextElement,       // child element holding the text
    NestedFileName,    // child element holding a "FileName" element with the text
    PaletteIndex,      // as AttributeSkipZero; an index outside the palette reads as none
};

using Field = std::variant<uint8_t Settings::*, int32_t Settings::*, uint32_t Settings::*,
                           int64_t Settings::*, QString Settings::*>;

struct Key
{
    const char *name;
    Form form;
    Field field;
    int32_t absent; // the value a missing integer key reads as
    bool imported;  // taken over from another document's settings
};

struct DiagramKey
{
    const char *name; // also the name of its entry in the range table
    std::variant<int32_t Diagram::*, uint8_t Diagram::*> field;
};

const DiagramKey kDiagramKeys[] = {
    {"StructureDiagramBoxWidth", &Diagram::StructureDiagramBoxWidth},
    {"StructureDiagramBoxHeight", &Diagram::StructureDiagramBoxHeight},
    {"StructureDiagramHorizontalSpace", &Diagram::StructureDiagramHorizontalSpace},
    {"StructureDiagramVerticalSpace", &Diagram::StructureDiagramVerticalSpace},
    {"StructureDiagramDefaultZoom", &Diagram::StructureDiagramDefaultZoom},
    {"StructureDiagramShowPrefix", &Diagram::StructureDiagramShowPrefix},
    {"StructureDiagramShowPostfix", &Diagram::StructureDiagramShowPostfix},
    {"StructureDiagramShowDepthIndicator", &Diagram::StructureDiagramShowDepthIndicator},
    {"StructureDiagramDepthIndicatorOrigin", &Diagram::StructureDiagramDepthIndicatorOrigin},
};

// In file order. "EnableSamenameSeparateAuto" is written even when 0: it reads
// as 1 when missing, so leaving it out would turn 0 into 1.
const Key kKeys[] = {
    {"ImportEnvironmentalSettings", Form::NestedFileName, &Settings::ImportEnvironmentalSettings, 0, false},
    {"ImportMemberNamesAndStateNames", Form::NestedFileName, &Settings::ImportMemberNamesAndStateNames, 0,
     false},
    {"ExportMemberNamesAndStateNames", Form::NestedFileName, &Settings::ExportMemberNamesAndStateNames, 0,
     false},
    {"ShowDefinitionsInExportMemberNamesAndStateNames", Form::Flag,
     &Settings::ShowDefinitionsInExportMemberNamesAndStateNames, 1, true},
    {"InspectionResultFileName", Form::NestedFileName, &Settings::InspectionResultFileName, 0, false},
    {"ExportOutlineOrderdIndex", Form::NestedFileName, &Settings::ExportOutlineOrderdIndex, 0, false},
    {"OutputSourceCodeFileName", Form::TextElement, &Settings::OutputSourceCodeFileName, 0, false},
    {"OutputSourceCodeFormat", Form::TextElement, &Settings::OutputSourceCodeFormat, 0, true},
    {"OutlineCustomizeStr", Form::TextElement, &Settings::OutlineCustomizeStr, 0, true},
    {"OutlineDelimiterStr", Form::TextElement, &Settings::OutlineDelimiterStr, 0, true},
    {"EnableDuplicateFunctionName", Form::Flag, &Settings::EnableDuplicateFunctionName, 1, true},
    {"OutlineCustomize", Form::Flag, &Settings::OutlineCustomize, 0, true},
    {"OutlineShortDisplay", Form::Flag, &Settings::OutlineShortDisplay, 0, true},
    {"OpenTabWhenCreateFunction", Form::Flag, &Settings::OpenTabWhenCreateFunction, 0, true},
    {"DistinguishPrimaryOutlineNumber", Form::Flag, &Settings::DistinguishPrimaryOutlineNumber, 0, true},
    {"ShowOutlineNumberInOutlineNumberOrderdIndex", Form::Flag,
     &Settings::ShowOutlineNumberInOutlineNumberOrderdIndex, 1, true},
    {"ShowOutlineNumberInFnStatement", Form::Flag, &Settings::ShowOutlineNumberInFnStatement, 1, true},
    {"ShowOutlineNumberInTabTitle", Form::Flag, &Settings::ShowOutlineNumberInTabTitle, 1, true},
    {"ShowPrefixInOutlineNumberOrderdIndex", Form::Flag, &Settings::ShowPrefixInOutlineNumberOrderdIndex, 1,
     true},
    {"ShowPostfixInOutlineNumberOrderdIndex", Form::Flag, &Settings::ShowPostfixInOutlineNumberOrderdIndex, 1,
     true},
    {"UnNecessaryReasoningDefault", Form::Flag, &Settings::UnNecessaryReasoningDefault, 0, true},
    {"EnableDuplicateSiblings", Form::Flag, &Settings::EnableDuplicateSiblings, 0, true},
    {"EnableSamenameCommon", Form::Flag, &Settings::EnableSamenameCommon, 1, true},
    {"EnableSamenameCommonAuto", Form::Flag, &Settings::EnableSamenameCommonAuto, 0, true},
    {"EnableSamenameSeparateAuto", Form::Flag, &Settings::EnableSamenameSeparateAuto, 1, true},
    {"InheritRequirementsDown", Form::Flag, &Settings::InheritRequirementsDown, 1, true},
    {"InheritRequirementsUp", Form::Flag, &Settings::InheritRequirementsUp, 1, true},
    {"MaxFunctionNest", Form::Attribute, &Settings::MaxFunctionNest, 12, true},
    {"SynchronizeFn", Form::Attribute, &Settings::SynchronizeFn, 1, true},
    {"IndexMenuLevel", Form::Attribute, &Settings::IndexMenuLevel, 0, true},
    {"Zoom", Form::Attribute, &Settings::Zoom, 128, true},
    {"ToolboxColumnNum", Form::Attribute, &Settings::ToolboxColumnNum, 0, true},
    {"DecisionTableAntecedentOrder", Form::Attribute, &Settings::DecisionTableAntecedentOrder, 0, true},
    {"DecisionTableConsequentOrder", Form::Attribute, &Settings::DecisionTableConsequentOrder, 0, true},
    {"DecisionTableOutputTraceabilityRows", Form::Flag, &Settings::DecisionTableOutputTraceabilityRows, 1,
     true},
    {"DecisionTableOutputProcedingConclusionalAssumptionRows", Form::Flag,
     &Settings::DecisionTableOutputProcedingConclusionalAssumptionRows, 0, true},
    {"DecisionFilenameContinue", Form::Flag, &Settings::DecisionFilenameContinue, 1, true},
    {"DecisionFilename", Form::TextElement, &Settings::DecisionFilename, 0, true},
    {"MemberNamesAndStateNamesDefinitionExportFileName", Form::TextElement,
     &Settings::MemberNamesAndStateNamesDefinitionExportFileName, 0, false},
    {"ExportSentenceElement", Form::TextElement, &Settings::ExportSentenceElement, 0, false},
    {"SizeOfChoiceForRegisteredNames", Form::Attribute, &Settings::SizeOfChoiceForRegisteredNames, 10, true},
    {"SizeOfChoiceForNotRegisteredNames", Form::Attribute, &Settings::SizeOfChoiceForNotRegisteredNames, 10,
     true},
    {"ShowChoiceButtons", Form::Flag, &Settings::ShowChoiceButtons, 0, true},
    {"FuzzwordExportFileName", Form::TextElement, &Settings::FuzzwordExportFileName, 0, false},
    {"IntellgenceExportFilename", Form::TextElement, &Settings::IntellgenceExportFilename, 0, false},
    {"NaturalLanguageAnalysisPreprocessTemplate", Form::TextElement,
     &Settings::NaturalLanguageAnalysisPreprocessTemplate, 0, true},
    {"NaturalLanguageAnalysisReportPatterns", Form::Flag, &Settings::NaturalLanguageAnalysisReportPatterns, 0,
     true},
    {"NaturalLanguageAnalysisStateNameFiller", Form::TextElement,
     &Settings::NaturalLanguageAnalysisStateNameFiller, 0, true},
    {"JamaHostName", Form::TextElement, &Settings::JamaHostName, 0, true},
    {"JamaProjectId", Form::TextElement, &Settings::JamaProjectId, 0, true},
    {"JamaItemId", Form::TextElement, &Settings::JamaItemId, 0, true},
    {"LazyFontValid", Form::Flag, &Settings::LazyFontValid, 0, true},
    {"LazyFontName", Form::TextElement, &Settings::LazyFontName, 0, true},
    {"LazyFontSize", Form::AttributeSkipZero, &Settings::LazyFontSize, 0, true},
    {"LazyFontColorNumber", Form::PaletteIndex, &Settings::LazyFontColorNumber, 0, true},
    {"LazyFontBold", Form::AttributeSkipZero, &Settings::LazyFontBold, 0, true},
    {"LazyFontItalic", Form::AttributeSkipZero, &Settings::LazyFontItalic, 0, true},
    {"LazyFontUnderLine", Form::AttributeSkipZero, &Settings::LazyFontUnderLine, 0, true},
    {"LazyFontStrike", Form::AttributeSkipZero, &Settings::LazyFontStrike, 0, true},
};

int64_t IntegerValue(const Settings &settings, const Field &field)
{
    return std::visit(
        [&settings](auto member) -> int64_t {
            if constexpr (std::is_same_v<decltype(member), QString Settings::*>)
                return 0;
            else
                return int64_t(settings.*member);
        },
        field);
}

const QString &TextValue(const Settings &settings, const Field &field)
{
    return settings.*std::get<QString Settings::*>(field);
}

void WriteKeyAttribute(CXmlTextWriter &writer, const Settings &settings, const Key &key)
{
    if (key.form == Form::Attribute || key.form == Form::Flag)
        SetIntAttribute(writer, key.name, IntegerValue(settings, key.field), false);
    else if (key.form == Form::AttributeSkipZero || key.form == Form::PaletteIndex)
        SetIntAttribute(writer, key.name, IntegerValue(settings, key.field), true);
}

void WriteKeyElement(CXmlTextWriter &writer, const Settings &settings, const Key &key)
{
    if (key.form == Form::TextElement) {
        AppendTextElement(writer, key.name, TextValue(settings, key.field));
    } else if (key.form == Form::NestedFileName) {
        writer.StartElement(key.name);
        AppendTextElement(writer, "FileName", TextValue(settings, key.field));
        writer.EndElement();
    }
}

// The 64-bit keys hold what the font dialog gave; they are read unsigned, as written.
int64_t ReadInteger(pugi::xml_node environment, const Key &key)
{
    if (key.form == Form::PaletteIndex)
        return BoundedPaletteIndex(int64_t(GetXmlUInt64Attribute(environment, key.name)));
    if (std::holds_alternative<int64_t Settings::*>(key.field))
        return int64_t(GetXmlUInt64Attribute(environment, key.name));
    const int32_t value = GetXmlIntAttribute(environment, key.name, key.absent);
    return key.form == Form::Flag ? (value > 0 ? 1 : 0) : value;
}

void StoreInteger(Settings &settings, const Field &field, int64_t value)
{
    std::visit(
        [&settings, value](auto member) {
            using Member = std::remove_reference_t<decltype(settings.*member)>;
            if constexpr (!std::is_same_v<Member, QString>)
                settings.*member = Member(value);
        },
        field);
}

void ReadKey(pugi::xml_node environment, const CXmlDescendants &lookup, Settings &settings, const Key &key)
{
    switch (key.form) {
    case Form::Attribute:
    case Form::AttributeSkipZero:
    case Form::Flag:
    case Form::PaletteIndex:
        StoreInteger(settings, key.field, ReadInteger(environment, key));
        return;
    case Form::TextElement:
        settings.*std::get<QString Settings::*>(key.field) = GetXmlNodeText(lookup.First(key.name));
        return;
    case Form::NestedFileName:
        // A missing key keeps the value; a key without its file name empties it.
        if (const pugi::xml_node element = lookup.First(key.name))
            settings.*std::get<QString Settings::*>(key.field) = GetXmlChildText(element, "FileName", 0);
        return;
    }
}

} // namespace

void WriteEnvironmentKeyAttributes(CXmlTextWriter &writer, const stEnvironmentSettings &settings)
{
    for (const DiagramKey &key : kDiagramKeys) {
        std::visit(
            [&](auto member) { SetIntAttribute(writer, key.name, settings.structureDiagram.*member, false); },
            key.field);
    }
    for (const Key &key : kKeys)
        WriteKeyAttribute(writer, settings, key);
}

void WriteEnvironmentKeyElements(CXmlTextWriter &writer, const stEnvironmentSettings &settings)
{
    for (const Key &key : kKeys)
        WriteKeyElement(writer, settings, key);
}

void ReadEnvironmentKeys(pugi::xml_node environment, stEnvironmentSettings &settings, bool fullRead)
{
    if (!environment)
        return;
    for (const DiagramKey &key : kDiagramKeys) {
        const auto value =
            int32_t(GetRangedXmlAttribute(environment, FindValueRange("Environment", key.name)));
        std::visit(
            [&](auto member) {
                using Member = std::remove_reference_t<decltype(settings.structureDiagram.*member)>;
                // The byte-wide keys are the diagram's flags: on when the value read is above 0.
                if constexpr (std::is_same_v<Member, uint8_t>)
                    settings.structureDiagram.*member = value > 0 ? 1 : 0;
                else
                    settings.structureDiagram.*member = Member(value);
            },
            key.field);
    }
    const CXmlDescendants lookup(environment, {"ImportEnvironmentalSettings",
                                               "ImportMemberNamesAndStateNames",
                                               "ExportMemberNamesAndStateNames",
                                               "InspectionResultFileName",
                                               "ExportOutlineOrderdIndex",
                                               "OutputSourceCodeFileName",
                                               "OutputSourceCodeFormat",
                                               "OutlineCustomizeStr",
                                               "OutlineDelimiterStr",
                                               "DecisionFilename",
                                               "MemberNamesAndStateNamesDefinitionExportFileName",
                                               "ExportSentenceElement",
                                               "FuzzwordExportFileName",
                                               "IntellgenceExportFilename",
                                               "NaturalLanguageAnalysisPreprocessTemplate",
                                               "NaturalLanguageAnalysisStateNameFiller",
                                               "JamaHostName",
                                               "JamaProjectId",
                                               "JamaItemId",
                                               "LazyFontName"});
    for (const Key &key : kKeys) {
        if (fullRead || key.imported)
            ReadKey(environment, lookup, settings, key);
    }
}
