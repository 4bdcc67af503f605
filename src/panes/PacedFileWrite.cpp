/*
 * Runs a save through SaveFileAway, with the progress window's answer as its go-on signal, and
 * maps the outcome to PacedFileWrite.
 */
#include "panes/PacedFileWrite.h"

#include "docfile/SafeSave.h"
#include "docfile/SaveFileAway.h"
#include "panes/CPacedRunProgress.h"

PacedFileWrite WriteFileUnderProgress(const QString &path, const std::function<bool(QIODevice &)> &write,
                                      CPacedRunProgress &progress, QString *message)
{
    QString reason;
    switch (SaveFileAway(
        path, [&write](QIODevice &file, const std::atomic<bool> &) { return write(file); },
        [&progress] { return progress.Report(0, 0); }, &reason)) {
    case SaveAwayResult::Written:
        return PacedFileWrite::Written;
    case SaveAwayResult::Stopped:
        return PacedFileWrite::Stopped;
    // Only a failure leaves the switch, so message stays untouched when the file is written or
    // stopped.
    case SaveAwayResult::Failed:
        break;
    }
    *message = CannotWriteFileMessage(path, reason);
    return PacedFileWrite::Failed;
}
