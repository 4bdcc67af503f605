#include "nlp/analyser/StoppableProcess.h"

#include "nlp/analyser/CStepHost.h"

#include <QProcess>

namespace {
// How long a request to stop may wait for the program's next look at it.
constexpr int kStopPollMs = 50;
} // namespace

ProcessEnd WaitForStoppableProcess(QProcess &process, CStepHost *host)
{
    if (!process.waitForStarted(-1))
        return ProcessEnd::Failed;
    while (!process.waitForFinished(kStopPollMs)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (host && host->TakeStopRequest()) {
            process.kill();
            process.waitForFinished(-1);
            return ProcessEnd::Stopped;
        }
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? ProcessEnd::Finished
                                                                                   : ProcessEnd::Failed;
}
