#pragma once

class CMainFrame;

// Gives the frame the builders of the docking panes' views, with what the
// panes register beside them (settings pages, the inspection engine). Each
// pane's view comes with its own feature and adds itself here when its pane
// is first shown or asked for; a pane shown now is built at once.
void CreatePaneViews(CMainFrame &frame);

// The views of the panes the shown frame lets the user see (not those behind
// another pane's tab), built before its first paint; CreatePaneViews follows
// and leaves them alone.
void CreateShownPaneViews(CMainFrame &frame);
