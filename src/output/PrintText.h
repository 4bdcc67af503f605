#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QPaintDevice;
class QPainter;
struct stCharFormat;

// A printer font from a character format: the format's face and size (tenths
// of a point) on the device, italic, underline and strike-out as set, and
// bold weight when bold.
QFont MakePrintFont(const stCharFormat &format, QPaintDevice *device);

// The extent of the text in the format's font at the format's own size, in the painter's device units.
QSize MeasureTextWithFont(QPainter &painter, const QString &text, const stCharFormat &format);
