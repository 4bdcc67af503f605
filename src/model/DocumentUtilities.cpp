/*
 * Looks up ambiguous words and converts effort hours with the word list and work table of the
 * current document.
 */
#include "model/DocumentUtilities.h"

#include "model/CDocumentData.h"

namespace {
constexpr float kUnknownUnit = -1.0f;
}

bool IsAmbiguousWord(const QString &text)
{
    return GetDocumentData().fuzzwords.words.contains(text);
}

float ConvertEffortHours(float hours, int unit)
{
    const stWorkTable &work = GetDocumentData().workTable;
    switch (unit) {
    case EffortUnit::Hours:
        return hours;
    case EffortUnit::Days:
        // With 8 hours a day and 20 days a month, 320 hours give 40 days or 2 months.
        return hours / work.UnitDayToHour;
    case EffortUnit::Months:
        return hours / (work.UnitMonthToDay * work.UnitDayToHour);
    case EffortUnit::Years:
        return hours / (work.UnitYearToMonth * work.UnitMonthToDay * work.UnitDayToHour);
    default:
        return kUnknownUnit;
    }
}
