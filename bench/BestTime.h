#pragma once

#include <QElapsedTimer>

#include <algorithm>

// The fastest of a few runs, in seconds: the figure least disturbed by the
// rest of the machine.
template <typename F> double BestSeconds(F &&run, int repeats = 3)
{
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}
