#pragma once

class CMainFrame;

// The frame's find command: shows the one find dialog of the frame, whose
// Find starts a search run.
void ShowFindDialog(CMainFrame &frame);
// The word-usage report over the document's ambiguous words and their targets.
void RunWordUsageReport(CMainFrame &frame);
