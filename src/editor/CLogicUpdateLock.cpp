#include "editor/CLogicUpdateLock.h"

#include "editor/CFunctionView.h"

CLogicUpdateLock::CLogicUpdateLock(CFunctionView *view) : View(view)
{
    ++s_depth;
    for (CFunctionView *registered : s_views)
        registered->SetLogicNotificationsMasked(true);
}

CLogicUpdateLock::~CLogicUpdateLock()
{
    const int depth = s_depth--;
    if (depth >= 2)
        return;
    for (CFunctionView *registered : s_views)
        registered->SetLogicNotificationsMasked(false);
    if (View)
        View->RefreshCandidateControls();
}

void CLogicUpdateLock::Register(CFunctionView *view)
{
    s_views.insert(view);
    view->SetLogicNotificationsMasked(s_depth >= 1);
}

void CLogicUpdateLock::Unregister(CFunctionView *view)
{
    s_views.erase(view);
}
