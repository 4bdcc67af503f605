#include "panes/PacedFileWrite.h"

#include "docfile/SafeSave.h"
#include "panes/CPacedRunProgress.h"

#include <QThread>

#include <atomic>
#include <cerrno>
#include <thread>

namespace {

// How long the interface thread waits for the writer between two reports.
constexpr unsigned long kPacedWriteWaitMs = 5;

} // namespace

PacedFileWrite WriteFileUnderProgress(const QString &path, const std::function<bool(QIODevice &)> &write,
                                      CPacedRunProgress &progress, QString *message)
{
    std::atomic<bool> stop = false;
    std::atomic<bool> finished = false;
    bool saved = false;
    QString reason;
    std::thread writer([&] {
        saved = SaveFileAtomically(path, write, &reason, [&stop](int) {
            if (!stop)
                return true;
            errno = ECANCELED;
            return false;
        });
        finished = true;
    });
    while (!finished) {
        if (!progress.Report(0, 0))
            stop = true;
        QThread::msleep(kPacedWriteWaitMs);
    }
    writer.join();
    if (saved)
        return PacedFileWrite::Written;
    if (stop)
        return PacedFileWrite::Stopped;
    *message = CannotWriteFileMessage(path, reason);
    return PacedFileWrite::Failed;
}
