#pragma once

class QApplication;

// Start-up measurements: with the environment variable ZUP_EXIT_AT_FIRST_PAINT
// set to "frame" (the main window) or "function-window" (the first window of
// a unit function), the program writes "first-paint" to its standard output
// once that window has painted for the first time and leaves its event loop.
// Without the variable nothing is installed.
void InstallFirstPaintProbe(QApplication &app);
