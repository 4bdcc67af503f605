#include "model/CDocumentRun.h"

#include "model/CCoreServices.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<CDocumentRun *> &Runs()
{
    static std::vector<CDocumentRun *> runs;
    return runs;
}

std::vector<std::function<void()>> &StepsAfterRuns()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

// The steps that waited for the runs go to the event loop: the run that just
// ended is still on the stack below this point, with work of its own to finish.
void PostStepsAfterRuns()
{
    std::vector<std::function<void()>> steps = std::exchange(StepsAfterRuns(), {});
    for (std::function<void()> &step : steps) {
        if (QCoreApplication *application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, std::move(step), Qt::QueuedConnection);
    }
}

} // namespace

CDocumentRun::CDocumentRun(std::function<void()> stop) : m_stop(std::move(stop))
{
    Runs().push_back(this);
    if (CCoreServices *services = CCoreServices::Instance()) {
        services->PauseDocumentTimers();
        if (Runs().size() == 1)
            services->DocumentRunsChanged();
    }
}

CDocumentRun::~CDocumentRun()
{
    std::vector<CDocumentRun *> &runs = Runs();
    runs.erase(std::remove(runs.begin(), runs.end(), this), runs.end());
    if (CCoreServices *services = CCoreServices::Instance()) {
        services->ResumeDocumentTimers();
        if (runs.empty())
            services->DocumentRunsChanged();
    }
    if (runs.empty())
        PostStepsAfterRuns();
}

bool CDocumentRun::IsAnyRunning()
{
    return !Runs().empty();
}

void CDocumentRun::AfterRuns(std::function<void()> step)
{
    if (!IsAnyRunning()) {
        step();
        return;
    }
    StepsAfterRuns().push_back(std::move(step));
    // A stop may end a run at once: the list is copied first.
    const std::vector<CDocumentRun *> runs = Runs();
    for (CDocumentRun *run : runs) {
        if (run->m_stop)
            run->m_stop();
    }
}
