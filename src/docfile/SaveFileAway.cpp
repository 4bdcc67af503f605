#include "docfile/SaveFileAway.h"

#include "docfile/SafeSave.h"

#include <QThread>

#include <cerrno>
#include <thread>

namespace {

// How long the calling thread waits for the writer between two turns.
constexpr unsigned long kSaveAwayWaitMs = 5;

} // namespace

SaveAwayResult SaveFileAway(const QString &path,
                            const std::function<bool(QIODevice &, const std::atomic<bool> &)> &write,
                            const std::function<bool()> &turn, QString *errorString)
{
    // Asked once before the worker starts, so that a stop asked by then writes nothing at all.
    if (!turn())
        return SaveAwayResult::Stopped;
    std::atomic<bool> stop = false;
    std::atomic<bool> finished = false;
    bool saved = false;
    std::thread writer([&] {
        saved = SaveFileAtomically(
            path, [&write, &stop](QIODevice &file) { return write(file, stop); }, errorString,
            [&stop](int) {
                if (!stop)
                    return true;
                errno = ECANCELED;
                return false;
            });
        finished = true;
    });
    while (!finished) {
        if (!turn())
            stop = true;
        QThread::msleep(kSaveAwayWaitMs);
    }
    writer.join();
    if (saved)
        return SaveAwayResult::Written;
    return stop ? SaveAwayResult::Stopped : SaveAwayResult::Failed;
}
