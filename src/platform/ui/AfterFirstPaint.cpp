#include "platform/ui/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// The wait for a window that is not painted: longer than any window system
// takes to show a new window, short enough to pass unnoticed.
constexpr int kUnpaintedWaitMs = 500;

class CAfterFirstPaint : public QObject
{
  public:
    CAfterFirstPaint(QWidget &window, std::function<void()> work) : QObject(&window), m_work(std::move(work))
    {
        window.installEventFilter(this);
        m_fallback.setSingleShot(true);
        connect(&m_fallback, &QTimer::timeout, this, &CAfterFirstPaint::Run);
        m_fallback.start(kUnpaintedWaitMs);
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_queued) {
            m_queued = true;
            // The paint itself and its flush to the screen finish first.
            QMetaObject::invokeMethod(this, &CAfterFirstPaint::Run, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void Run()
    {
        if (!m_work)
            return;
        m_fallback.stop();
        parent()->removeEventFilter(this);
        const std::function<void()> work = std::move(m_work);
        m_work = nullptr;
        deleteLater();
        work();
    }

    std::function<void()> m_work;
    QTimer m_fallback;
    bool m_queued = false;
};

} // namespace

void RunAfterFirstPaint(QWidget &window, std::function<void()> work)
{
    new CAfterFirstPaint(window, std::move(work));
}
