#pragma once

class CMainFrame;

// Builds the views of the docking panes and registers them with the frame.
// Each pane's view comes with its own feature and adds itself here.
void CreatePaneViews(CMainFrame &frame);

// The start-up builds in two steps: the views of the panes the shown frame
// lets the user see (not those behind another pane's tab), before its first
// paint; then everything else, which leaves the views already built alone.
void CreateShownPaneViews(CMainFrame &frame);
