#pragma once

#include "analysis/decision/stTableMakerOutcome.h"

#include <optional>

class CCp932CsvWriter;
class CFunctionHolder;
class CZupFunction;

// The steps the decision-table maker and the test-specification generator share.

// Refuses a start whose Fn lines form a loop, or whose lines (with followFn, the lines
// of every unit function reached too) break the block structure; nothing when the walk
// may run.
std::optional<stTableMakerOutcome> RefuseStart(const CFunctionHolder &holder, const CZupFunction &start,
                                               bool followFn);
// The outcome of a walk stopped at the expansion cap.
stTableMakerOutcome TooLargeOutcome(const CZupFunction &start);
// Writes the text under the typed name with ".csv" appended as needed.
stTableMakerOutcome WriteTableMakerFile(const CCp932CsvWriter &writer, const QString &typedName);
