#include "output/PrintText.h"

#include "model/stLogicLine.h"
#include "output/CPrintCanvas.h"
#include "platform/ui/FontMapping.h"

namespace {

constexpr double kTenthsPerPoint = 10.0;
// A size of 0 would give the device's default size, far from what the format asks.
constexpr double kSmallestPoint = 0.1;
constexpr int kFullZoom = 100;

} // namespace

QFont MakePrintFont(const stCharFormat &format, QPaintDevice *device)
{
    QFont font(DisplayFontFamily(format.Face), -1);
    font.setPointSizeF(std::max(kSmallestPoint, format.Size / kTenthsPerPoint));
    font.setItalic(format.Italic != 0);
    font.setUnderline(format.UnderLine != 0);
    font.setStrikeOut(format.StrikeOut != 0);
    font.setWeight(format.Bold ? QFont::Bold : QFont::Normal);
    return device ? QFont(font, device) : font;
}

QSize MeasureTextWithFont(CPrintCanvas &canvas, const QString &text, const stCharFormat &format)
{
    return canvas.TextExtent(text, format);
}

stCharFormat ZoomedFormat(const stCharFormat &format, int zoom)
{
    stCharFormat zoomed = format;
    zoomed.Size = uint16_t(int(format.Size) * zoom / kFullZoom);
    return zoomed;
}
