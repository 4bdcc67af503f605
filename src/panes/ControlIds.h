/*
 * Holds the numeric ids of several dialogs and views and of their controls as compile-time
 * constants, with a namespace for each. Names such as Dialog, TargetGroup and MemberNames recur
 * with different values, so an id is only clear together with its namespace. Being inline, each
 * constant is one shared definition for all the sources that include it.
 */
#pragma once

// Dialog and control ids of the search dialogs, as the design numbers them.
// Each dialog and control carries its id (platform/ui/WidgetIds.h).

namespace SimilarDlg {
inline constexpr int Dialog = 455;
inline constexpr int Help = 1735;
inline constexpr int CriterionGroup = 1220;
inline constexpr int RateLabel = 1217;
inline constexpr int RateList = 1218;
inline constexpr int PercentLabel = 1219;
inline constexpr int OmitCompleteMatch = 1078;
inline constexpr int TargetGroup = 1227;
inline constexpr int MemberNames = 1221;
inline constexpr int StateNames = 1222;
inline constexpr int Both = 1223;
inline constexpr int LengthLabel = 1224;
// The ids do not follow the order of the controls: this one and the next lie far from the label's
// 1224 and the suffix's 1226, so the length controls cannot be treated as one numeric range.
inline constexpr int LengthEdit = 1361;
inline constexpr int LengthUpDown = 1362;
inline constexpr int LengthSuffix = 1226;
inline constexpr int Abort = 4;
} // namespace SimilarDlg

namespace FunctionListView {
inline constexpr int Dialog = 819;
inline constexpr int NameLabel = 1657;
inline constexpr int NameEdit = 1652;
inline constexpr int New = 1653;
inline constexpr int Delete = 1546;
inline constexpr int List = 1651;
} // namespace FunctionListView

namespace ImportProgressDlg {
inline constexpr int Dialog = 818;
inline constexpr int Progress = 1656;
} // namespace ImportProgressDlg

namespace AdvancedSearchDlg {
inline constexpr int Dialog = 810;
inline constexpr int FindWhatLabel = 1713;
inline constexpr int FindText = 1629;
inline constexpr int TargetGroup = 1714;
inline constexpr int HeaderTarget = 1630;
inline constexpr int ContentTarget = 1631;
inline constexpr int LogicTarget = 1632;
inline constexpr int RangeGroup = 1715;
inline constexpr int AllFunctions = 1637;
// This id is one above the next entry's, so counting up from AllFunctions meets CurrentOnly first.
inline constexpr int CurrentAndDescendants = 1639;
inline constexpr int CurrentOnly = 1638;
inline constexpr int HeaderGroup = 1716;
inline constexpr int OutlineLabel = 1633;
inline constexpr int Name = 1634;
inline constexpr int UniqueLabel = 1635;
inline constexpr int Requirements = 1636;
// Stands apart from the run 1633 to 1636 of the other header fields and has to be named
// separately.
inline constexpr int CodeSymbol = 1799;
inline constexpr int LogicGroup = 1717;
inline constexpr int MemberNames = 1640;
inline constexpr int StateNames = 1641;
inline constexpr int FunctionNames = 1642;
inline constexpr int ParticlesAndComments = 1643;
inline constexpr int Find = 1644;
inline constexpr int Close = 2;
} // namespace AdvancedSearchDlg
