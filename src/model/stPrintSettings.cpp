/*
 * Completes the default print settings where they differ between array elements, and holds the one
 * shared print-target choice.
 */
#include "model/stPrintSettings.h"

namespace {
constexpr uint16_t kResultsObject = 1;
// Indexed by TitleItem, so Title, FileName and Version get 5, and only Title gets a border value
// of 1.
constexpr std::array<uint16_t, stPrintSettings::TitleItemCount> kTitlePositions{5, 5, 5, 0, 0};
constexpr std::array<uint16_t, stPrintSettings::TitleItemCount> kTitleFrames{1, 0, 0, 0, 0};
} // namespace

stPrintSettings::stPrintSettings()
{
    // The Output target alone departs from kDefaultObject.
    targets[Output].Object = kResultsObject;
    for (int i = 0; i < TitleItemCount; ++i) {
        titleItems[i].Point = kTitlePositions[i];
        titleItems[i].Border = kTitleFrames[i];
    }
    titleFont.Size = kTitleFontSize;
    otherFont.Size = kOtherFontSize;
}

stPrintTargetChoice &GetPrintTargetChoice()
{
    static stPrintTargetChoice choice;
    return choice;
}
