/*
 * Gives the numeric ids for five windows, one namespace for each, with the window's own id under
 * Dialog. Most values name controls; TablesChanged is a change flag instead and must not be looked
 * up as a control. An id identifies a control only within its window, since the value 4 occurs in
 * two of them.
 */
#pragma once

// Dialog and control ids of the line-mark, notes and ambiguous-word windows,
// as the design numbers them (platform/ui/WidgetIds.h).

namespace TivraSettingDlg {
inline constexpr int Dialog = 592;
inline constexpr int GroupList = 1069;
inline constexpr int GroupNameEdit = 1369;
inline constexpr int GroupDecide = 1370;
inline constexpr int GroupDefault = 1363;
inline constexpr int AttributeList = 1372;
inline constexpr int AttributeNameEdit = 1366;
inline constexpr int ColorCombo = 1371;
// Numbered apart from the other group controls, so the ids of this dialog cannot be treated as one
// continuous range.
inline constexpr int GroupNumberCombo = 1356;
inline constexpr int AttributeDecide = 1367;
inline constexpr int AttributeDefault = 1368;
inline constexpr int ShapeCombo = 1373;
inline constexpr int Help = 1583;
inline constexpr int GroupNameLabel = 1736;
inline constexpr int AttributeLabel = 1737;
inline constexpr int ShapeLabel = 1738;
inline constexpr int ColorLabel = 1739;
inline constexpr int GroupNumberLabel = 1740;
// The change flag the dialog reports when OK changed the tables.
inline constexpr int TablesChanged = 8;
} // namespace TivraSettingDlg

namespace TivraSearchDlg {
inline constexpr int Dialog = 793;
inline constexpr int AllMarks = 1579;
inline constexpr int Group = 1580;
inline constexpr int Attribute = 1581;
inline constexpr int GroupCombo = 1518;
inline constexpr int AttributeCombo = 1576;
inline constexpr int Help = 1577;
inline constexpr int TargetGroup = 1578;
} // namespace TivraSearchDlg

namespace LineMarkDialog {
inline constexpr int Dialog = 596;
inline constexpr int MemoEdit = 1377;
inline constexpr int LinkEdit1 = 1378;
inline constexpr int LinkEdit2 = 1379;
inline constexpr int LinkEdit3 = 1380;
// The open ids run in step with the link fields, each 1374 lower: 1378 goes with 4, 1379 with 5
// and 1380 with 6. Renumbering one row alone breaks that step.
inline constexpr int Open1 = 4;
inline constexpr int Open2 = 5;
inline constexpr int Open3 = 6;
inline constexpr int Delete = 3;
} // namespace LineMarkDialog

namespace MemoView {
inline constexpr int Dialog = 631;
inline constexpr int Edit = 1452;
} // namespace MemoView

namespace FuzzwordPage {
inline constexpr int Dialog = 593;
inline constexpr int Help = 1731;
inline constexpr int ListLabel = 1732;
inline constexpr int WordList = 1068;
inline constexpr int WordLabel = 1733;
inline constexpr int WordEdit = 1360;
inline constexpr int New = 1357;
inline constexpr int Delete = 1358;
inline constexpr int TargetGroup = 1734;
inline constexpr int ContentTarget = 1078;
inline constexpr int LogicTarget = 1079;
inline constexpr int FileGroup = 2649;
// Export ids are even and each import counterpart is one higher: paths 2642 and 2643, browsing
// 2644 and 2645, actions 2646 and 2647.
inline constexpr int ExportPath = 2642;
inline constexpr int ExportBrowse = 2644;
inline constexpr int Export = 2646;
inline constexpr int ImportPath = 2643;
inline constexpr int ImportBrowse = 2645;
inline constexpr int Import = 2647;
// The same value as LineMarkDialog::Open1, so a handler has to know which window sent it.
inline constexpr int Abort = 4;
} // namespace FuzzwordPage
