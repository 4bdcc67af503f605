#pragma once

// Command ids of the main frame's menus, shortcuts and toolbars, as the
// design numbers them. Each menu item carries its id (WidgetIds.h).
namespace MainCommand {
// File menu
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileClose = 57602;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int SavePlainText = 33216;
inline constexpr int ImportEnvironmentalSettings = 32856;
inline constexpr int ImportMemberAndStateNames = 32968;
inline constexpr int ImportFileTree = 33093;
inline constexpr int ImportTableData = 33101;
inline constexpr int ExportTableData = 33103;
inline constexpr int ExportExplanations = 33062;
inline constexpr int ExportDocumentAsRtf = 33224;
inline constexpr int ExportMemberAndStateNames = 33073;
inline constexpr int ExportIndentToc = 33077;
inline constexpr int FileVersionSettings = 33236;
inline constexpr int FileVersionUpdate = 32772;
inline constexpr int Differences = 33022;
inline constexpr int CombineFunctions = 32771;
inline constexpr int OptionalFeatures = 33278;
inline constexpr int PrinterSettings = 57606;
inline constexpr int SelectPrintingItems = 32880;
inline constexpr int PrintPreview = 33017;
inline constexpr int Print = 33018;
// Print from a function window: the last kind of print job again.
inline constexpr int FilePrint = 57607;
inline constexpr int ExitApplication = 57665;

// Edit menu
inline constexpr int EditClear = 57632;
inline constexpr int EditCopy = 57634;
inline constexpr int EditCut = 57635;
inline constexpr int EditPaste = 57637;
inline constexpr int EditSelectAll = 57642;
inline constexpr int EditUndo = 57643;
inline constexpr int EditRedo = 57644;
inline constexpr int PastePlainText = 33070;
inline constexpr int SelectBatchDeletionTarget = 33282;
inline constexpr int DeleteAllSelectedItems = 33280;
inline constexpr int Find = 33072;
inline constexpr int Replace = 32963;
inline constexpr int InsertObject = 57856;
inline constexpr int ObjectProperties = 57860;
inline constexpr int NavigateBack = 33027;
inline constexpr int NavigateNext = 33028;

// Natural language, semantic settings and vocabulary
inline constexpr int Formalize = 33276;
inline constexpr int GenerateNaturalLanguage = 32991;
inline constexpr int IntraMemberConsistencySettings = 32995;
inline constexpr int SemanticRelations = 32997;
inline constexpr int DescriptionSupportSettings = 32792;
inline constexpr int AppendPrefixToUnregisteredMemberNames = 32961;
inline constexpr int QuantifierSettings = 33071;

// Inspection menu: of the current unit function, of it and its descendants,
// of all unit functions; the 332xx commands have no menu item of their own.
inline constexpr int InspectCurrentSyntax = 32979;
inline constexpr int InspectCurrentRedundancy = 32980;
inline constexpr int InspectCurrentInconsistency = 32981;
inline constexpr int InspectCurrentTotal = 32794;
inline constexpr int InspectDescendantsSyntax = 33269;
inline constexpr int InspectDescendantsRedundancy = 33270;
inline constexpr int InspectDescendantsInconsistency = 33271;
inline constexpr int InspectDescendantsTotal = 33272;
inline constexpr int InspectAllSyntax = 32881;
inline constexpr int InspectAllRedundancy = 32882;
inline constexpr int InspectAllInconsistency = 32883;
inline constexpr int InspectAllTotal = 32795;
inline constexpr int InspectCurrentTotalWithoutMenu = 33210;
inline constexpr int InspectAllSyntaxWithoutMenu = 33211;
inline constexpr int InspectAllRedundancyWithoutMenu = 33212;
inline constexpr int InspectAllInconsistencyWithoutMenu = 33214;
inline constexpr int InspectAllTotalWithoutMenu = 33215;
inline constexpr int DecisionTable = 32892;
inline constexpr int ListOfAssumptionsAndConclusions = 32793;
inline constexpr int ReasonInspection = 32898;
inline constexpr int DetectObscureWords = 32920;
inline constexpr int DetectSimilarWords = 32858;

// Logic-description plot and collaboration menus
inline constexpr int ExaminationProcessSearch = 33013;
inline constexpr int ExaminationProcessSettings = 33014;
inline constexpr int ExplanationFont = 32804;
inline constexpr int LogicFont = 32803;
inline constexpr int TestSpecification = 32943;
inline constexpr int Traceability = 33000;
inline constexpr int ProcessMatrix = 33001;
inline constexpr int FunctionAttributes = 33004;
inline constexpr int CommentSource = 33196;

// View, settings and help menus
inline constexpr int Font = 33064;
inline constexpr int EnvironmentalSettings = 32885;
inline constexpr int Zoom = 33119;
inline constexpr int LookWindows2000 = 210;
inline constexpr int LookOfficeXp = 211;
inline constexpr int LookWindowsXp = 212;
inline constexpr int LookOffice2003 = 213;
inline constexpr int LookVisualStudio2005 = 214;
inline constexpr int LookOffice2007Blue = 215;
inline constexpr int LookOffice2007Black = 216;
inline constexpr int LookOffice2007Silver = 217;
inline constexpr int LookOffice2007Aqua = 218;
inline constexpr int Help = 57667;
inline constexpr int About = 57664;
inline constexpr int ShowSplashScreen = 33080;

// Frame commands that keep their designed labels, and the panes' show commands.
inline constexpr int LanguageEnglish = 32992;
inline constexpr int LanguageJapanese = 32993;
inline constexpr int HelpKey = 57670;
inline constexpr int RecentFileFirst = 57616;
inline constexpr int RecentFileLast = 57631;
inline constexpr int ShowLexicographicalPane = 32789;
inline constexpr int ShowHierarchicalPane = 32790;
inline constexpr int ShowFunctionList = 33082;
// The running instances listed in the Move menu, one id each.
inline constexpr int InstanceFirst = 33046;
inline constexpr int InstanceLast = 33061;
// Commands without a menu item of their own.
inline constexpr int ExportOlderFormat = 250;
inline constexpr int ShowMemberRegistration = 32985;
inline constexpr int SameMemberRules = 32927;
inline constexpr int SemanticRelationRules = 32928;
inline constexpr int ContextHelp = 57669;
// The function windows activated before, listed in the Move menu, one id each.
inline constexpr int HistoryFirst = 33030;
inline constexpr int HistoryLast = 33045;
// Print and preview of one print target each, whatever the print-items sheet chose.
inline constexpr int PrintIndentIndex = 32774;
inline constexpr int PreviewIndentIndex = 32779;
inline constexpr int PrintHierarchicalIndex = 32775;
inline constexpr int PreviewHierarchicalIndex = 32780;
inline constexpr int PrintFunctions = 32776;
inline constexpr int PreviewFunctions = 32781;
inline constexpr int PrintTitle = 32889;
inline constexpr int PreviewTitle = 32886;
inline constexpr int PrintResults = 32890;
inline constexpr int PreviewResults = 32887;
inline constexpr int PrintNotes = 32891;
inline constexpr int PreviewNotes = 32888;
} // namespace MainCommand
