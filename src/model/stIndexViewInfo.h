#pragma once

#include <cstdint>

// Scroll positions and pages of the index panes, restored after opening.
struct stIndexViewInfo
{
    int32_t HierHScrollPosition = 0;
    int32_t HierVScrollPosition = 0;
    uint32_t HierClickedInternalID = 0;
    uint16_t HierViewPageNum = 0;
    uint32_t LexiSelectInternalID = 0;
    int32_t LexiHScrollPosition = 0;
    int32_t LexiVScrollPosition = 0;
};
