/*
 * Numbers the controls of two dialogs, the start and the selection dialog, with one namespace for
 * each.
 */
#pragma once

// Dialog and control ids of the natural-language analysis dialogs.
namespace NlaStartDlgIds {
inline constexpr int Dialog = 872;
inline constexpr int TemplateGroup = 2782;
inline constexpr int TemplatePath = 2779;
inline constexpr int OpenTemplate = 2780;
inline constexpr int ReportPatterns = 2781;
inline constexpr int RangeGroup = 2783;
inline constexpr int RangeCurrent = 2784;
inline constexpr int RangeCurrentAndDescendants = 2785;
inline constexpr int RangeAll = 1059;
inline constexpr int Overwrite = 2786;
inline constexpr int StateNameLabel = 2793;
inline constexpr int StateName = 2794;
} // namespace NlaStartDlgIds

namespace NlaSelectDlgIds {
inline constexpr int Dialog = 865;
inline constexpr int TabPage = 866;
inline constexpr int SourceText = 2745;
inline constexpr int CaseList = 2746;
inline constexpr int FirstLabel = 2747;
// Counting up from FirstLabel, 2747 to 2752 fit before this id, and 2753 to 2758 before
// ParallelDisplay; a seventh label or pane would collide with the next id.
inline constexpr int FirstPane = 2753;
inline constexpr int ParallelDisplay = 2759;
inline constexpr int TabDisplay = 2760;
inline constexpr int CaseTabs = 2761;
} // namespace NlaSelectDlgIds
