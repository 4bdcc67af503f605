/*
 * Keeps one process-wide action behind a mutex and runs it on the syncing thread before handing
 * the descriptor to the real fsync.
 */
#include "support/FileSyncWatch.h"

#include <mutex>

namespace {

std::mutex g_fileSyncMutex;
std::function<void(int)> g_beforeFileSync;

} // namespace

void SetBeforeFileSync(std::function<void(int fd)> action)
{
    const std::lock_guard<std::mutex> lock(g_fileSyncMutex);
    g_beforeFileSync = std::move(action);
}

extern "C" int __real_fsync(int fd);

extern "C" int __wrap_fsync(int fd)
{
    // Copied out under the lock and called after its release, so an action may replace or clear
    // itself without deadlock.
    std::function<void(int)> action;
    {
        const std::lock_guard<std::mutex> lock(g_fileSyncMutex);
        action = g_beforeFileSync;
    }
    if (action)
        action(fd);
    return __real_fsync(fd);
}
