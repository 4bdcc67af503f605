#pragma once

#include <QString>

namespace EffortUnit {
inline constexpr int Hours = 0;
inline constexpr int Days = 1;
inline constexpr int Months = 2;
inline constexpr int Years = 3;
} // namespace EffortUnit

// True when the text equals one of the document's ambiguous words.
bool IsAmbiguousWord(const QString &text);
// Effort hours in the unit, with the document's hours per day, days per month and
// months per year; -1 for an unknown unit.
float ConvertEffortHours(float hours, int unit);
