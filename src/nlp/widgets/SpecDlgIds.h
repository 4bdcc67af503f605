/*
 * Numbers the dialogs and controls of the specification conversion, one namespace per dialog. The
 * main and the file dialog reuse numbers for different controls: 2733 is StepsGroup in one and
 * OutputLabel in the other, and 8 is FileTools or BrowseOutput. An id therefore means something
 * only together with its dialog.
 */
#pragma once

// Dialog and control ids of the requirements-document conversion's dialogs.
namespace SpecMainDlgIds {
inline constexpr int Dialog = 858;
inline constexpr int InputLabel = 2731;
inline constexpr int Input = 2732;
inline constexpr int Browse = 7;
inline constexpr int StepsGroup = 2733;
inline constexpr int InputAsText = 2735;
inline constexpr int ReadIntoContent = 2734;
inline constexpr int TextToContent = 2739;
inline constexpr int TextToLogic = 2736;
inline constexpr int ProgressGroup = 2738;
inline constexpr int Status = 2742;
inline constexpr int Progress = 2737;
inline constexpr int FileTools = 8;
inline constexpr int Settings = 4;
inline constexpr int Stop = 5;
inline constexpr int Run = 6;
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
} // namespace SpecMainDlgIds

namespace SpecSettingDlgIds {
inline constexpr int Dialog = 863;
inline constexpr int Group = 2743;
inline constexpr int DeleteTitleBlanks = 2744;
} // namespace SpecSettingDlgIds

namespace SpecFileDlgIds {
inline constexpr int Dialog = 864;
inline constexpr int InputLabel = 2731;
inline constexpr int Input = 2732;
inline constexpr int BrowseInput = 7;
inline constexpr int OutputLabel = 2733;
inline constexpr int Output = 2734;
inline constexpr int BrowseOutput = 8;
inline constexpr int AnalyserLabel = 2735;
inline constexpr int Analyser = 2736;
inline constexpr int BrowseAnalyser = 9;
inline constexpr int Group = 2737;
// Run is 3 here but 6 in the main dialog. The operation ids below are not consecutive, so an
// operation's index comes from its place in the array, not from subtracting ids.
inline constexpr int Run = 3;
// The radio buttons of the six operations, in their order.
inline constexpr int Operations[] = {2741, 1056, 2742, 1057, 1058, 1059};
} // namespace SpecFileDlgIds
