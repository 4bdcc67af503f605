/*
 * Gives the numeric ids of six dialogs and their controls, one namespace for each dialog. Ids are
 * unique within a namespace and the Dialog values differ from each other, but control ids recur
 * between namespaces. A control is therefore identified only together with its dialog, and a
 * lookup by id has to start from the right one. The constants are inline, so every source file
 * that includes them shares one definition.
 */
#pragma once

// Dialog and control ids of the inspection's dialogs and rule lists, as the
// design numbers them. Each dialog and control carries its id (WidgetIds.h).

namespace CheckThreadDlg {
inline constexpr int Dialog = 634;
inline constexpr int MajorText = 1455;
inline constexpr int MajorBar = 1456;
inline constexpr int MinorText = 1457;
inline constexpr int MinorBar = 1458;
} // namespace CheckThreadDlg

namespace CheckDlg {
inline constexpr int Dialog = 221;
inline constexpr int Explanation = 1729;
inline constexpr int RangeGroup = 1730;
inline constexpr int AllFunctions = 1025;
inline constexpr int CurrentFunction = 1033;
inline constexpr int SyntaxGroup = 1511;
inline constexpr int DoStatements = 1027;
inline constexpr int FnStatements = 1029;
} // namespace CheckDlg

namespace IntelligenceDlg {
inline constexpr int Dialog = 619;
// The six input ids run in member and status pairs, 1216 and 1217 up to 1220 and 1221; their
// labels run the same way from 1406 to 1411.
inline constexpr int If1Member = 1216;
inline constexpr int If1Status = 1217;
inline constexpr int If2Member = 1218;
inline constexpr int If2Status = 1219;
inline constexpr int DoMember = 1220;
inline constexpr int DoStatus = 1221;
inline constexpr int UseClearance = 1412;
inline constexpr int DoMemberLabel = 1410;
inline constexpr int DoStatusLabel = 1411;
inline constexpr int Assumption1Group = 1413;
inline constexpr int If1MemberLabel = 1406;
inline constexpr int If1StatusLabel = 1407;
inline constexpr int Assumption2Group = 1414;
inline constexpr int If2MemberLabel = 1408;
inline constexpr int If2StatusLabel = 1409;
inline constexpr int ClearanceGroup = 1415;
inline constexpr int Explanation = 1416;
} // namespace IntelligenceDlg

namespace IntelligencePageDlg {
inline constexpr int Dialog = 620;
inline constexpr int List = 1068;
inline constexpr int Add = 1208;
inline constexpr int Delete = 1209;
inline constexpr int Change = 1210;
inline constexpr int Help = 1721;
inline constexpr int CsvLabel = 2657;
inline constexpr int ExportPath = 2651;
inline constexpr int ImportPath = 2652;
// The numbers do not follow the export and import order: 2656 belongs to the export side, while
// 2653 to 2655 cover import browsing, export and import.
inline constexpr int BrowseExport = 2656;
inline constexpr int BrowseImport = 2653;
inline constexpr int Export = 2654;
inline constexpr int Import = 2655;
} // namespace IntelligencePageDlg

namespace InconsistencyDlg {
inline constexpr int Dialog = 621;
inline constexpr int PairList = 1068;
inline constexpr int Member = 1216;
inline constexpr int State = 1217;
inline constexpr int Message = 1218;
inline constexpr int New = 1418;
// The same number as InconsistencyPageDlg::PairList, so 1419 is a delete control in one dialog and
// a list in the other.
inline constexpr int Delete = 1419;
inline constexpr int PairsLabel = 1422;
inline constexpr int MemberLabel = 1416;
inline constexpr int StateLabel = 1417;
inline constexpr int MessageLabel = 1421;
} // namespace InconsistencyDlg

namespace InconsistencyPageDlg {
inline constexpr int Dialog = 622;
// This page's name list has the number 1068 that InconsistencyDlg gives to its pair list.
inline constexpr int NameList = 1068;
inline constexpr int PairList = 1419;
inline constexpr int Add = 1208;
inline constexpr int Delete = 1209;
inline constexpr int Change = 1210;
inline constexpr int Help = 1722;
inline constexpr int NamesLabel = 1141;
inline constexpr int PairsLabel = 1140;
} // namespace InconsistencyPageDlg
