/*
 * Divides a window's width among three columns by fixed parts, then zeroes the hidden sides for
 * document-wide use.
 */
#include "model/ColumnLayout.h"

namespace {

constexpr int32_t kSideParts = 250;
constexpr int32_t kLogicParts = 350;

} // namespace

stColumnWidths SplitWindowWidth(int32_t windowWidth, bool inputShown, bool outputShown)
{
    const int32_t total = kLogicParts + (inputShown ? kSideParts : 0) + (outputShown ? kSideParts : 0);
    // At width 1000 with one side hidden, total is 600: side gets 416, logic 583.
    const int32_t side = windowWidth * kSideParts / total;
    return {side, windowWidth * kLogicParts / total, side};
}

stColumnWidths SplitWindowWidthShown(int32_t windowWidth, bool inputShown, bool outputShown)
{
    stColumnWidths widths = SplitWindowWidth(windowWidth, inputShown, outputShown);
    if (!inputShown)
        widths.input = 0;
    if (!outputShown)
        widths.output = 0;
    return widths;
}
