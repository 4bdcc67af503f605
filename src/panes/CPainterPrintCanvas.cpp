/*
 * Measures and draws print output through Qt for one paint device. Measuring and drawing share the
 * font entries that FontOf builds from a character format, so a text is drawn in the very font its
 * width was taken from. Fonts, text widths and pictures are kept for the life of the canvas.
 * Without a painter the drawing calls return at once, while TextExtent still works.
 */
#include "panes/CPainterPrintCanvas.h"

#include "model/Palette.h"
#include "model/stLogicLine.h"
#include "output/PrintText.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// Bounds the widths kept per font when one canvas measures a whole document.
constexpr qsizetype kMaxCachedWidths = 1 << 16;

QColor FromColorRef(uint32_t colorRef)
{
    return QColor::fromRgb(ColorRefToRgb(colorRef));
}

QString FontKey(const stCharFormat &format)
{
    // A bold face Serif of size 90 gives "Serif|90|1000". The key must cover the same fields as
    // SameFont, or two fonts would share one entry.
    return format.Face + u'|' + QString::number(format.Size) + u'|' + QString::number(format.Bold != 0) +
           QString::number(format.Italic != 0) + QString::number(format.UnderLine != 0) +
           QString::number(format.StrikeOut != 0);
}

// What the font of a format depends on; the colour is not part of it.
bool SameFont(const stCharFormat &a, const stCharFormat &b)
{
    return a.Size == b.Size && (a.Bold != 0) == (b.Bold != 0) && (a.Italic != 0) == (b.Italic != 0) &&
           (a.UnderLine != 0) == (b.UnderLine != 0) && (a.StrikeOut != 0) == (b.StrikeOut != 0) &&
           a.Face == b.Face;
}

// The pictures are drawn on magenta, which prints as white paper.
QPixmap LoadPicture(int pictureId)
{
    QImage image(QStringLiteral(":/pictures/%1").arg(pictureId));
    if (image.isNull())
        return {};
    // In a format with a colour table setPixel would take an index, not a colour.
    image = image.convertToFormat(QImage::Format_ARGB32);
    // The comparison masks out alpha and takes exact magenta only; blended edge pixels stay as
    // they are.
    const QRgb magenta = qRgb(255, 0, 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (magenta & 0xFFFFFF))
                image.setPixel(x, y, qRgb(255, 255, 255));
    return QPixmap::fromImage(image);
}

} // namespace

CPainterPrintCanvas::CPainterPrintCanvas(QPaintDevice &device, QPainter *painter)
    : m_device(device), m_painter(painter)
{
}

CPainterPrintCanvas::~CPainterPrintCanvas() = default;

int CPainterPrintCanvas::Resolution() const
{
    return m_device.logicalDpiY();
}

CPainterPrintCanvas::stFontEntry &CPainterPrintCanvas::FontOf(const stCharFormat &format)
{
    // Spares building the key string when the same font is asked for again in a row.
    if (m_lastFont && SameFont(format, m_lastFormat))
        return *m_lastFont;
    const QString key = FontKey(format);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        const QFont font = MakePrintFont(format, &m_device);
        const QFontMetricsF metrics(font, &m_device);
        // The entry lives behind a shared pointer, so its address, kept in m_lastFont, stays valid
        // when the hash grows and moves its values.
        it = m_fonts.insert(key, std::make_shared<stFontEntry>(
                                     stFontEntry{font, metrics, int(std::ceil(metrics.height())), {}}));
    }
    m_lastFormat = format;
    m_lastFont = it->get();
    return *m_lastFont;
}

QSize CPainterPrintCanvas::TextExtent(const QString &text, const stCharFormat &format)
{
    stFontEntry &entry = FontOf(format);
    auto width = entry.widths.constFind(text);
    if (width == entry.widths.cend()) {
        // Clearing invalidates the iterator from the lookup; the insert below sets it anew.
        if (entry.widths.size() >= kMaxCachedWidths)
            entry.widths.clear();
        // Rounded up, so that 41.2 counts as 42 and the text is not wider than its extent says.
        width = entry.widths.insert(text, int(std::ceil(entry.metrics.horizontalAdvance(text))));
    }
    return QSize(*width, entry.height);
}

void CPainterPrintCanvas::DrawText(int x, int top, const QString &text, const stCharFormat &format)
{
    if (!m_painter)
        return;
    const stFontEntry &entry = FontOf(format);
    m_painter->setFont(entry.font);
    m_painter->setPen(FromColorRef(format.Color));
    // Qt draws from the baseline: a top of 100 and an ascent of 12.5 give 112.5.
    m_painter->drawText(QPointF(x, top + entry.metrics.ascent()), text);
}

void CPainterPrintCanvas::DrawLine(QPoint from, QPoint to, uint32_t colorRef, int width)
{
    if (!m_painter)
        return;
    m_painter->setPen(QPen(FromColorRef(colorRef), width, Qt::SolidLine, Qt::FlatCap));
    m_painter->drawLine(from, to);
}

void CPainterPrintCanvas::FillRect(const stPrintRect &rect, uint32_t colorRef)
{
    if (m_painter)
        m_painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), FromColorRef(colorRef));
}

void CPainterPrintCanvas::DrawPicture(int pictureId, const QRect &source, const stPrintRect &target)
{
    if (!m_painter)
        return;
    auto it = m_pictures.find(pictureId);
    // A picture that fails to load is kept as a null pixmap, so it is not tried again.
    if (it == m_pictures.end())
        it = m_pictures.insert(pictureId, LoadPicture(pictureId));
    if (it->isNull())
        return;
    m_painter->drawPixmap(QRect(target.left, target.top, target.Width(), target.Height()), *it, source);
}
