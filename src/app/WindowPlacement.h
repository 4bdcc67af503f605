#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of the given size goes over the middle of the frame, kept on
// a screen of the given size: never past its right or bottom edge, never
// before its left or top edge.
QPoint CenteredOnFrame(QSize window, const QRect &frame, QSize screen);

// Moves a tool window over the middle of the main frame on the primary
// screen; nothing happens while the main frame does not exist.
void CenterWindowOnMainFrame(QWidget *window);

// Brings a window to the front; a minimised one comes back as it was before,
// maximised, full screen or normal.
void BringWindowToFront(QWidget &window);
