/*
 * Gives names to the numbers that identify the dialogs and the controls on them, so that callers
 * need no bare numbers. One namespace holds the dialogs and the others hold control ids, grouped
 * by the dialog they belong to. A control id is unique only within its own namespace: 1546, for
 * one, appears in four of them. A lookup therefore has to start from the right dialog and take the
 * name from that dialog's namespace. Being inline constexpr, the constants can serve as case
 * labels, and the header can be included in several source files.
 */
#pragma once

// Dialog and control ids of the vocabulary, attribute, requirement, label,
// traceability and process-matrix dialogs, as the design numbers them.
namespace VocabularyDialog {
// The dialog ids follow no order, so neither a range test nor counting up from one of them finds
// the next dialog.
inline constexpr int Member = 242;
inline constexpr int ExportMemberNames = 835;
inline constexpr int AddMember = 643;
inline constexpr int AddPrefix = 635;
inline constexpr int FunctionAttributePage = 806;
inline constexpr int Attribute = 792;
inline constexpr int ChangeRequirement = 803;
inline constexpr int UniqueLabel = 805;
inline constexpr int Flowchart = 638;
inline constexpr int Traceability = 618;
} // namespace VocabularyDialog

// The description-support list dialog.
namespace MemberControl {
inline constexpr int Help = 1723;
// The member side and the state side share one stretch of numbers: MemberGroup is 1090, StateGroup
// 1091 and MemberList 1092. Which side a control belongs to can be told from its name only, not
// from a range of ids.
inline constexpr int MemberGroup = 1090;
inline constexpr int MemberList = 1092;
inline constexpr int MemberNameLabel = 1093;
inline constexpr int MemberName = 1083;
inline constexpr int MemberDefinitionLabel = 1102;
inline constexpr int MemberDefinition = 1050;
inline constexpr int NewMember = 1085;
inline constexpr int DeleteMember = 1087;
// This id lies between the two import runs further down, 1828 to 1830 and 1832 to 1834, so a range
// from 1828 to 1834 would take in the delete control as well.
inline constexpr int DeleteAllMembers = 1831;
inline constexpr int StateGroup = 1091;
inline constexpr int StateList = 1094;
inline constexpr int StateNameLabel = 1095;
inline constexpr int StateName = 1197;
inline constexpr int StateDefinitionLabel = 1099;
inline constexpr int StateDefinition = 1052;
inline constexpr int NewState = 1103;
inline constexpr int DeleteState = 1104;
// 1208 is also the Browse control of the flowchart dialog and BrowseExport of the traceability
// dialog. A handler shared between dialogs can't decide by this number alone.
inline constexpr int InsertNegation = 1208;
inline constexpr int NegationGroup = 1724;
inline constexpr int HalfWidth = 1586;
inline constexpr int FullWidth = 1587;
inline constexpr int MemberFindGroup = 1097;
inline constexpr int MemberFindNameLabel = 1096;
inline constexpr int MemberFindDefinitionLabel = 1105;
// The find fields sit one above the fields of the member side they resemble: 1084 beside
// MemberName 1083, and 1051 beside MemberDefinition 1050. The state side doesn't keep that step
// for its name, where 1089 stands against 1197, so one can't be computed from the other.
inline constexpr int MemberFindName = 1084;
inline constexpr int MemberFindDefinition = 1051;
inline constexpr int MemberFind = 1086;
inline constexpr int MemberFindNext = 1088;
inline constexpr int StateFindGroup = 1101;
inline constexpr int StateFindNameLabel = 1098;
inline constexpr int StateFindDefinitionLabel = 1106;
inline constexpr int StateFindName = 1089;
inline constexpr int StateFindDefinition = 1053;
inline constexpr int StateFind = 1100;
inline constexpr int StateFindNext = 1107;
// The right half: files and other documents.
inline constexpr int Purpose = 1725;
inline constexpr int DataFlow = 1108;
// GroupA and GroupB are consecutive, but GroupC is 1825, while TextA to TextC run from 2790 to
// 2792. A loop that adds an offset would work for the texts and miss the third group.
inline constexpr int GroupA = 2600;
inline constexpr int TextA = 2790;
// The export controls of the two lists aren't numbered in step: the paths are 1816 and 1818, two
// apart, while the browse and export ids differ by one. Each needs its own name.
inline constexpr int SupportListExportPath = 1816;
inline constexpr int BrowseSupportListExport = 1546;
inline constexpr int ExportSupportList = 1612;
inline constexpr int SupportListImportPath = 1828;
inline constexpr int OpenSupportListImport = 1829;
inline constexpr int ImportSupportList = 1830;
inline constexpr int GroupB = 2601;
inline constexpr int TextB = 2791;
inline constexpr int LogicVocabularyExportPath = 1818;
inline constexpr int BrowseLogicVocabularyExport = 1547;
inline constexpr int ExportLogicVocabulary = 1613;
inline constexpr int LogicVocabularyImportPath = 1832;
inline constexpr int OpenLogicVocabularyImport = 1833;
inline constexpr int ImportLogicVocabulary = 1834;
inline constexpr int GroupC = 1825;
inline constexpr int TextC = 2792;
inline constexpr int OtherDocumentPath = 1826;
inline constexpr int OpenOtherDocument = 1553;
inline constexpr int ReadOtherDocument = 1827;
} // namespace MemberControl

namespace ExportMemberNamesControl {
inline constexpr int Path = 1819;
inline constexpr int Browse = 1820;
inline constexpr int WithDefinitions = 1821;
} // namespace ExportMemberNamesControl

namespace AddMemberControl {
inline constexpr int NameLabel = 1508;
inline constexpr int Name = 1509;
} // namespace AddMemberControl

namespace AddPrefixControl {
// 1725 is Purpose in MemberControl, so this value means a help control in this dialog only.
inline constexpr int Help = 1725;
inline constexpr int PrefixLabel = 1457;
inline constexpr int Prefix = 1216;
} // namespace AddPrefixControl

namespace AttributeControl {
inline constexpr int Help = 1781;
// The ids from here to List run without a gap from 1569 to 1575, in the order listed. Help stands
// outside that run.
inline constexpr int ExportPath = 1569;
inline constexpr int BrowseExport = 1570;
inline constexpr int Export = 1571;
inline constexpr int ImportPath = 1572;
inline constexpr int BrowseImport = 1573;
inline constexpr int Import = 1574;
inline constexpr int List = 1575;
} // namespace AttributeControl

namespace RequirementControl {
inline constexpr int List = 1068;
inline constexpr int New = 1592;
// The same number is an export control in TraceabilityControl and AddExtinct in
// UniqueLabelControl, so a mixed-up namespace compiles and silently reaches a control with another
// task.
inline constexpr int Delete = 1546;
inline constexpr int Id = 1593;
} // namespace RequirementControl

namespace UniqueLabelControl {
inline constexpr int MethodGroup = 1603;
// The first three methods are consecutive, 1604 to 1606, but NotAssigned is 1060. Code that treats
// the methods as one id range would leave the last one out.
inline constexpr int Numeric = 1604;
inline constexpr int TimeStamp = 1605;
inline constexpr int DirectInput = 1606;
inline constexpr int NotAssigned = 1060;
inline constexpr int PrefixLabel = 1607;
inline constexpr int Prefix = 1608;
inline constexpr int LabelLabel = 1609;
inline constexpr int Label = 1184;
inline constexpr int Assign = 1610;
inline constexpr int AssignOnCreate = 1078;
inline constexpr int ExtinctLabel = 1611;
inline constexpr int ExtinctList = 1068;
inline constexpr int ExtinctText = 1179;
inline constexpr int AddExtinct = 1546;
inline constexpr int DeleteExtinct = 1612;
} // namespace UniqueLabelControl

namespace FlowchartControl {
inline constexpr int Help = 1779;
inline constexpr int Path = 1216;
inline constexpr int Browse = 1208;
inline constexpr int RowsGroup = 1780;
// The order here isn't numeric: Requirements is 1567 and Functions 1566. An index taken from the
// id, such as id minus 1565, gives 2 for Requirements and 1 for Functions.
inline constexpr int FunctionsAndRequirements = 1565;
inline constexpr int Requirements = 1567;
inline constexpr int Functions = 1566;
inline constexpr int Names = 1471;
inline constexpr int Name = 1472;
inline constexpr int Default = 1474;
} // namespace FlowchartControl

namespace TraceabilityControl {
inline constexpr int Help = 1778;
inline constexpr int ExportPath = 1216;
inline constexpr int BrowseExport = 1208;
inline constexpr int Export = 1546;
inline constexpr int ImportPath = 1184;
inline constexpr int BrowseImport = 1551;
inline constexpr int Import = 1552;
inline constexpr int List = 1553;
// 1780 and 1779 are RowsGroup and Help in FlowchartControl, where they name quite different
// controls.
inline constexpr int UndoLabel = 1780;
inline constexpr int Undo = 1556;
inline constexpr int ClearLabel = 1779;
inline constexpr int Clear = 1554;
inline constexpr int LegendGroup = 2614;
inline constexpr int OwnLegend = 2612;
inline constexpr int InheritedLegend = 2613;
} // namespace TraceabilityControl

namespace FunctionAttributeControl {
inline constexpr int Group = 1754;
inline constexpr int ListLabel = 1054;
inline constexpr int List = 1063;
inline constexpr int New = 1066;
inline constexpr int Delete = 1065;
inline constexpr int Default = 1648;
inline constexpr int SymbolLabel = 1022;
inline constexpr int Symbol = 1048;
inline constexpr int ExplanationLabel = 1021;
inline constexpr int Explanation = 1064;
inline constexpr int Help = 2628;
inline constexpr int InheritGroup = 2601;
inline constexpr int TopDown = 1802;
inline constexpr int BottomUp = 1645;
inline constexpr int InheritHelp = 2626;
inline constexpr int OmitReason = 1319;
inline constexpr int OmitReasonHelp = 2627;
inline constexpr int UnitGroup = 1755;
// The three units have falling ids with gaps, 1194, 1057 and 1055, so a choice has to be mapped to
// its id one by one.
inline constexpr int ManMonth = 1194;
inline constexpr int ManDay = 1057;
inline constexpr int ManHour = 1055;
inline constexpr int ConversionGroup = 1756;
// The labels run from 1757 to 1759 and the units from 1760 to 1762, so a unit is its label plus 3.
// The value controls between them, 1613, 1184 and 1179, follow no such step.
inline constexpr int YearLabel = 1757;
inline constexpr int YearToMonth = 1613;
inline constexpr int YearUnit = 1760;
inline constexpr int MonthLabel = 1758;
inline constexpr int MonthToDay = 1184;
inline constexpr int MonthUnit = 1761;
inline constexpr int DayLabel = 1759;
inline constexpr int DayToHour = 1179;
inline constexpr int DayUnit = 1762;
} // namespace FunctionAttributeControl
