#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QIODevice;

enum class SaveAwayResult { Written, Failed, Stopped };

// SaveFileAtomically on a worker thread, so that neither a large write nor the sync to the
// disk holds the calling thread: that thread calls `turn` once before the save begins and
// then every few milliseconds until it ends. Once `turn` answers false the save is abandoned
// before the new file takes the target's name (Stopped; when the first call answers false,
// nothing is written), and the file there stays as it was; `write` runs on the worker,
// may end early when it sees `stopAsked` set, and must not touch what the calling thread
// changes meanwhile. On failure errorString says why.
SaveAwayResult SaveFileAway(const QString &path,
                            const std::function<bool(QIODevice &, const std::atomic<bool> &stopAsked)> &write,
                            const std::function<bool()> &turn, QString *errorString);
