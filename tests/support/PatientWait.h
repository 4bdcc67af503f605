#pragma once

// A test waits for what it must see, never for a time. The bound below only keeps a
// condition that never comes from stalling the whole run: it lies far beyond what the
// slowest machine that runs the suite needs (sanitizers, one core, other work beside).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

inline constexpr int kPatientWaitMs = 60000;

// Runs the event loop until the condition holds; false when it never did.
inline bool WaitFor(const std::function<bool()> &condition, int milliseconds = kPatientWaitMs)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return true;
}
