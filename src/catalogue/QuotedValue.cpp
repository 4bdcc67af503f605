/*
 * Shortens long values: 41 units become 40, or 39 before a split pair, plus "…".
 */
#include "catalogue/QuotedValue.h"

QString QuotedValue(const QString &value)
{
    if (value.size() <= kQuotedValueLength)
        return value;
    qsizetype length = kQuotedValueLength;
    if (value[length - 1].isHighSurrogate())
        --length;
    return value.left(length) + QChar(0x2026);
}
