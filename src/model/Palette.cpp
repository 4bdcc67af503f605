/*
 * Looks up the notation's palette in both directions and converts between Windows colour
 * references and Qt's RGB order. Both conversions share one swap of the red and blue bytes.
 */
#include "model/Palette.h"

namespace {
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kByte = 0xFFu;

// Drops the top byte, so alpha is lost; swapping twice restores the lower three bytes. 0xFF8000
// becomes 0x0080FF.
uint32_t SwapRedBlue(uint32_t value)
{
    const uint32_t low = value & kByte;
    const uint32_t middle = (value >> 8) & kByte;
    const uint32_t high = (value >> 16) & kByte;
    return (low << 16) | (middle << 8) | high;
}
} // namespace

uint32_t PaletteColor(int index)
{
    if (index < 0 || index >= static_cast<int>(kPalette.size()))
        return 0;
    return kPalette[index];
}

uint8_t BoundedPaletteIndex(int64_t index)
{
    // The range is checked on the 64-bit value, since 256 narrowed first would pass as index 0.
    return index >= 0 && index < static_cast<int64_t>(kPalette.size()) ? static_cast<uint8_t>(index)
                                                                       : kNoPaletteIndex;
}

uint8_t PaletteIndexOfColor(uint32_t colorRef)
{
    for (size_t i = 0; i < kPalette.size(); ++i) {
        // Only an exact match counts, so a value with its top byte set finds no entry.
        if (kPalette[i] == colorRef)
            return static_cast<uint8_t>(i);
    }
    return kNoPaletteIndex;
}

uint32_t ColorRefToRgb(uint32_t colorRef)
{
    return kOpaque | SwapRedBlue(colorRef);
}

uint32_t RgbToColorRef(uint32_t rgb)
{
    return SwapRedBlue(rgb);
}
