/*
 * Lays out and draws the header and footer lines of a printed page and yields the body rectangle
 * between them. DrawPageHeaderFooter turns each of the six item codes into text through
 * FormatHeaderFooterItem, which shortens it to a third of the page width. Measuring and drawing
 * both use BandFormat, so that the measured widths hold for the drawn text. The start time is
 * shared by the whole process and should be set before the pages of a job are drawn.
 */
#include "output/PageHeaderFooter.h"

#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "output/PrintText.h"

#include <QFileInfo>

#include <array>

namespace {

constexpr uint16_t kBandFontSize = 105;
// Height of a band in text lines: one for the text and half a line as the gap to the body.
constexpr double kBandLines = 1.5;

QDateTime &JobStartTime()
{
    static QDateTime time;
    return time;
}

QString PageNumber(int page)
{
    // Padded to two places, so 7 becomes " 7"; 123 stays as it is.
    return QString::number(page).rightJustified(2);
}

QString PageOfCount(int page, int pageCount)
{
    return PageNumber(page) + QStringLiteral(" / ") + PageNumber(pageCount);
}

QString ItemText(const CDocumentData &data, const stPrintSettings &settings, int itemCode, int page,
                 int pageCount)
{
    const QDateTime start = PrintJobStartTime();
    switch (itemCode) {
    case 1:
        return data.header.Title;
    case 2:
        // The minor number is padded with a zero and the major one with a blank: 1 and 5 give "
        // 1.05".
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
        return PageOfCount(page, pageCount);
    case 9:
        return QStringLiteral("ページ ") + PageNumber(page);
    case 10:
        return QStringLiteral("ページ ") + PageOfCount(page, pageCount);
    case 11:
        return QStringLiteral("Page ") + PageNumber(page);
    case 12:
        return QStringLiteral("Page ") + PageOfCount(page, pageCount);
    case 13:
        return settings.headerFooterText1;
    case 14:
        return settings.headerFooterText2;
    // An unknown code gives an empty text, which is skipped when drawing.
    default:
        return {};
    }
}

stCharFormat BandFormat(uint32_t color = 0)
{
    stCharFormat format;
    format.Face = GetDefaultFontFace();
    format.Size = kBandFontSize;
    format.Color = color;
    format.UnderLine = 0;
    format.Bold = 0;
    format.Italic = 0;
    format.StrikeOut = 0;
    return format;
}

} // namespace

void SetPrintJobStartTime(const QDateTime &time)
{
    JobStartTime() = time;
}

QDateTime PrintJobStartTime()
{
    // Until a start time is set this is the current time, so two calls may then differ.
    return JobStartTime().isValid() ? JobStartTime() : QDateTime::currentDateTime();
}

QString TruncateToWidth(CPrintCanvas &canvas, const QString &text, int width)
{
    const stCharFormat format = BandFormat();
    if (canvas.TextExtent(text, format).width() <= width)
        return text;
    // Widths grow with the prefix: the longest prefix narrower than the width by halving.
    qsizetype fits = 0;
    // The prefix of length fits is narrower than the width, or empty, and the one of length
    // tooWide is not. Each step halves the gap until the two are neighbours: for 8 characters of
    // which 5 fit, the lengths tried are 4, 6 and 5.
    qsizetype tooWide = text.size();
    while (tooWide - fits > 1) {
        const qsizetype middle = (fits + tooWide) / 2;
        if (canvas.TextExtent(text.left(middle), format).width() < width)
            fits = middle;
        else
            tooWide = middle;
    }
    return text.left(fits);
}

QString FormatHeaderFooterItem(CPrintCanvas &canvas, const CDocumentData &data,
                               const stPrintSettings &settings, int itemCode, int width, int page,
                               int pageCount)
{
    const QString text = ItemText(data, settings, itemCode, page, pageCount);
    return text.isEmpty() ? text : TruncateToWidth(canvas, text, width);
}

stPrintRect PageBodyRect(CPrintCanvas &canvas, const stPrintRect &pageRect)
{
    // A line height of 15 gives a band of 22, as the fraction is dropped. The same band is taken
    // off at the top and the bottom, even when no items are set.
    const int band = int(canvas.TextExtent(QStringLiteral(" "), BandFormat()).height() * kBandLines);
    return {pageRect.left, pageRect.top + band, pageRect.right, pageRect.bottom - band};
}

stPrintRect DrawPageHeaderFooter(CPrintCanvas &canvas, const CDocumentData &data, const stPrintRect &pageRect,
                                 const stPrintSettings &settings, bool draw, int page, int pageCount,
                                 uint32_t textColor)
{
    // Worked out before the draw check, so that a pass that only measures gets the same body as
    // the one that draws.
    const stPrintRect body = PageBodyRect(canvas, pageRect);
    if (!draw)
        return body;
    const stCharFormat format = BandFormat(textColor);
    const int third = pageRect.Width() / 3;
    const auto drawRow = [&](const std::array<uint16_t, 3> &items, int top) {
        for (int slot = 0; slot < 3; ++slot) {
            const QString text =
                FormatHeaderFooterItem(canvas, data, settings, items[size_t(slot)], third, page, pageCount);
            if (text.isEmpty())
                continue;
            const int width = canvas.TextExtent(text, format).width();
            // Left, centred and right in their thirds. With left 0, a page width of 100 and a text
            // 13 wide, third is 33 and x is 0, 43 or 86; the right item ends at 99 because of the
            // integer division.
            const int x = slot == 0   ? pageRect.left
                          : slot == 1 ? pageRect.left + third + (third - width) / 2
                                      : pageRect.left + 3 * third - width;
            canvas.DrawText(x, top, text, format);
        }
    };
    drawRow(settings.headerItems, pageRect.top);
    const int lineHeight = canvas.TextExtent(QStringLiteral(" "), format).height();
    // The footer line ends at the page bottom, which leaves the spare half line of its band
    // between it and the body.
    drawRow(settings.footerItems, pageRect.bottom - lineHeight);
    return body;
}
