#pragma once

#include "model/stLogicLine.h"

#include <pugixml.hpp>

class CXmlTextWriter;

// The "FontTable" element: one character format below its owner, named by its
// role ("Font", "LogicFont", ...). A format equal to the canonical default is
// not written, and a missing element reads as that default.

// The default format every document file means by a missing "FontTable": the
// initial format, "ＭＳ ゴシック" at 10.5 pt, black, no style, palette index 0.
// It is fixed, so that whether a format is written never depends on the
// installed fonts.
const stCharFormat &CanonicalCharFormat();

// Writes the element into the owner element the writer has open, or nothing.
void WriteFontTable(CXmlTextWriter &writer, const char *name, const stCharFormat &format);

// Which optional fields a read takes from the file; the size is always read.
struct stFontFields
{
    bool face = true;
    bool color = true;
    bool bold = true;
    bool italic = true;
    bool underline = true;
    bool strikeout = true;
    bool colorIndex = true;
};

// Sets the format to the canonical default, then reads the first "FontTable"
// below the owner whose "Name" equals the name exactly.
void ReadFontTable(pugi::xml_node owner, stCharFormat &format, const char *name, const stFontFields &fields);
void ReadFullFontTable(pugi::xml_node owner, stCharFormat &format, const char *name);
