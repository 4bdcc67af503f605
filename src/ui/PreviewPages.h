#pragma once

#include <QPoint>
#include <QSize>

#include <functional>

class QPainter;

// The pages a print preview shows: how many, the paper they lie on and how one is drawn.
// Every page is drawn afresh when it comes into view, so a page is drawn whole or not at all.
struct stPreviewPages
{
    int count = 0;
    // The paper in the device units the pages are drawn in, and the dots of those units per inch.
    QSize paper;
    int resolution = 96;
    // Where the drawing's origin lies on the paper (the printable area's corner).
    QPoint printable;
    // Draws the page (from 1) in device units from the printable area's corner.
    std::function<void(QPainter &painter, int page)> draw;
};
