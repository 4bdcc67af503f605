#pragma once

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
    };
    const stFontEntry &FontOf(const stCharFormat &format);

    QPaintDevice &m_device;
    QPainter *m_painter;
    // Fonts by face, size and styles: a page asks for the same few again and again.
    QHash<QString, std::shared_ptr<stFontEntry>> m_fonts;
    QHash<int, QPixmap> m_pictures;
};
