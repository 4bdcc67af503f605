#include "model/stUniqueLabelSettings.h"

#include "model/CDocumentData.h"
#include "model/UniqueLabels.h"

#include <QDateTime>
#include <QThread>
#include <QTimeZone>

#include <unordered_set>
#include <vector>

namespace {
constexpr int kLastNumber = 0x7FFFFFFE;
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

// The number a label carries when it is the prefix followed by a number as
// NumberedUniqueLabel writes it (at least three digits, no further leading
// zero); 0 for any other label.
qsizetype LabelNumber(QStringView label, QStringView prefix)
{
    if (!label.startsWith(prefix))
        return 0;
    const QStringView digits = label.sliced(prefix.size());
    if (digits.size() < 3 || digits.size() > 10 || (digits.size() > 3 && digits.front() == u'0'))
        return 0;
    qsizetype number = 0;
    for (const QChar c : digits) {
        if (!c.isDigit() || c.unicode() > u'9')
            return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// One pass over the labels in use marks the numbers taken; with n labels a free
// number lies among the first n + 1, so bulk imports stay linear per new unit function.
QString NumberedLabel(const CFunctionHolder &holder, const stUniqueLabelSettings &settings)
{
    std::vector<char> taken(holder.Functions().size() + settings.extinctLabels.size() + 2, 0);
    const auto mark = [&](const QString &label) {
        const qsizetype number = LabelNumber(label, settings.prefix);
        if (number > 0 && number < qsizetype(taken.size()))
            taken[number] = 1;
    };
    for (const QString &label : settings.extinctLabels)
        mark(label);
    for (const auto &[id, function] : holder.Functions())
        mark(function.UniqueLabel);
    for (qsizetype number = 1; number < qsizetype(taken.size()) && number <= kLastNumber; ++number) {
        if (!taken[number])
            return NumberedUniqueLabel(settings.prefix, int(number));
    }
    return QString();
}

QString StampedLabel(const std::unordered_set<QString> &used)
{
    QString label = FormatUniqueLabelTimestamp(QDateTime::currentDateTime());
    while (used.contains(label)) {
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
        return QString();
    }
}

QString NumberedUniqueLabel(const QString &prefix, int number)
{
    return prefix + QString::asprintf("%03d", number);
}

QString FormatUniqueLabelTimestamp(const QDateTime &moment)
{
    const int offsetMinutes = moment.offsetFromUtc() / kSecondsPerMinute;
    const QString sign = offsetMinutes > 0   ? QStringLiteral("+")
                         : offsetMinutes < 0 ? QStringLiteral("-")
                                             : QString();
    const int absolute = std::abs(offsetMinutes);
    const QDate date = moment.date();
    const QTime time = moment.time();
    return QString::asprintf("%04d/%02d/%02d %02d:%02d:%02d.%03d", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second(), time.msec()) +
           QStringLiteral(" UTC") + sign +
           QString::asprintf("%02d:%02d", absolute / kMinutesPerHour, absolute % kMinutesPerHour);
}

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
