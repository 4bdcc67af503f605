#pragma once

class CMainFrame;

// Builds the views of the docking panes and registers them with the frame.
// Each pane's view comes with its own feature and adds itself here.
void CreatePaneViews(CMainFrame &frame);
