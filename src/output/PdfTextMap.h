#pragma once

#include <QByteArray>

class QPrinter;

// Printed PDF files name, for each glyph of a font, the character it stands
// for. The PDF writer takes the first code point of the font that shows the
// glyph, and CJK fonts draw a radical and its ideograph with one glyph, so
// "自" would read back as the radical "⾃", and the blank as a tab. These
// functions put the ideograph in place of such radicals and the blank in
// place of such controls.

// The ideograph a radical shares its glyph with; the character itself when it
// is no radical or has none.
char16_t IdeographForRadical(char16_t character);
// The file with every radical and blank control of its character maps replaced in place: the
// bytes keep their length, so every offset of the file stays valid. Maps
// written compressed are left as they are.
QByteArray WithIdeographTextMaps(QByteArray pdf);
// After a print job: a PDF file the printer wrote gets its maps repaired; a
// file that cannot be read or written again stays as it was printed.
void RepairPrintedPdf(const QPrinter &printer);
