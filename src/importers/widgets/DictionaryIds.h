#pragma once

// Dialog, control and command ids of the translation dictionary's dialogs
// and of the signal selection.

// Shared by the dictionary dialogs.
namespace DictionaryIds {
inline constexpr int List = 1068;
inline constexpr int SearchText = 2703;
inline constexpr int SearchLabel = 2674;
inline constexpr int Search = 2673;
inline constexpr int Add = 2666;
inline constexpr int Delete = 2669;
inline constexpr int Replace = 2670;
inline constexpr int Source = 2708;
inline constexpr int SourceLabel = 2663;
inline constexpr int Cancel = 2;
// The target buttons: one group, so a run takes members, states, both or unit functions.
inline constexpr int TargetGroup = 2677;
inline constexpr int MemberNames = 2678;
inline constexpr int StateNames = 1056;
inline constexpr int MemberAndStateNames = 1057;
inline constexpr int FunctionNames = 1039;
// The range buttons.
inline constexpr int RangeGroup = 2676;
inline constexpr int CurrentFunction = 2673;
inline constexpr int CurrentAndDescendants = 2674;
inline constexpr int AllFunctions = 2675;
} // namespace DictionaryIds

namespace SmdlDbmeanDlgIds {
inline constexpr int Dialog = 855;
inline constexpr int MeaningJa = 2704;
inline constexpr int MeaningEn = 2705;
inline constexpr int FunctionJa = 2706;
inline constexpr int FunctionEn = 2707;
inline constexpr int Memo = 2710;
inline constexpr int MeaningJaLabel = 2691;
inline constexpr int MeaningEnLabel = 2693;
inline constexpr int FunctionJaLabel = 2692;
inline constexpr int FunctionEnLabel = 2694;
inline constexpr int MemoLabel = 2675;
} // namespace SmdlDbmeanDlgIds

namespace SmdlDbsetDlgIds {
inline constexpr int Dialog = 852;
inline constexpr int Japanese = 2664;
inline constexpr int English = 2671;
inline constexpr int Kind = 2667;
inline constexpr int JapaneseLabel = 2665;
inline constexpr int EnglishLabel = 2672;
inline constexpr int KindLabel = 2668;
inline constexpr int Legend = 2676;
} // namespace SmdlDbsetDlgIds

namespace SmdlDbregDlgIds {
inline constexpr int Dialog = 851;
inline constexpr int Register = 2679;
inline constexpr int DeleteAll = 2680;
} // namespace SmdlDbregDlgIds

namespace SmdlTransDlgIds {
inline constexpr int Dialog = 853;
inline constexpr int LanguageGroup = 2679;
inline constexpr int Japanese = 2680;
inline constexpr int English = 1058;
inline constexpr int Run = 2671;
} // namespace SmdlTransDlgIds

namespace SmdlVerificationDlgIds {
inline constexpr int Dialog = 854;
inline constexpr int ShownGroup = 2684;
inline constexpr int ExpressionGroup = 2677;
inline constexpr int FileNameLabel = 2685;
inline constexpr int FileName = 2686;
inline constexpr int Choose = 2688;
inline constexpr int Execute = 2687;
inline constexpr int Ok = 1;
// Commands of the list's context menu.
inline constexpr int SelectAll = 33248;
inline constexpr int DeselectAll = 33258;
inline constexpr int SelectBelow = 33263;
inline constexpr int DeselectBelow = 33264;
} // namespace SmdlVerificationDlgIds
