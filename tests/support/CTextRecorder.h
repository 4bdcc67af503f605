/*
 * Captures painted text without producing an image. A QPainter opened on the device is handed the
 * inner engine, which drops shapes and pixmaps and appends the string of each text item to texts,
 * in painting order.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>

#include <limits>

// Keeps the texts painted on it, as a user would read them.
class CTextRecorder : public QPaintDevice
{
  public:
    CTextRecorder() { m_engine.texts = &texts; }
    ~CTextRecorder() override = default;
    // QPainter needs a non-const engine from this const method, which is why m_engine is mutable.
    QPaintEngine *paintEngine() const override { return &m_engine; }

    QStringList texts;

  protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            // Reached by the sizes in millimetres among others: 4000 pixels at 96 dpi are about
            // 1058 mm, so 1000 roughly fits.
            return 1000;
        }
    }

  private:
    struct CEngine : QPaintEngine
    {
        CEngine() : QPaintEngine(AllFeatures) {}
        // QPainter::begin() fails if the engine returns false here.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { texts->append(item.text()); }
        Type type() const override { return User; }

        QStringList *texts = nullptr;
    };
    mutable CEngine m_engine;
};
