#include "output/PageHeaderFooter.h"

#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "output/PrintText.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr uint16_t kBandFontSize = 105;
constexpr double kBandLines = 1.5;

QDateTime &JobStartTime()
{
    static QDateTime time;
    return time;
}

QString PageNumber(int page)
{
    return QString::number(page).rightJustified(2);
}

QString ItemText(const CDocumentData &data, const stPrintSettings &settings, int itemCode, int page,
                 int pageCount)
{
    const QDateTime start = PrintJobStartTime();
    switch (itemCode) {
    case 1:
        return data.header.Title;
    case 2:
        return QStringLiteral("%1.%2")
            .arg(data.header.Major, 2)
            .arg(data.header.Minor, 2, 10, QLatin1Char('0'));
    case 3: {
        const CCoreServices *services = CCoreServices::Instance();
        return services ? QFileInfo(services->DocumentPath()).fileName() : QString();
    }
    case 4:
        return start.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    case 5:
        return start.toString(QStringLiteral("yyyy/MM/dd"));
    case 6:
        return start.toString(QStringLiteral("HH:mm:ss"));
    case 7:
        return PageNumber(page);
    case 8:
        return PageNumber(page) + QStringLiteral(" / ") + PageNumber(pageCount);
    case 9:
        return QStringLiteral("ページ ") + PageNumber(page);
    case 10:
        return QStringLiteral("ページ ") + PageNumber(page) + QStringLiteral(" / ") + PageNumber(pageCount);
    case 11:
        return QStringLiteral("Page ") + PageNumber(page);
    case 12:
        return QStringLiteral("Page ") + PageNumber(page) + QStringLiteral(" / ") + PageNumber(pageCount);
    case 13:
        return settings.headerFooterText1;
    case 14:
        return settings.headerFooterText2;
    default:
        return {};
    }
}

stCharFormat BandFormat()
{
    stCharFormat format;
    format.Face = GetDefaultFontFace();
    format.Size = kBandFontSize;
    return format;
}

} // namespace

void SetPrintJobStartTime(const QDateTime &time)
{
    JobStartTime() = time;
}

QDateTime PrintJobStartTime()
{
    return JobStartTime().isValid() ? JobStartTime() : QDateTime::currentDateTime();
}

QString TruncateToWidth(QPainter &painter, const QString &text, int width)
{
    const QFontMetrics metrics(painter.font(), painter.device());
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    QString prefix = text;
    while (!prefix.isEmpty() && metrics.horizontalAdvance(prefix) >= width)
        prefix.chop(1);
    return prefix;
}

QString FormatHeaderFooterItem(QPainter &painter, const CDocumentData &data, const stPrintSettings &settings,
                               int itemCode, int width, int page, int pageCount)
{
    const QString text = ItemText(data, settings, itemCode, page, pageCount);
    return text.isEmpty() ? text : TruncateToWidth(painter, text, width);
}

QRect PageBodyRect(QPaintDevice &device, const QRect &pageRect)
{
    const QFontMetrics metrics(MakePrintFont(BandFormat(), &device), &device);
    const int band = int(metrics.height() * kBandLines);
    return QRect(QPoint(pageRect.left(), pageRect.top() + band),
                 QPoint(pageRect.right(), pageRect.bottom() - band));
}

QRect DrawPageHeaderFooter(QPainter &painter, const CDocumentData &data, const QRect &pageRect,
                           const stPrintSettings &settings, bool draw, int page, int pageCount)
{
    const QRect body = PageBodyRect(*painter.device(), pageRect);
    if (!draw)
        return body;
    const QFont font = MakePrintFont(BandFormat(), painter.device());
    const QFontMetrics metrics(font, painter.device());
    painter.save();
    painter.setFont(font);
    const int third = pageRect.width() / 3;
    const auto drawRow = [&](const std::array<uint16_t, 3> &items, int top) {
        for (int slot = 0; slot < 3; ++slot) {
            const QString text =
                FormatHeaderFooterItem(painter, data, settings, items[slot], third, page, pageCount);
            if (text.isEmpty())
                continue;
            const int width = metrics.horizontalAdvance(text);
            const int x = slot == 0   ? pageRect.left()
                          : slot == 1 ? pageRect.left() + third + (third - width) / 2
                                      : pageRect.left() + 3 * third - width;
            painter.drawText(x, top + metrics.ascent(), text);
        }
    };
    drawRow(settings.headerItems, pageRect.top());
    drawRow(settings.footerItems, pageRect.top() + pageRect.height() - metrics.height());
    painter.restore();
    return body;
}
