#include "editor/CLogicUpdateLock.h"

#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"

CLogicUpdateLock::CLogicUpdateLock(CFunctionView *view) : View(view)
{
    // A change works on every line of the text: a window still being written is written whole first.
    for (CFunctionView *registered : s_views)
        registered->LogicEdit()->CompleteRender();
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
