#pragma once

#include "model/DerivedLineState.h"
#include "model/stLogicLine.h"

#include <QtGlobal>

#include <cstdint>

class ConstructionTable;
class CZupFunction;

// Where the caret of the logic column is: a line and a column of its text line.
struct stLinePosition
{
    qsizetype line = 0;
    int64_t column = 0;

    bool operator==(const stLinePosition &other) const = default;
};

// The part that typing at a column writes into: its 1-based number (0 for
// kinds without parts) and its first and last column.
struct stPartRange
{
    int number = 0;
    int64_t start = 0;
    int64_t end = 0;

    bool operator==(const stPartRange &other) const = default;
};

// Makes the record an empty line of the kind at the indent.
void InitLineRecord(stLogicLine &line, int kind, int64_t indent, const ConstructionTable &constructs);

// Every column of a line with parts belongs to some part.
stPartRange GetPartRangeAtColumn(const stLogicLine &line, int64_t column);
// The Tab and Shift+Tab order of the parts, on to the neighbouring lines.
stLinePosition GetNextPartPosition(const CZupFunction &function, qsizetype line, int64_t column);
stLinePosition GetPreviousPartPosition(const CZupFunction &function, qsizetype line, int64_t column);

// Widens first..last to whole constructs: an intermediate or closing line
// reaches up to its opener, an opening line down to its closer. Returns the
// new line count, 0 (nothing changed) when first > last.
qsizetype ExtendSelectionToConstructs(const CZupFunction &function, qsizetype &first, qsizetype &last);
// The range of whole statements around first..last that a construct may be
// wrapped around, or 0 when the nesting would exceed maxNest levels. The
// range is clamped to the lines and stored only when store is set.
qsizetype GetWrappableRange(const CZupFunction &function, const ConstructionTable &constructs, int maxNest,
                            qsizetype &first, qsizetype &last, bool store);
