#pragma once

class CMainFrame;

// Builds the results pane's view, registers it as dock 112 with the frame's
// results hooks, and lets its jumps reach the function windows.
void RegisterResultsPane(CMainFrame &frame);
