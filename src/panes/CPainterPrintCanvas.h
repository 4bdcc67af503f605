#pragma once

#include "model/stLogicLine.h"
#include "output/CPrintCanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPixmap>

#include <memory>

class QPaintDevice;
class QPainter;

// The print canvas on a printer, a preview page or an image: extents from the
// device's font metrics, text drawn on its baseline (top + ascent). Without a
// painter the canvas only measures.
class CPainterPrintCanvas : public CPrintCanvas
{
  public:
    CPainterPrintCanvas(QPaintDevice &device, QPainter *painter);
    ~CPainterPrintCanvas() override;

    QPaintDevice &Device() const { return m_device; }
    // Where the following calls draw; null only measures.
    void SetPainter(QPainter *painter) { m_painter = painter; }

    int Resolution() const override;
    QSize TextExtent(const QString &text, const stCharFormat &format) override;
    void DrawText(int x, int top, const QString &text, const stCharFormat &format) override;
    void DrawLine(QPoint from, QPoint to, uint32_t colorRef, int width) override;
    void FillRect(const stPrintRect &rect, uint32_t colorRef) override;
    void DrawPicture(int pictureId, const QRect &source, const stPrintRect &target) override;

  private:
    struct stFontEntry
    {
        QFont font;
        QFontMetricsF metrics;
        int height = 0;
        // Widths of the texts measured in this font: layout measures a text
        // before drawing it, and the same keywords and names come back on every row.
        QHash<QString, int> widths;
    };
    stFontEntry &FontOf(const stCharFormat &format);

    QPaintDevice &m_device;
    QPainter *m_painter;
    // Fonts by face, size and styles: a page asks for the same few again and again.
    QHash<QString, std::shared_ptr<stFontEntry>> m_fonts;
    // The font asked for last, which the next call mostly asks for again.
    stCharFormat m_lastFormat;
    stFontEntry *m_lastFont = nullptr;
    QHash<int, QPixmap> m_pictures;
};
