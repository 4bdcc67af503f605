#pragma once

// Dialog and control ids of the dialogs around unit functions, as the design
// numbers them. Each dialog and control carries its id (WidgetIds.h).
namespace PaneDialog {
inline constexpr int Reasoning = 807;
inline constexpr int SelectFunction = 811;
inline constexpr int FunctionNamePrompt = 816;
inline constexpr int FunctionMove = 817;
inline constexpr int IsolateName = 821;
inline constexpr int FunctionNameChange = 870;
inline constexpr int ReplaceSub = 875;
inline constexpr int IsolateScope = 881;
} // namespace PaneDialog

namespace PaneControl {
// Name prompts
inline constexpr int NamePrompt = 2763;
inline constexpr int NameField = 1216;
inline constexpr int OutlineNumberField = 1654;
// Reason
inline constexpr int ReasonField = 1617;
// Same-name unit functions
inline constexpr int SameNameList = 1646;
inline constexpr int CreateSameNameFunction = 1078;
// Isolation
inline constexpr int IsolateNamePrompt = 2809;
inline constexpr int IsolateNameField = 1659;
inline constexpr int SelectedFunctionOnly = 2807;
inline constexpr int SelectedFunctionAndDescendants = 2808;
// Interactive replacement; each ends its dialog with its own id.
inline constexpr int ReplaceOne = 2784;
inline constexpr int ReplaceAll = 2785;
inline constexpr int FindNext = 2786;
} // namespace PaneControl

// The most characters a unit function's name holds.
inline constexpr int kMaxFunctionNameLength = 256;
