/*
 * Finds the user-interface services for the calling thread: a document bound to the thread brings
 * its own services, and otherwise the one process-wide pointer applies.
 */
#include "model/CCoreServices.h"

#include "model/CThreadDocumentScope.h"

#include <atomic>

namespace {
std::atomic<CCoreServices *> g_services{nullptr};
}

CCoreServices *CCoreServices::Instance()
{
    // The test is on the bound document, so a thread bound without services gets null here, not
    // the installed ones.
    if (const CThreadDocumentScope::stBinding bound = CThreadDocumentScope::Current(); bound.data)
        return bound.services;
    return g_services.load();
}

void CCoreServices::Install(CCoreServices *services)
{
    g_services.store(services);
}

CZupFunction *CCoreServices::ActiveFunction()
{
    const CCoreServices *services = Instance();
    const std::optional<ActiveWindow> window = services ? services->ActiveFunctionWindow() : std::nullopt;
    return window ? window->function : nullptr;
}

void CCoreServices::AddResult(const QString &text)
{
    if (CCoreServices *services = Instance())
        services->AddResultLine(text, 0, 0);
}
