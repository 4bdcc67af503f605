#include "model/stLogicLine.h"
#include "output/PrintText.h"
#include "panes/CPainterPrintCanvas.h"

#include <QImage>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The width of a text measured afresh in the font a format asks for.
int FreshWidth(QImage &device, const QString &text, const stCharFormat &format)
{
    return int(std::ceil(QFontMetricsF(MakePrintFont(format, &device), &device).horizontalAdvance(text)));
}

TEST(PainterPrintCanvasTest, WidthsKeptBetweenCallsAreThoseOfEachCallsOwnFont)
{
    QImage device(200, 200, QImage::Format_RGB32);
    device.setDotsPerMeterX(23622); // 600 dpi, as a printer
    device.setDotsPerMeterY(23622);
    CPainterPrintCanvas canvas(device, nullptr);
    stCharFormat plain;
    plain.Size = 100;
    // Each differs from the plain format in one thing the font depends on.
    const auto variant = [&plain](auto change) {
        stCharFormat format = plain;
        change(format);
        return format;
    };
    const stCharFormat formats[] = {
        plain,
        variant([](stCharFormat &f) { f.Bold = 1; }),
        variant([](stCharFormat &f) { f.Italic = 1; }),
        variant([](stCharFormat &f) { f.Size = 240; }),
        variant([](stCharFormat &f) { f.Face = QStringLiteral("Monospace"); }),
        variant([](stCharFormat &f) { f.Color = 0x0000FF; }),
    };
    const QString texts[] = {QStringLiteral("member を state にする"), QStringLiteral(" "),
                             QStringLiteral("WWWWiiii")};
    // Twice round, so that the second round answers from what the first kept.
    for (int round = 0; round < 2; ++round)
        for (const stCharFormat &format : formats)
            for (const QString &text : texts) {
                const QSize extent = canvas.TextExtent(text, format);
                EXPECT_EQ(extent.width(), FreshWidth(device, text, format)) << round << text.toStdString();
                EXPECT_EQ(extent.height(),
                          int(std::ceil(QFontMetricsF(MakePrintFont(format, &device), &device).height())));
            }
    EXPECT_NE(canvas.TextExtent(texts[2], formats[0]).width(),
              canvas.TextExtent(texts[2], formats[3]).width());
}

} // namespace
