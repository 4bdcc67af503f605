#pragma once

#include <QString>

// The most of an outside value that a message quotes.
inline constexpr int kQuotedValueLength = 40;

// The value as a message quotes it: a longer one is cut to its first
// kQuotedValueLength units, never inside a surrogate pair, and ends in "…",
// so that a message about a value of megabytes stays a message.
QString QuotedValue(const QString &value);
