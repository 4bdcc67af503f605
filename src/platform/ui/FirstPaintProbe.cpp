/*
 * An application-wide event filter waits for the first paint of the awaited kind of window, then
 * queues the report and an exit with code 0 on the event loop. It passes every event on, so
 * painting runs as usual, and a flag that stays set limits the report to one.
 */
#include "platform/ui/FirstPaintProbe.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTimer>

#include <cstdio>

namespace {

class CFirstPaintProbe : public QObject
{
  public:
    CFirstPaintProbe(QApplication &app, bool functionWindow) : QObject(&app), m_functionWindow(functionWindow)
    {
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && event->type() == QEvent::Paint && IsAwaited(watched)) {
            m_done = true;
            // The paint itself finishes first; the report follows in the next turn of the loop.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("first-paint\n", stdout);
                // Output to a pipe is buffered, so the flush hands the line to the reader at once.
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool IsAwaited(const QObject *watched) const
    {
        if (m_functionWindow)
            return qobject_cast<const QMdiSubWindow *>(watched) != nullptr;
        return qobject_cast<const QMainWindow *>(watched) != nullptr;
    }

    bool m_functionWindow;
    bool m_done = false;
};

} // namespace

void InstallFirstPaintProbe(QApplication &app)
{
    const QByteArray target = qgetenv("ZUP_EXIT_AT_FIRST_PAINT");
    if (target.isEmpty())
        return;
    // Any value but "function-window" waits for the main window.
    app.installEventFilter(new CFirstPaintProbe(app, target == "function-window"));
}
