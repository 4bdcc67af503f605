#pragma once

#include <QString>

#include <functional>

class CPacedRunProgress;
class QIODevice;

enum class PacedFileWrite { Written, Failed, Stopped };

// Writes the file through the one door on a worker thread while the run's progress window
// lets the events through, so that a large file holds the interface no longer than one of
// the window's turns. `write` runs on the worker and must not touch what the interface
// changes meanwhile (the window leaves every other window disabled). A Cancel before the
// new file takes the target's name abandons the write: the file there stays as it was. On
// failure message gets what the one door would have shown.
PacedFileWrite WriteFileUnderProgress(const QString &path, const std::function<bool(QIODevice &)> &write,
                                      CPacedRunProgress &progress, QString *message);
