#include "app/PaneViews.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "editor/CFunctionView.h"

void CreatePaneViews(CMainFrame &frame)
{
    // One line per pane view, in the order of the frame's pane ids.
    (void)frame;
    CChildFrame::RegisterViewFactory(
        CChildFrame::ViewKind::Logic,
        [](CZUPDoc &document, CChildFrame &window) { return new CFunctionView(document, &window); });
}
