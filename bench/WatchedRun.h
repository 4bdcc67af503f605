#pragma once

#include "BenchSummary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// What a user feels of a command: the longest stretch in which the interface thread handled
// no event. A 5 ms timer runs on that thread; the widest gap between two of its ticks (or
// between the last tick and the end) is the stretch. With ZUP_BENCH_STRETCH_AT set, Stop prints
// where the longest stretch lay on the monotonic clock, for a profile recorded on that clock
// (perf record -k mono) to be cut to it.
class CEventStretch
{
  public:
    CEventStretch()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    }

    void Start()
    {
        m_longestNs = 0;
        m_longestAtNs = 0;
        m_clock.start();
        m_lastNs = 0;
        m_timer.start();
    }

    // The longest stretch in milliseconds, the end of the run included.
    double Stop()
    {
        Tick();
        m_timer.stop();
        m_stoppedMs = double(m_longestNs) / 1e6;
        if (qEnvironmentVariableIsSet("ZUP_BENCH_STRETCH_AT")) {
            const double startS = double(m_clock.msecsSinceReference()) / 1e3 + double(m_longestAtNs) / 1e9;
            std::fprintf(stderr, "longest stretch %.0f ms from %.6f to %.6f s (monotonic)\n", m_stoppedMs,
                         startS, startS + double(m_longestNs) / 1e9);
        }
        return m_stoppedMs;
    }

    // What the last Stop gave; -1 before any.
    double LongestMs() const { return m_stoppedMs; }

  private:
    void Tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        if (now - m_lastNs > m_longestNs) {
            m_longestNs = now - m_lastNs;
            m_longestAtNs = m_lastNs;
        }
        m_lastNs = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
    qint64 m_longestAtNs = 0;
    double m_stoppedMs = -1;
};

// One run of a command in a child process of its own: the seconds the user waited, the
// longest stretch without an event, and the child's peak resident memory. A run that
// failed gives -1 s.
struct stWatchedRun
{
    double seconds = -1;
    double longestStretchMs = -1;
    double peakMb = 0;
};

// The child sets up what it needs, then measures the command itself: it starts `stretch`
// where the user's wait begins, stops it where the wait ends, and returns the seconds of
// that wait (negative when the command failed).
inline stWatchedRun RunWatchedInChild(const std::function<double(CEventStretch &stretch)> &measure)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        CEventStretch stretch;
        double figures[2] = {-1, -1};
        figures[0] = measure(stretch);
        figures[1] = stretch.LongestMs();
        const ssize_t written = write(pipeEnds[1], figures, sizeof figures);
        _exit(written == sizeof figures && figures[0] >= 0 ? 0 : 1);
    }
    close(pipeEnds[1]);
    double figures[2] = {-1, -1};
    const bool read_ = read(pipeEnds[0], figures, sizeof figures) == sizeof figures;
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    stWatchedRun run;
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !read_ || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return run;
    run.seconds = figures[0];
    run.longestStretchMs = figures[1];
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    return run;
}

// The document at the path, written by `write` in a child process of its own, so that the
// measuring children keep none of its memory; one written before is kept. Empty when it could
// not be written.
inline QString WrittenInChild(const QString &path, int argc, char **argv,
                              const std::function<bool(const QString &path)> &write)
{
    if (QFile::exists(path))
        return path;
    const stWatchedRun written = RunWatchedInChild([&](CEventStretch &) {
        QCoreApplication application(argc, argv);
        return write(path) ? 0.0 : -1.0;
    });
    return written.seconds < 0 ? QString() : path;
}

// Three runs, each figure their median: a single run under load can be far off.
inline stWatchedRun MedianOfThreeRuns(const std::function<stWatchedRun()> &run)
{
    std::array<stWatchedRun, 3> runs{run(), run(), run()};
    const auto median = [&runs](double stWatchedRun::*figure) {
        std::array<double, 3> values{runs[0].*figure, runs[1].*figure, runs[2].*figure};
        std::sort(values.begin(), values.end());
        return values[1];
    };
    return {median(&stWatchedRun::seconds), median(&stWatchedRun::longestStretchMs),
            median(&stWatchedRun::peakMb)};
}

// The figures of one command at two sizes: the time and memory at each size, the longest
// stretch at the larger (goal: half a second) and the growth of time and memory for the
// doubled size (goal: 2.5).
inline void PrintWatchedFigures(const std::string &name, const stWatchedRun &small, const stWatchedRun &large,
                                double secondsGoal)
{
    const auto figure = [&name](const char *what) { return name + " " + what; };
    PrintFigure(figure("time (small)").c_str(), small.seconds, GoalKind::AtMost, secondsGoal, "s");
    PrintFigure(figure("time (large)").c_str(), large.seconds, GoalKind::AtMost, secondsGoal, "s");
    PrintFigure(figure("longest stretch (large)").c_str(), large.longestStretchMs, GoalKind::AtMost, 500,
                "ms");
    PrintFigure(figure("peak memory (large)").c_str(), large.peakMb, GoalKind::AtMost, 4096, "MB");
    if (small.seconds > 0)
        PrintFigure(figure("time growth x2").c_str(), large.seconds / small.seconds, GoalKind::AtMost, 2.5);
    if (small.peakMb > 0)
        PrintFigure(figure("memory growth x2").c_str(), large.peakMb / small.peakMb, GoalKind::AtMost, 2.5);
}

// What one command's figures at two sizes need: at each size the document made for it (its
// path; empty when it could not be made) and one run of the command on it in the child (see
// RunWatchedInChild), with the goal of the seconds.
struct stTwoSizeWatch
{
    std::string name;
    // What the size counts, as printed after it ("lines", "unit functions"; may be empty).
    std::string unit;
    std::array<long long, 2> sizes{};
    std::function<QString(long long size)> document;
    std::function<double(const QString &document, CEventStretch &stretch)> measure;
    double secondsGoal = 0;
};

// At each size in turn, the document made and the median of three watched runs on it, one
// line each; then the figures with their goals (PrintWatchedFigures). A document that could
// not be made ends the measure with no figures.
inline void WatchAtTwoSizes(const stTwoSizeWatch &watch)
{
    std::array<stWatchedRun, 2> runs;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const QString document = watch.document(watch.sizes[k]);
        if (document.isEmpty()) {
            std::printf("%s: the document of %lld %s could not be made\n", watch.name.c_str(), watch.sizes[k],
                        watch.unit.c_str());
            return;
        }
        runs[k] = MedianOfThreeRuns([&watch, &document] {
            return RunWatchedInChild(
                [&watch, &document](CEventStretch &stretch) { return watch.measure(document, stretch); });
        });
        std::printf("%-50s %7lld%s%s: %9.4f s, longest stretch %7.1f ms, peak %6.0f MB\n", watch.name.c_str(),
                    watch.sizes[k], watch.unit.empty() ? "" : " ", watch.unit.c_str(), runs[k].seconds,
                    runs[k].longestStretchMs, runs[k].peakMb);
        std::fflush(stdout);
    }
    PrintWatchedFigures(watch.name, runs[0], runs[1], watch.secondsGoal);
}
