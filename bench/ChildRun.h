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

inline stChildRun RunInChild(const std::function<void()> &work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        QElapsedTimer timer;
        timer.start();
        work();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const ssize_t written = write(pipeEnds[1], &seconds, sizeof seconds);
        _exit(written == sizeof seconds ? 0 : 1);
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
