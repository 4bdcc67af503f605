#pragma once

#include "model/Palette.h"
#include "model/stLogicLine.h"

#include <QtGlobal>

#include <cstdint>

class CFunctionHolder;
class CZupFunction;

// Which attributes of a format are meant, as the font command passes them.
namespace FontMask {
inline constexpr uint32_t Bold = 0x1;
inline constexpr uint32_t Italic = 0x2;
inline constexpr uint32_t Underline = 0x4;
inline constexpr uint32_t StrikeOut = 0x8;
inline constexpr uint32_t Face = 0x20000000;
inline constexpr uint32_t Color = 0x40000000;
inline constexpr uint32_t Size = 0x80000000;
inline constexpr uint32_t All = Bold | Italic | Underline | StrikeOut | Face | Color | Size;
} // namespace FontMask

// A format with size 0 leaves the size open, one with palette index kNoPaletteIndex the colour.

// Leading parts whose formats the comparison of whole lines looks at.
int GetFontPartCount(const stLogicLine &line);
// Merges the format into every part of the line that has a format of its own.
void ApplyFormatToFontParts(const stCharFormat &format, stLogicLine &line, uint32_t mask);
void MergeCharFormat(stCharFormat &destination, const stCharFormat &source, uint32_t mask);
// The format shared by the non-empty font parts of lines first..last; the mask
// keeps the bit of each attribute they all agree on. The format comes in as
// the format of part 0 of the first line.
void GetCommonLineFormat(stCharFormat &format, const CZupFunction &function, qsizetype first, qsizetype last,
                         uint32_t &mask);

// Whether the font command may run for the caret line and selection columns;
// wholeLines when the selection covers whole lines.
bool CanEditLogicFont(const CZupFunction *function, qsizetype caretLine, bool wholeLines,
                      int64_t selectionStart, int64_t selectionEnd);

// The font dialog's attribute bits (CFontDlg::MaskBit) and the mask above, both ways.
uint32_t FontMaskFromDialog(int dialogMask);
int DialogMaskFromFontMask(uint32_t mask);

// Gives the whole format to every member and state part, in every unit
// function, whose text is the word: parts 0 and 2 of if, Do, Transit State and
// Attribute lines, part 0 of switch and case lines.
void ApplyFormatToSameWord(CFunctionHolder &holder, const QString &word, const stCharFormat &format);
