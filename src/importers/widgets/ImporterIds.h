#pragma once

// Dialog and control ids of the importers' dialogs.
namespace C2zupMainDlgIds {
inline constexpr int Dialog = 859;
inline constexpr int Folder = 2724;
inline constexpr int FolderLabel = 2725;
inline constexpr int Convert = 2726;
inline constexpr int Refer = 2727;
inline constexpr int Cancel = 2;
} // namespace C2zupMainDlgIds

namespace SmdlMainDlgIds {
inline constexpr int Dialog = 850;
inline constexpr int FileLabel = 2658;
inline constexpr int ModelPath = 2659;
inline constexpr int Refer = 2660;
inline constexpr int Convert = 2662;
inline constexpr int Cancel = 2;
} // namespace SmdlMainDlgIds
