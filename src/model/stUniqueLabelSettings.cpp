/*
 * Creates and checks the unique labels of functions. The chosen method yields either a prefix with
 * a number or a time stamp. For time stamps and for IsUniqueLabelFree, a label is taken when a
 * function carries it or the extinct list holds it. Nothing here reserves a new label, so the
 * caller must store it before asking for the next one.
 */
#include "model/stUniqueLabelSettings.h"

#include "model/CDocumentData.h"
#include "model/CLabelNumbers.h"
#include "model/UniqueLabels.h"

#include <QDateTime>
#include <QThread>
#include <QTimeZone>

#include <unordered_set>

namespace {
constexpr int kStampRetryMilliseconds = 10;
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;

std::unordered_set<QString> UsedLabels(const CFunctionHolder &holder, const stUniqueLabelSettings &settings)
{
    std::unordered_set<QString> used(settings.extinctLabels.begin(), settings.extinctLabels.end());
    for (const auto &[id, function] : holder.Functions())
        used.insert(function.UniqueLabel);
    return used;
}

QString NumberedLabel(const CFunctionHolder &holder, const stUniqueLabelSettings &settings)
{
    CLabelNumbers numbers;
    numbers.Scan(holder, settings);
    return numbers.Take();
}

QString StampedLabel(const std::unordered_set<QString> &used)
{
    QString label = FormatUniqueLabelTimestamp(QDateTime::currentDateTime());
    while (used.contains(label)) {
        // Stamps resolve to a millisecond, so a pause of 10 leads to a new text; the calling
        // thread blocks meanwhile.
        QThread::msleep(kStampRetryMilliseconds);
        label = FormatUniqueLabelTimestamp(QDateTime::currentDateTime());
    }
    return label;
}
} // namespace

QString MakeUniqueLabel(const CFunctionHolder &holder, const stUniqueLabelSettings &settings)
{
    switch (settings.method) {
    case stUniqueLabelSettings::PrefixAndNumber:
        return NumberedLabel(holder, settings);
    case stUniqueLabelSettings::TimeStamp:
        return StampedLabel(UsedLabels(holder, settings));
    default:
        // Other method values give an empty label, which callers must expect.
        return QString();
    }
}

QString NumberedUniqueLabel(const QString &prefix, int number)
{
    // Pads to at least three digits: 7 gives 007 and 1234 stays whole. The prefix stays outside
    // the format string, so a percent sign in it is kept as text.
    return prefix + QString::asprintf("%03d", number);
}

QString FormatUniqueLabelTimestamp(const QDateTime &moment)
{
    const int offsetMinutes = moment.offsetFromUtc() / kSecondsPerMinute;
    const QString sign = offsetMinutes > 0   ? QStringLiteral("+")
                         : offsetMinutes < 0 ? QStringLiteral("-")
                                             : QString();
    // The sign is written apart, so the division and remainder need a positive value: -210 minutes
    // gives -03:30, and 0 gives 00:00 with no sign.
    const int absolute = std::abs(offsetMinutes);
    const QDate date = moment.date();
    const QTime time = moment.time();
    return QString::asprintf("%04d/%02d/%02d %02d:%02d:%02d.%03d", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second(), time.msec()) +
           QStringLiteral(" UTC") + sign +
           QString::asprintf("%02d:%02d", absolute / kMinutesPerHour, absolute % kMinutesPerHour);
}

// A function's own current label also counts as taken, since no function is left out of the
// comparison.
bool IsUniqueLabelFree(const CFunctionHolder &holder, const stUniqueLabelSettings &settings,
                       const QString &label)
{
    if (settings.extinctLabels.contains(label))
        return false;
    for (const auto &[id, function] : holder.Functions()) {
        if (function.UniqueLabel == label)
            return false;
    }
    return true;
}

QString MakeUniqueLabel()
{
    CDocumentData &data = GetDocumentData();
    return MakeUniqueLabel(data.functionHolder, data.uniqueLabels);
}
