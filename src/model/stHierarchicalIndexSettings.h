#pragma once

#include "model/stLogicLine.h"

#include <cstdint>

// Settings of the outline-number-ordered and the hierarchical index panes.
struct stHierarchicalIndexSettings
{
    static constexpr uint16_t kFontSize = 100;

    stHierarchicalIndexSettings();

    int32_t LexIsDispReuseID = 1;
    int32_t LexIsDispShortenID = 0;
    uint8_t LexIsDispShortenIdFirstPunctuation = 0;
    stCharFormat LexFont;
    stCharFormat HieFont;
    stCharFormat HieIDFont;
    int32_t HierZoomVal = 100;
    int32_t HierZoomWindowAdj = 0;
    // What the hierarchical index page offers for the box sizes and the spaces between boxes.
    static constexpr int kMinBoxSide = 30;
    static constexpr int kMaxBoxSide = 200;
    static constexpr int kMinGap = 5;
    static constexpr int kMaxGap = 100;

    uint16_t HieBoxSizeY = 50;
    uint16_t HieBoxSizeX = 140;
    uint16_t HieBoxIntvY = 20;
    uint16_t HieBoxIntvX = 20;
    uint16_t HieIDAlign = 1;
    uint16_t HieFuncAlign = 1;
    uint8_t HieColorDescOn = 0;
    uint8_t HieColorDescOff = 9;
    uint8_t HieColorReuse = 8;
    uint8_t HieColorReuseRef = 4;

    bool operator==(const stHierarchicalIndexSettings &other) const = default;
};
