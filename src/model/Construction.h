#pragma once

#include "model/stLogicLine.h"

#include <QString>

#include <cstdint>

// One construct of the notation: the keyword of a line kind with its format, its
// two-letter code, the column of the line's first part and the indent it gives.
class Construction
{
  public:
    Construction() = default;
    // The format takes the size and bold flag of the base format and the kind's default
    // keyword colour; the column is the keyword's length.
    Construction(int32_t id, const QString &keyword, uint8_t indent, const QString &code,
                 const stCharFormat &baseFormat);
    Construction(const Construction &) = default;
    Construction &operator=(const Construction &) = default;
    virtual ~Construction() = default;

    // Palette index of the default keyword colour of a line kind.
    static uint8_t DefaultColorIndex(int kind);

    int32_t Id = 0; // the line kind it serves
    stCharFormat Format;
    QString Keyword;
    int64_t Column = 0; // keyword length plus the separator behind it
    uint8_t Indent = 0;
    QString Code;
};
