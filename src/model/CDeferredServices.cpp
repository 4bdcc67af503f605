/*
 * Records calls as closures and replays them later on real services, in the order they came. Each
 * closure holds copies of its arguments, so it can outlive the call that made it.
 */
#include "model/CDeferredServices.h"

#include <utility>

CCoreServices::Answer CDeferredServices::MessageBox(const QString &text, Icon icon, Buttons buttons)
{
    m_kept.push_back(
        [text, icon, buttons](CCoreServices &services) { services.MessageBox(text, icon, buttons); });
    // The caller goes on with this answer at once; whatever the user picks when the box is
    // replayed is dropped.
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}

void CDeferredServices::AddResultLine(const QString &text, uint64_t functionId, int64_t value)
{
    m_kept.push_back([text, functionId, value](CCoreServices &services) {
        services.AddResultLine(text, functionId, value);
    });
}

void CDeferredServices::AddHeaderJumpLine(const QString &text, uint64_t functionId)
{
    m_kept.push_back(
        [text, functionId](CCoreServices &services) { services.AddHeaderJumpLine(text, functionId); });
}

void CDeferredServices::ClearResults()
{
    m_kept.push_back([](CCoreServices &services) { services.ClearResults(); });
}

void CDeferredServices::SetDocumentModified()
{
    m_kept.push_back([](CCoreServices &services) { services.SetDocumentModified(); });
}

void CDeferredServices::TellTo(CCoreServices *services)
{
    // The list is emptied even when there are no services, so a second call does not repeat
    // anything.
    const auto kept = std::exchange(m_kept, {});
    if (!services)
        return;
    for (const auto &tell : kept)
        tell(*services);
}
