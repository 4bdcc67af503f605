#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class CPrintCanvas;
class QPaintDevice;
struct stCharFormat;

// A printer font from a character format: the format's face and size (tenths
// of a point) on the device, italic, underline and strike-out as set, and
// bold weight when bold; no shaping where the script needs none.
QFont MakePrintFont(const stCharFormat &format, QPaintDevice *device);

// The extent of the text in the format's font at the format's own size (no zoom), in device units.
QSize MeasureTextWithFont(CPrintCanvas &canvas, const QString &text, const stCharFormat &format);

// The format with its size scaled by the zoom percentage (integer division).
stCharFormat ZoomedFormat(const stCharFormat &format, int zoom);
