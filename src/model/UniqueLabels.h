#pragma once

#include "model/stUniqueLabelSettings.h"

#include <QString>

class CFunctionHolder;
class QDateTime;

// Numbering methods besides the two that make labels: the dialog's direct
// input (never stored) and no label at all.
namespace UniqueLabelMethod {
inline constexpr int32_t DirectInput = 2;
inline constexpr int32_t NoLabel = 3;
} // namespace UniqueLabelMethod

// True when no unit function has the label and it is not extinct.
bool IsUniqueLabelFree(const CFunctionHolder &holder, const stUniqueLabelSettings &settings,
                       const QString &label);
// The numeric label of the number: the prefix and at least three digits.
QString NumberedUniqueLabel(const QString &prefix, int number);
// The time-stamp label of the moment, with the offset from UTC in force then
// (summer time included): "2026/12/13 09:00:00.000 UTC+09:00", "UTC00:00" in UTC.
QString FormatUniqueLabelTimestamp(const QDateTime &moment);
