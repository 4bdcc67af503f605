#include "app/PaneViews.h"

#include "app/CMainFrame.h"
#include "app/ResultsPane.h"

void CreatePaneViews(CMainFrame &frame)
{
    // One line per pane view, in the order of the frame's pane ids.
    RegisterResultsPane(frame);
}
