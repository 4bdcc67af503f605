/*
 * Runs a function on a worker thread while a local event loop keeps the calling thread's events
 * moving and a timer polls the progress for a stop.
 */
#include "panes/WorkAwayUnderProgress.h"

#include "panes/CPacedRunProgress.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// How often the progress is looked at while the worker runs.
constexpr int kWorkAwayWatchMs = 20;

} // namespace

bool WorkAwayUnderProgress(CPacedRunProgress &progress, const std::function<void()> &work,
                           const std::function<void()> &stop)
{
    bool stopped = false;
    QEventLoop loop;
    QTimer watch;
    watch.setInterval(kWorkAwayWatchMs);
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        // After a stop, later ticks return here, so `stop` runs only once while the loop waits for
        // the worker.
        if (stopped || progress.Report(0, 0))
            return;
        stopped = true;
        if (stop)
            stop();
    });
    const std::unique_ptr<QThread> worker(QThread::create(work));
    // Connected before the start, so even a worker that ends at once ends the loop.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    watch.start();
    worker->start();
    loop.exec();
    worker->wait();
    return !stopped;
}
