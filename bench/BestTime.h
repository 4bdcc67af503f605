#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <utility>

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

// The seconds one call of the task takes.
template <typename F> double Seconds(F &&run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The fastest of several runs of each of two tasks, in seconds; each task
// returns the seconds of the part it measures, so that setting up and tearing
// down stay outside. Each task runs once first, so that both meet memory
// already paged in, and then the two take turns, so that a slow spell of the
// machine falls on both alike.
template <typename F, typename G>
std::pair<double, double> BestSecondsInTurns(F &&first, G &&second, int repeats = 5)
{
    first();
    second();
    std::pair<double, double> best{1e30, 1e30};
    for (int i = 0; i < repeats; ++i) {
        best.first = std::min(best.first, first());
        best.second = std::min(best.second, second());
    }
    return best;
}
