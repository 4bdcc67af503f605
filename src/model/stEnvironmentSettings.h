#pragma once

#include <QString>

#include <cstdint>

// Display settings of the structure diagram, kept with the environment keys.
struct stStructureDiagramSettings
{
    // What the structure-diagram page offers for the box sizes and spaces, and for the
    // depth indicator's origin.
    static constexpr int32_t kMinLength = 10;
    static constexpr int32_t kMaxLength = 1000;
    static constexpr int32_t kMaxOrigin = 32767;

    int32_t StructureDiagramBoxWidth = 160;
    int32_t StructureDiagramBoxHeight = 43;
    int32_t StructureDiagramHorizontalSpace = 20;
    int32_t StructureDiagramVerticalSpace = 20;
    int32_t StructureDiagramDefaultZoom = 100;
    uint8_t StructureDiagramShowPrefix = 1;
    uint8_t StructureDiagramShowPostfix = 1;
    uint8_t StructureDiagramShowDepthIndicator = 1;
    int32_t StructureDiagramDepthIndicatorOrigin = 0;
};

// The document's plain per-document values that need no element of their own:
// switches of the settings pages, small numbers, remembered file names and the
// last values of several dialogs. The initial values are the reset values.
struct stEnvironmentSettings
{
    static constexpr int kOutlineDelimiterCount = 15;

    stEnvironmentSettings();
    void ResetToDefaults();

    QString ImportEnvironmentalSettings;
    QString ImportMemberNamesAndStateNames;
    QString ExportMemberNamesAndStateNames;
    uint8_t ShowDefinitionsInExportMemberNamesAndStateNames = 1;
    QString ExportOutlineOrderdIndex;
    QString InspectionResultFileName;

    uint8_t EnableDuplicateFunctionName = 1;
    uint8_t OpenTabWhenCreateFunction = 1;

    QString OutlineCustomizeStr;
    QString OutlineDelimiterStr;

    uint8_t OutlineCustomize = 0;
    uint8_t OutlineShortDisplay = 0;
    uint8_t DistinguishPrimaryOutlineNumber = 1;
    uint8_t ShowOutlineNumberInOutlineNumberOrderdIndex = 1;
    uint8_t ShowOutlineNumberInFnStatement = 1;
    uint8_t ShowOutlineNumberInTabTitle = 1;
    uint8_t ShowPrefixInOutlineNumberOrderdIndex = 1;
    uint8_t ShowPostfixInOutlineNumberOrderdIndex = 1;
    uint8_t UnNecessaryReasoningDefault = 1;
    uint8_t EnableDuplicateSiblings = 1;
    uint8_t EnableSamenameCommon = 1;
    uint8_t EnableSamenameCommonAuto = 0;
    uint8_t EnableSamenameSeparateAuto = 1;

    int32_t MaxFunctionNest = 12;
    int32_t SynchronizeFn = 1;
    uint32_t IndexMenuLevel = 0;
    int32_t Zoom = 128;
    int32_t ToolboxColumnNum = 0;

    stStructureDiagramSettings structureDiagram;

    QString OutputSourceCodeFileName;
    QString OutputSourceCodeFormat;

    uint8_t InheritRequirementsDown = 1;
    uint8_t InheritRequirementsUp = 0;
    int32_t DecisionTableAntecedentOrder = 0;
    int32_t DecisionTableConsequentOrder = 0;
    uint8_t DecisionTableOutputTraceabilityRows = 0;
    uint8_t DecisionTableOutputProcedingConclusionalAssumptionRows = 0;
    uint8_t DecisionFilenameContinue = 1;
    QString DecisionFilename;

    QString MemberNamesAndStateNamesDefinitionExportFileName;
    QString ExportSentenceElement;
    int32_t SizeOfChoiceForRegisteredNames = 10;
    int32_t SizeOfChoiceForNotRegisteredNames = 10;
    uint8_t ShowChoiceButtons = 0;
    QString FuzzwordExportFileName;
    QString IntellgenceExportFilename;
    // The last import file of the same-member rules; not saved.
    QString IntelligenceImportFilename;
    QString NaturalLanguageAnalysisPreprocessTemplate;
    uint8_t NaturalLanguageAnalysisReportPatterns = 0;
    QString NaturalLanguageAnalysisStateNameFiller;
    QString JamaHostName;
    QString JamaProjectId;
    QString JamaItemId;

    uint8_t LazyFontValid = 0;
    QString LazyFontName;
    int64_t LazyFontSize = 0;
    int64_t LazyFontColorNumber = 0;
    uint8_t LazyFontBold = 0;
    uint8_t LazyFontItalic = 0;
    uint8_t LazyFontUnderLine = 0;
    uint8_t LazyFontStrike = 0;
};
