#pragma once

#include <functional>

class QWidget;

// Runs the work once, in the event loop, right after the window has painted
// itself for the first time: what the first picture does not show is built
// while the user already sees the window. A window that is not painted soon
// (minimized, or never exposed) gets the work after a short wait instead.
void RunAfterFirstPaint(QWidget &window, std::function<void()> work);
