/*
 * Moves the plain settings between stEnvironmentSettings and the "Environment" element, driven by
 * two tables that pair a key name with a member pointer. Writing takes two passes: the attribute
 * pass has to run while the start tag is open, and the element pass follows it. Each pass walks
 * kKeys and skips the forms that belong to the other one. Reading walks the same tables, takes
 * ranges and missing values for numbers from the range table, and finds child elements through one
 * shared lookup. A new key therefore needs a table row, and beyond that either a range entry or a
 * place in the lookup's name list.
 */
#include "docfile/settings/EnvironmentKeys.h"

#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/stEnvironmentSettings.h"

#include <variant>

namespace {

using Settings = stEnvironmentSettings;
using Diagram = stStructureDiagramSettings;

// The form decides which of the two writing passes handles a key and how ReadKey takes it back. It
// has to agree with the member type in the same row: the two element forms need a QString member,
// the other three an integer member.
enum class Form {
    Attribute,         // integer attribute, always written
    // A 0 that was left out reads back as the key's missing value from the range table, so a 0
    // survives a save and a load only where that value is 0 too.
    AttributeSkipZero, // integer attribute, left out when 0
    // Any positive number the range lets through becomes 1 on reading, so 5 turns into 1, while 0
    // and negative values become 0.
    Flag,              // 0 or 1, always written; on when the value read is above 0
    TextElement,       // child element holding the text
    NestedFileName,    // child element holding a "FileName" element with the text
};

using Field = std::variant<uint8_t Settings::*, int32_t Settings::*, uint32_t Settings::*,
                           int64_t Settings::*, QString Settings::*>;

// A number key's range, and the value it reads as when missing, are its entry in the range
// table under its name.
struct Key
{
    // Serves as the attribute or element name in the file and as the key of the range or element
    // lookup, so changing it also changes which stored files can be read.
    const char *name;
    Form form;
    // The variant lets members of different types share one table. A text form paired with an
    // integer member makes std::get throw std::bad_variant_access. An integer form paired with a
    // QString member would write 0 and store nothing on reading.
    Field field;
    // Looked at only when ReadEnvironmentKeys runs with fullRead false; a full read takes the key
    // whatever this says.
    bool imported; // taken over from another document's settings
};

// Kept apart from Key because these members belong to the nested structureDiagram value. There is
// no form here: the member type alone tells a flag (uint8_t) from a number (int32_t).
struct DiagramKey
{
    const char *name; // also the name of its entry in the range table
    std::variant<int32_t Diagram::*, uint8_t Diagram::*> field;
};

// The order is the order of the attributes in the file, ahead of those from kKeys. Each of these
// is written even when 0. Declaring a member as uint8_t makes its key a flag on reading, so a
// byte-wide number does not fit in this table.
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
    {"ImportEnvironmentalSettings", Form::NestedFileName, &Settings::ImportEnvironmentalSettings, false},
    {"ImportMemberNamesAndStateNames", Form::NestedFileName, &Settings::ImportMemberNamesAndStateNames,
     false},
    {"ExportMemberNamesAndStateNames", Form::NestedFileName, &Settings::ExportMemberNamesAndStateNames,
     false},
    {"ShowDefinitionsInExportMemberNamesAndStateNames", Form::Flag,
     &Settings::ShowDefinitionsInExportMemberNamesAndStateNames, true},
    {"InspectionResultFileName", Form::NestedFileName, &Settings::InspectionResultFileName, false},
    {"ExportOutlineOrderdIndex", Form::NestedFileName, &Settings::ExportOutlineOrderdIndex, false},
    {"OutputSourceCodeFileName", Form::TextElement, &Settings::OutputSourceCodeFileName, false},
    {"OutputSourceCodeFormat", Form::TextElement, &Settings::OutputSourceCodeFormat, true},
    {"OutlineCustomizeStr", Form::TextElement, &Settings::OutlineCustomizeStr, true},
    {"OutlineDelimiterStr", Form::TextElement, &Settings::OutlineDelimiterStr, true},
    {"EnableDuplicateFunctionName", Form::Flag, &Settings::EnableDuplicateFunctionName, true},
    {"OutlineCustomize", Form::Flag, &Settings::OutlineCustomize, true},
    {"OutlineShortDisplay", Form::Flag, &Settings::OutlineShortDisplay, true},
    {"OpenTabWhenCreateFunction", Form::Flag, &Settings::OpenTabWhenCreateFunction, true},
    {"DistinguishPrimaryOutlineNumber", Form::Flag, &Settings::DistinguishPrimaryOutlineNumber, true},
    {"ShowOutlineNumberInOutlineNumberOrderdIndex", Form::Flag,
     &Settings::ShowOutlineNumberInOutlineNumberOrderdIndex, true},
    {"ShowOutlineNumberInFnStatement", Form::Flag, &Settings::ShowOutlineNumberInFnStatement, true},
    {"ShowOutlineNumberInTabTitle", Form::Flag, &Settings::ShowOutlineNumberInTabTitle, true},
    {"ShowPrefixInOutlineNumberOrderdIndex", Form::Flag, &Settings::ShowPrefixInOutlineNumberOrderdIndex,
     true},
    {"ShowPostfixInOutlineNumberOrderdIndex", Form::Flag, &Settings::ShowPostfixInOutlineNumberOrderdIndex,
     true},
    {"UnNecessaryReasoningDefault", Form::Flag, &Settings::UnNecessaryReasoningDefault, true},
    {"EnableDuplicateSiblings", Form::Flag, &Settings::EnableDuplicateSiblings, true},
    {"EnableSamenameCommon", Form::Flag, &Settings::EnableSamenameCommon, true},
    {"EnableSamenameCommonAuto", Form::Flag, &Settings::EnableSamenameCommonAuto, true},
    {"EnableSamenameSeparateAuto", Form::Flag, &Settings::EnableSamenameSeparateAuto, true},
    {"InheritRequirementsDown", Form::Flag, &Settings::InheritRequirementsDown, true},
    {"InheritRequirementsUp", Form::Flag, &Settings::InheritRequirementsUp, true},
    {"MaxFunctionNest", Form::Attribute, &Settings::MaxFunctionNest, true},
    {"SynchronizeFn", Form::Attribute, &Settings::SynchronizeFn, true},
    {"IndexMenuLevel", Form::Attribute, &Settings::IndexMenuLevel, true},
    {"Zoom", Form::Attribute, &Settings::Zoom, true},
    {"ToolboxColumnNum", Form::Attribute, &Settings::ToolboxColumnNum, true},
    {"DecisionTableAntecedentOrder", Form::Attribute, &Settings::DecisionTableAntecedentOrder, true},
    {"DecisionTableConsequentOrder", Form::Attribute, &Settings::DecisionTableConsequentOrder, true},
    {"DecisionTableOutputTraceabilityRows", Form::Flag, &Settings::DecisionTableOutputTraceabilityRows, true},
    {"DecisionTableOutputProcedingConclusionalAssumptionRows", Form::Flag,
     &Settings::DecisionTableOutputProcedingConclusionalAssumptionRows, true},
    {"DecisionFilenameContinue", Form::Flag, &Settings::DecisionFilenameContinue, true},
    {"DecisionFilename", Form::TextElement, &Settings::DecisionFilename, true},
    {"MemberNamesAndStateNamesDefinitionExportFileName", Form::TextElement,
     &Settings::MemberNamesAndStateNamesDefinitionExportFileName, false},
    {"ExportSentenceElement", Form::TextElement, &Settings::ExportSentenceElement, false},
    {"SizeOfChoiceForRegisteredNames", Form::Attribute, &Settings::SizeOfChoiceForRegisteredNames, true},
    {"SizeOfChoiceForNotRegisteredNames", Form::Attribute, &Settings::SizeOfChoiceForNotRegisteredNames,
     true},
    {"ShowChoiceButtons", Form::Flag, &Settings::ShowChoiceButtons, true},
    {"FuzzwordExportFileName", Form::TextElement, &Settings::FuzzwordExportFileName, false},
    {"IntellgenceExportFilename", Form::TextElement, &Settings::IntellgenceExportFilename, false},
    {"NaturalLanguageAnalysisPreprocessTemplate", Form::TextElement,
     &Settings::NaturalLanguageAnalysisPreprocessTemplate, true},
    {"NaturalLanguageAnalysisReportPatterns", Form::Flag, &Settings::NaturalLanguageAnalysisReportPatterns,
     true},
    {"NaturalLanguageAnalysisStateNameFiller", Form::TextElement,
     &Settings::NaturalLanguageAnalysisStateNameFiller, true},
    {"JamaHostName", Form::TextElement, &Settings::JamaHostName, true},
    {"JamaProjectId", Form::TextElement, &Settings::JamaProjectId, true},
    {"JamaItemId", Form::TextElement, &Settings::JamaItemId, true},
    {"LazyFontValid", Form::Flag, &Settings::LazyFontValid, true},
    {"LazyFontName", Form::TextElement, &Settings::LazyFontName, true},
    {"LazyFontSize", Form::AttributeSkipZero, &Settings::LazyFontSize, true},
    {"LazyFontColorNumber", Form::AttributeSkipZero, &Settings::LazyFontColorNumber, true},
    {"LazyFontBold", Form::AttributeSkipZero, &Settings::LazyFontBold, true},
    {"LazyFontItalic", Form::AttributeSkipZero, &Settings::LazyFontItalic, true},
    {"LazyFontUnderLine", Form::AttributeSkipZero, &Settings::LazyFontUnderLine, true},
    {"LazyFontStrike", Form::AttributeSkipZero, &Settings::LazyFontStrike, true},
};

// Widens the member to int64_t, which holds each value of the four integer types, so neither sign
// nor size is lost before the attribute is written.
int64_t IntegerValue(const Settings &settings, const Field &field)
{
    return std::visit(
        [&settings](auto member) -> int64_t {
            // std::visit compiles the lambda for each alternative, QString included, so the text
            // case needs a branch that compiles even though the callers pass number keys only. The
            // stated return type gives all alternatives the same result type, which std::visit
            // demands.
            if constexpr (std::is_same_v<decltype(member), QString Settings::*>)
                return 0;
            else
                return int64_t(settings.*member);
        },
        field);
}

// Returns a reference into the settings, so it is valid only as long as they are. The field must
// hold a QString member; std::get throws for any other.
const QString &TextValue(const Settings &settings, const Field &field)
{
    return settings.*std::get<QString Settings::*>(field);
}

// Called for each row of kKeys. Rows with an element form fall through without output and are left
// to WriteKeyElement.
void WriteKeyAttribute(CXmlTextWriter &writer, const Settings &settings, const Key &key)
{
    if (key.form == Form::Attribute || key.form == Form::Flag)
        SetIntAttribute(writer, key.name, IntegerValue(settings, key.field), false);
    else if (key.form == Form::AttributeSkipZero)
        SetIntAttribute(writer, key.name, IntegerValue(settings, key.field), true);
}

// The counterpart of WriteKeyAttribute: it passes over the attribute forms, so between the two
// passes each key is handled exactly once.
void WriteKeyElement(CXmlTextWriter &writer, const Settings &settings, const Key &key)
{
    if (key.form == Form::TextElement) {
        AppendTextElement(writer, key.name, TextValue(settings, key.field));
    } else if (key.form == Form::NestedFileName) {
        // The outer element is started whatever the text is. ReadKey depends on this: an element
        // that is present replaces the stored name even with an empty one, while an absent element
        // would leave the old name standing.
        writer.StartElement(key.name);
        AppendTextElement(writer, "FileName", TextValue(settings, key.field));
        writer.EndElement();
    }
}

// Each number key needs an entry under "Environment" in the range table, which supplies both the
// limits and the missing value. The reduction to 0 or 1 comes after the range is applied, so a
// flag's missing value passes through it as well.
int64_t ReadInteger(pugi::xml_node environment, const Key &key)
{
    const int64_t value = GetRangedXmlAttribute(environment, FindValueRange("Environment", key.name));
    return key.form == Form::Flag ? (value > 0 ? 1 : 0) : value;
}

// The reverse of IntegerValue, with the same compile-time branch to keep the QString alternative
// out of the assignment.
void StoreInteger(Settings &settings, const Field &field, int64_t value)
{
    std::visit(
        [&settings, value](auto member) {
            using Member = std::remove_reference_t<decltype(settings.*member)>;
            // The cast narrows without a check, so the key's range has to fit the member: 256
            // stored in a uint8_t would become 0.
            if constexpr (!std::is_same_v<Member, QString>)
                settings.*member = Member(value);
        },
        field);
}

// The number forms read from the environment's attributes, and the two element forms ask the
// lookup, which must have been built with the key's name.
void ReadKey(pugi::xml_node environment, const CXmlDescendants &lookup, Settings &settings, const Key &key)
{
    switch (key.form) {
    case Form::Attribute:
    case Form::AttributeSkipZero:
    case Form::Flag:
        StoreInteger(settings, key.field, ReadInteger(environment, key));
        return;
    case Form::TextElement:
        // Assigned without testing whether the element exists, so the previous text never survives
        // this line. That differs from the nested form below, which keeps the value when its
        // element is missing.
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

// Writes the diagram values first and then the attribute forms of kKeys. No child element may be
// started in between, since attributes can only go into a start tag that is still open.
void WriteEnvironmentKeyAttributes(CXmlTextWriter &writer, const stEnvironmentSettings &settings)
{
    for (const DiagramKey &key : kDiagramKeys) {
        // The visit picks the member by its type, and both types widen to the integer that
        // SetIntAttribute takes. The final false keeps zeros in the file.
        std::visit(
            [&](auto member) { SetIntAttribute(writer, key.name, settings.structureDiagram.*member, false); },
            key.field);
    }
    for (const Key &key : kKeys)
        WriteKeyAttribute(writer, settings, key);
}

// Walks the same table a second time, so the child elements appear in kKeys order without the
// attribute keys that stand between them.
void WriteEnvironmentKeyElements(CXmlTextWriter &writer, const stEnvironmentSettings &settings)
{
    for (const Key &key : kKeys)
        WriteKeyElement(writer, settings, key);
}

// The diagram values are read in both modes, because DiagramKey has no imported mark; fullRead
// restricts only the keys from kKeys.
void ReadEnvironmentKeys(pugi::xml_node environment, stEnvironmentSettings &settings, bool fullRead)
{
    // Without an environment element nothing is touched, not even to set the missing values, so
    // the settings keep what they held before the call.
    if (!environment)
        return;
    for (const DiagramKey &key : kDiagramKeys) {
        // Read as int32_t for both member types; the visit below then either reduces the number to
        // a flag or stores it as it is.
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
    // Has to name each key of kKeys that has the TextElement or NestedFileName form, because
    // ReadKey fetches those by name from here. It is built once, before the loop, and shared by
    // all keys. Attribute and flag keys do not belong in it.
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
        // A skipped key keeps its current value. When another document's settings are taken over,
        // for example, "OutputSourceCodeFileName" stays as it is while "OutputSourceCodeFormat" is
        // replaced.
        if (fullRead || key.imported)
            ReadKey(environment, lookup, settings, key);
    }
}
