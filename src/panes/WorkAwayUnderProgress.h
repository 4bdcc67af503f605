#pragma once

#include <functional>

class CPacedRunProgress;

// Runs a step that cannot report on a worker thread while the run's progress lets the events
// through, so that it holds the interface no longer than one of the progress window's turns.
// `work` may only read what the interface leaves alone meanwhile: the progress holds the
// document and, once its window is up, leaves every other window disabled. At the user's
// Cancel `stop` is called once on the interface thread, to ask the work to end early. Returns
// when the work has ended: true unless the user asked to stop.
bool WorkAwayUnderProgress(CPacedRunProgress &progress, const std::function<void()> &work,
                           const std::function<void()> &stop = {});
