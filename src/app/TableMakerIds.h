#pragma once

// Dialog and control ids of the decision-table and test-specification dialogs, as the
// design numbers them, and the resource ids of the format pictures.

namespace DecisionTblDlg {
inline constexpr int Dialog = 606;
inline constexpr int FileNameLabel = 1433;
inline constexpr int FileName = 1379;
inline constexpr int Browse = 1382;
inline constexpr int ScopeGroup = 1431;
inline constexpr int ScopeAll = 1380;
inline constexpr int ScopeCurrentAndDescendants = 1383;
inline constexpr int ScopeCurrent = 1381;
inline constexpr int IfOnly = 1079;
inline constexpr int LayerOnly = 1814;
inline constexpr int LevelGroup = 2681;
inline constexpr int LevelSpin = 2683;
inline constexpr int OptionsGroup = 1432;
inline constexpr int OmitRedundancyCheck = 1078;
inline constexpr int Traceability = 1811;
inline constexpr int ConclusionalAssumptionRows = 2610;
inline constexpr int ConsequentOrderGroup = 2605;
inline constexpr int ConsequentPositional = 1809;
inline constexpr int ConsequentLexicological = 1810;
inline constexpr int AntecedentOrderGroup = 2606;
inline constexpr int AntecedentPositional = 1812;
inline constexpr int AntecedentLexicological = 1813;
inline constexpr int FormatGroup = 1551;
inline constexpr int DirectionGroup = 1552;
inline constexpr int DirectionRow = 1373;
inline constexpr int DirectionColumn = 1056;
inline constexpr int PositionGroup = 1553;
inline constexpr int ConclusionsFirst = 1374;
inline constexpr int ConclusionsLast = 1058;
inline constexpr int FormatPicture = 1555;
inline constexpr int ContinueFileName = 2611;
} // namespace DecisionTblDlg

// The four formats that the format preview shows.
namespace DecisionTablePicture {
inline constexpr int RowLast = 641;
inline constexpr int ColumnFirst = 642;
inline constexpr int ColumnLast = 643;
inline constexpr int RowFirst = 644;
} // namespace DecisionTablePicture

namespace TestSpecificationsDlg {
inline constexpr int Dialog = 791;
inline constexpr int FileNameLabel = 1556;
inline constexpr int FileName = 1557;
inline constexpr int Browse = 1558;
} // namespace TestSpecificationsDlg
