#pragma once

#include <array>
#include <cstdint>

// The 16-colour palette of the notation, as Windows colour references (0x00BBGGRR).
// Entry 7 is 0xE0E0E0, lighter than the usual silver.
inline constexpr std::array<uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xE0E0E0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Index that marks a colour outside the palette.
inline constexpr uint8_t kNoPaletteIndex = 255;

// The palette colour of an index; black for an index outside the palette.
uint32_t PaletteColor(int index);
// A palette index read from outside: an index outside the palette means a
// colour of its own, kNoPaletteIndex.
uint8_t BoundedPaletteIndex(int64_t index);
// The first palette index of a colour, kNoPaletteIndex when the colour is not in the palette.
uint8_t PaletteIndexOfColor(uint32_t colorRef);

// Windows colour reference (0x00BBGGRR) to and from an opaque 0xAARRGGBB value as Qt takes it.
uint32_t ColorRefToRgb(uint32_t colorRef);
uint32_t RgbToColorRef(uint32_t rgb);
