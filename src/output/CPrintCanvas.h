#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

struct stCharFormat;

// A rectangle in device units with the edges as the page arithmetic names
// them: right and bottom lie just outside, width = right - left.
struct stPrintRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const stPrintRect &other) const = default;
};

// Where printed pages are measured and drawn. The layout of every print
// target goes through this interface only, so that pagination runs the same
// on a printer, in the preview and on fixed test metrics.
class CPrintCanvas
{
  public:
    virtual ~CPrintCanvas() = default;

    // Device units per inch.
    virtual int Resolution() const = 0;
    // Width and line height of the text in the format's font at the format's own size.
    virtual QSize TextExtent(const QString &text, const stCharFormat &format) = 0;
    // The text with its top-left corner at (x, top), in the format's font and colour.
    virtual void DrawText(int x, int top, const QString &text, const stCharFormat &format) = 0;
    // Colours are Windows colour references (0x00BBGGRR).
    virtual void DrawLine(QPoint from, QPoint to, uint32_t colorRef, int width) = 0;
    virtual void FillRect(const stPrintRect &rect, uint32_t colorRef) = 0;
    // The source area of one of the program's pictures, stretched onto the target.
    virtual void DrawPicture(int pictureId, const QRect &source, const stPrintRect &target) = 0;
};
