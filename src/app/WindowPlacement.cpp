/*
 * Centres windows on the main frame within the primary screen and brings a window to the front.
 * The arithmetic is kept apart from the widgets: CenteredOnFrame works on plain sizes and
 * rectangles.
 */
#include "app/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// A frame at 700 of length 800 and a window of 400 give 900, which a screen of 1000 limits to 600.
// The lower bound comes last, so a window larger than the screen starts at 0 and keeps its top
// left corner in view.
int CenteredCoordinate(int frameStart, int frameLength, int windowLength, int screenLength)
{
    const int start = frameStart + (frameLength - windowLength) / 2;
    return std::max(std::min(start, screenLength - windowLength), 0);
}

QWidget *MainFrame()
{
    const auto windows = QApplication::topLevelWidgets();
    // The frame is found by its class name through Qt's meta-object, so its header is not needed
    // here.
    const auto frame = std::find_if(windows.begin(), windows.end(),
                                    [](const QWidget *window) { return window->inherits("CMainFrame"); });
    return frame == windows.end() ? nullptr : *frame;
}

} // namespace

QPoint CenteredOnFrame(QSize window, const QRect &frame, QSize screen)
{
    return {CenteredCoordinate(frame.left(), frame.width(), window.width(), screen.width()),
            CenteredCoordinate(frame.top(), frame.height(), window.height(), screen.height())};
}

void CenterWindowOnMainFrame(QWidget *window)
{
    const QWidget *frame = MainFrame();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!window || !frame || !screen)
        return;
    // Qt's move() places the outer frame of a window, so the sizes include title bar and borders.
    window->move(CenteredOnFrame(window->frameGeometry().size(), frame->frameGeometry(), screen->size()));
    window->update();
}

void BringWindowToFront(QWidget &window)
{
    // The window keeps its maximised or full-screen state while it is minimised.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}
