#pragma once

class CMainFrame;

// Builds the results pane's view and registers it as dock 112 with the frame's
// results hooks.
void RegisterResultsPane(CMainFrame &frame);
// Lets the jumps of result lines and dialogs reach the function windows, whether or
// not the results pane is built yet.
void InstallJumpHooks(CMainFrame &frame);
