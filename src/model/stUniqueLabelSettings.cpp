#include "model/stUniqueLabelSettings.h"

#include "model/CDocumentData.h"

#include <QDateTime>
#include <QThread>
#include <QTimeZone>

#include <unordered_set>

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

QString NumberedLabel(const QString &prefix, const std::unordered_set<QString> &used)
{
    for (int number = 1; number <= kLastNumber; ++number) {
        QString label = prefix + QString::asprintf("%03d", number);
        if (!used.contains(label))
            return label;
    }
    return QString();
}

QString TimeStamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    const int offsetMinutes = now.offsetFromUtc() / kSecondsPerMinute;
    const QString sign = offsetMinutes > 0   ? QStringLiteral("+")
                         : offsetMinutes < 0 ? QStringLiteral("-")
                                             : QString();
    const int absolute = std::abs(offsetMinutes);
    const QDate date = now.date();
    const QTime time = now.time();
    return QString::asprintf("%04d/%02d/%02d %02d:%02d:%02d.%03d", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second(), time.msec()) +
           QStringLiteral(" UTC") + sign +
           QString::asprintf("%02d:%02d", absolute / kMinutesPerHour, absolute % kMinutesPerHour);
}

QString StampedLabel(const std::unordered_set<QString> &used)
{
    QString label = TimeStamp();
    while (used.contains(label)) {
        QThread::msleep(kStampRetryMilliseconds);
        label = TimeStamp();
    }
    return label;
}
} // namespace

QString MakeUniqueLabel(const CFunctionHolder &holder, const stUniqueLabelSettings &settings)
{
    switch (settings.method) {
    case stUniqueLabelSettings::PrefixAndNumber:
        return NumberedLabel(settings.prefix, UsedLabels(holder, settings));
    case stUniqueLabelSettings::TimeStamp:
        return StampedLabel(UsedLabels(holder, settings));
    default:
        return QString();
    }
}

QString MakeUniqueLabel()
{
    CDocumentData &data = GetDocumentData();
    return MakeUniqueLabel(data.functionHolder, data.uniqueLabels);
}
