#pragma once

class CMainFrame;
class CLexicographicalView;

// The table of contents in outline-number order as the frame's pane 110: the
// view, wired to the application's updates, the index selection, the active
// function window, the zoom and the two bulk-deletion commands.
CLexicographicalView *CreateLexicographicalPane(CMainFrame &frame);
