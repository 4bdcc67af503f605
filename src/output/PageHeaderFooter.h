#pragma once

#include <QDateTime>
#include <QRect>
#include <QString>

class CDocumentData;
class QPaintDevice;
class QPainter;
struct stPrintSettings;

// The one-line header and footer of a printed page, with up to three items
// each (left, centre, right) chosen in the print settings.

// The moment the print job was prepared, printed on every page of the job.
void SetPrintJobStartTime(const QDateTime &time);
QDateTime PrintJobStartTime();

// The item's text, shortened to the width.
QString FormatHeaderFooterItem(QPainter &painter, const CDocumentData &data, const stPrintSettings &settings,
                               int itemCode, int width, int page, int pageCount);
// The whole text when it fits the width, else its longest prefix narrower than the width.
QString TruncateToWidth(QPainter &painter, const QString &text, int width);

// The body rectangle left between the header and footer bands of the page on the device.
QRect PageBodyRect(QPaintDevice &device, const QRect &pageRect);
// The body rectangle between the header band and the footer band of the page;
// with draw set the items are drawn, in the painter's current pen colour.
QRect DrawPageHeaderFooter(QPainter &painter, const CDocumentData &data, const QRect &pageRect,
                           const stPrintSettings &settings, bool draw, int page, int pageCount);
