/*
 * Numbers the dialogs, controls and menu commands of the Japanese-processing route, with a
 * namespace for each dialog. An id is unique only inside its namespace: 2616 is Evaluation in the
 * main dialog but EditAndInput in the edit dialog, and 3 is SelectInput in one and Run in another.
 * Code that finds a control by id therefore has to search the right dialog.
 */
#pragma once

// Dialog and control ids of the Japanese-processing route's dialogs.
namespace JpnMainDlgIds {
inline constexpr int Dialog = 845;
inline constexpr int Input = 2613;
inline constexpr int Template = 2614;
// Not 2615, which belongs to ProgressText, so these three ids cannot be reached by counting up
// from Input.
inline constexpr int Evaluation = 2616;
inline constexpr int SelectInput = 3;
inline constexpr int SelectTemplate = 5;
inline constexpr int SelectEvaluation = 6;
inline constexpr int Edit = 4;
inline constexpr int Convert = 2611;
inline constexpr int Evaluate = 7;
inline constexpr int Cancel = 2;
inline constexpr int Progress = 2612;
inline constexpr int ProgressText = 2615;
} // namespace JpnMainDlgIds

namespace JpnEditDlgIds {
inline constexpr int Dialog = 844;
inline constexpr int UpperLabel = 2621;
inline constexpr int LowerLabel = 2622;
inline constexpr int Input = 1030;
inline constexpr int Guide = 1031;
inline constexpr int Edit = 1032;
inline constexpr int EditAndInput = 2616;
inline constexpr int EditAndGuide = 2617;
inline constexpr int EditOnly = 2618;
} // namespace JpnEditDlgIds

namespace JpnEvalDlgIds {
inline constexpr int Dialog = 846;
inline constexpr int TextLabel = 2621;
inline constexpr int ResultLabel = 2622;
inline constexpr int Text = 2623;
inline constexpr int Report = 2624;
inline constexpr int Run = 3;
inline constexpr int Save = 1539;
inline constexpr int Cancel = 2;
} // namespace JpnEvalDlgIds

// The commands of the edit control's pop-up menu.
namespace JpnEditCtrlCommands {
inline constexpr int Copy = 57634;
inline constexpr int Cut = 57635;
inline constexpr int Paste = 57637;
inline constexpr int Delete = 57632;
inline constexpr int SelectAll = 57642;
inline constexpr int Undo = 57643;
inline constexpr int Redo = 57644;
inline constexpr int Font = 33227;
} // namespace JpnEditCtrlCommands
