#include "app/PaneViews.h"

#include "app/CMainFrame.h"
#include "app/LexicographicalPane.h"
#include "panes/CLexicographicalView.h"

void CreatePaneViews(CMainFrame &frame)
{
    // One line per pane view, in the order of the frame's pane ids.
    frame.SetPaneWidget(CMainFrame::LexicographicalPane, CreateLexicographicalPane(frame));
}
