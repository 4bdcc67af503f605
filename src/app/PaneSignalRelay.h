#pragma once

class CMainFrame;
class CPaneSignals;

// The frame's pane signals as the panes below the shell follow them: a child
// of the frame that passes on its pane refreshes and the activation of its
// function windows.
CPaneSignals &RelayPaneSignals(CMainFrame &frame);
