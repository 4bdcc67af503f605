#pragma once

#include "output/CPrintCanvas.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

class CDocumentData;
struct stPrintSettings;

// The one-line header and footer of a printed page, with up to three items
// each (left, centre, right) chosen in the print settings.

// The moment the print job was prepared, printed on every page of the job.
void SetPrintJobStartTime(const QDateTime &time);
QDateTime PrintJobStartTime();

// The item's text, shortened to the width.
QString FormatHeaderFooterItem(CPrintCanvas &canvas, const CDocumentData &data,
                               const stPrintSettings &settings, int itemCode, int width, int page,
                               int pageCount);
// The whole text when it fits the width, else its longest prefix narrower than the width.
QString TruncateToWidth(CPrintCanvas &canvas, const QString &text, int width);

// The body rectangle left between the header and footer bands of the page.
stPrintRect PageBodyRect(CPrintCanvas &canvas, const stPrintRect &pageRect);
// The body rectangle between the header band and the footer band of the page;
// with draw set the items are drawn in the text colour.
stPrintRect DrawPageHeaderFooter(CPrintCanvas &canvas, const CDocumentData &data, const stPrintRect &pageRect,
                                 const stPrintSettings &settings, bool draw, int page, int pageCount,
                                 uint32_t textColor = 0);
