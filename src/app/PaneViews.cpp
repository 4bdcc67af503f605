#include "app/PaneViews.h"

#include "app/CMainFrame.h"
#include "app/LexicographicalPane.h"
#include "panes/CLexicographicalView.h"
#include "panes/CFunctionListView.h"

void CreatePaneViews(CMainFrame &frame)
{
    // One line per pane view, in the order of the frame's pane ids.
    frame.SetPaneWidget(CMainFrame::LexicographicalPane, CreateLexicographicalPane(frame));
    frame.SetPaneWidget(CMainFrame::FunctionListPane, CFunctionListView::CreateForFrame(frame));
}
