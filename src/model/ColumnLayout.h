#pragma once

#include <cstdint>

// The widths a function window's width gives its three logic-row columns when
// the side columns are switched on or off: the logic column counts 350 parts
// and each shown side column 250, with integer arithmetic that truncates.
struct stColumnWidths
{
    int32_t input = 0;
    int32_t function = 0;
    int32_t output = 0;
};

// Every column's share of the window, shown or not: a unit function keeps
// widths for its hidden side columns, ready for when they are shown again.
stColumnWidths SplitWindowWidth(int32_t windowWidth, bool inputShown, bool outputShown);
// The document-wide widths: a hidden side column gets 0.
stColumnWidths SplitWindowWidthShown(int32_t windowWidth, bool inputShown, bool outputShown);
