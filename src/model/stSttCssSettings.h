#pragma once

#include <array>
#include <cstdint>

// Style of one cell class of the HTML state-transition table. Colours are
// three 4-bit digits, red * 256 + green * 16 + blue.
struct stSttCssClass
{
    int16_t MaxWidth = 0;
    uint16_t BackColor = 0;
    int32_t TextAlign = 0;
    int32_t OverFlow = 0;
    int16_t FontSize = 0;
    int32_t FontWeight = 0;
    uint16_t FontColor = 0;
    int16_t BorderSize = 1;
    int32_t BorderStyle = 2;
    uint16_t BorderColor = 0xCCC;

    bool operator==(const stSttCssClass &other) const = default;
};

// Style of the HTML state-transition table.
struct stSttCssSettings
{
    enum CellClass { State, Event, Header, Action, Ignore, CellClassCount };

    stSttCssSettings();

    int16_t TblMargin_Top = 10;
    int16_t TblMargin_Left = 10;
    int16_t TblMargin_Right = 0;
    int16_t TblMargin_Bottom = 0;
    int16_t TblLineHeight = 150;
    int16_t TblBorderSize = 1;
    int32_t TblBorderStyle = 2;
    uint16_t TblBorderColor = 0xCCC;
    std::array<stSttCssClass, CellClassCount> classes;

    bool operator==(const stSttCssSettings &other) const = default;
};
