/*
 * Holds two independent groups of display settings, one for the logic column and one for the
 * function windows, each starting from usable defaults. They are plain values without range
 * checks, so code that fills them has to keep the values sensible.
 */
#pragma once

#include <cstdint>

// Display settings of the logic column.
struct stLogicViewSettings
{
    int32_t IfLineDisp = 1;
    int32_t IfLineSameColor = 0;
    uint8_t IfLineColor1 = 9;
    uint8_t IfLineColor2 = 10;
    uint8_t IfLineColor3 = 12;
    uint8_t RecycleColor = 9;
    uint8_t ModifyColor = 10;
    int32_t IsDispRegisterMember = 1;
    int32_t IsDispRegisterStatus = 1;
    int32_t IsDispLineNum = 1;

    // Covers every field, so one added to the struct joins the comparison by itself.
    bool operator==(const stLogicViewSettings &other) const = default;
};

// Column layout of the function windows.
struct stHeaderIOSettings
{
    int32_t Input = 1;
    int32_t Output = 1;
    int32_t SameInoutSize = 1;
    uint8_t ColorNo1 = 0;
    uint8_t ColorNo2 = 9;
    uint32_t Color1 = 0x000000;
    uint32_t Color2 = 0xFF0000;
    int32_t VerticalSizeShared = 1;
    int32_t HorizontalSizeShared = 1;
    int32_t InputWidth = 250;
    int32_t FunctionWidth = 350;
    int32_t OutputWidth = 250;
    int32_t FunctionHeight = 72;

    bool operator==(const stHeaderIOSettings &other) const = default;
};
