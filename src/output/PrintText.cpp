#include "output/PrintText.h"

#include "model/stLogicLine.h"
#include "output/CPrintCanvas.h"
#include "platform/ui/FontMapping.h"

namespace {

// A size of 0 would give the device's default size, far from what the format asks.
constexpr double kSmallestPoint = 0.1;

} // namespace

QFont MakePrintFont(const stCharFormat &format, QPaintDevice *device)
{
    QFont font(DisplayFontFamily(format.Face), -1);
    font.setPointSizeF(std::max(kSmallestPoint, format.Size / kTenthsPerPoint));
    font.setItalic(format.Italic != 0);
    font.setUnderline(format.UnderLine != 0);
    font.setStrikeOut(format.StrikeOut != 0);
    font.setWeight(format.Bold ? QFont::Bold : QFont::Normal);
    // The PDF writer names the character of a glyph from the font's character
    // map only, so a glyph that layout features put in place of another (the
    // CJK faces' digits after Latin letters) would read back as nothing. Text
    // that needs no shaping is printed with the glyphs of its characters.
    font.setStyleStrategy(QFont::PreferNoShaping);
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
