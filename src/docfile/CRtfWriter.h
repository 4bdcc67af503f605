#pragma once

#include "docfile/RtfContent.h"

#include <QByteArray>

// Writes a content as RTF that the reader, rich-text editors and word
// processors read: one font table entry per face, one colour table entry per
// colour, Unicode characters as "\uN?" and kept groups byte for byte.
class CRtfWriter
{
  public:
    QByteArray Write(const stRtfContent &content) const;
};
