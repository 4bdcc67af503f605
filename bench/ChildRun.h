#pragma once

#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// One measured run in a child process, so that each run's peak memory is its own: the
// seconds it took and the child's peak resident memory. A child that fails gives -1 s.
struct stChildRun
{
    double seconds = -1;
    double peakMb = 0;
};

// The same, where the child times only the phase that matters and returns its seconds, or a
// negative number when it failed: the set-up before that phase counts only in the peak memory.
inline stChildRun RunMeasuredInChild(const std::function<double()> &measure)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const double seconds = measure();
        const ssize_t written = write(pipeEnds[1], &seconds, sizeof seconds);
        _exit(written == sizeof seconds && seconds >= 0 ? 0 : 1);
    }
    close(pipeEnds[1]);
    stChildRun run;
    double seconds = -1;
    const bool read_ = read(pipeEnds[0], &seconds, sizeof seconds) == sizeof seconds;
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !read_ || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return run;
    run.seconds = seconds;
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    return run;
}

inline stChildRun RunInChild(const std::function<void()> &work)
{
    return RunMeasuredInChild([&work] {
        QElapsedTimer timer;
        timer.start();
        work();
        return double(timer.nsecsElapsed()) / 1e9;
    });
}
