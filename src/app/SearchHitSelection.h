#pragma once

class CMainFrame;
struct stSearchHit;

// Selects a search hit of the results pane again in the active function
// window, by searching its unit function once more: in a header field, in the
// content column within its paragraph, or in a part of a logic line.
void SelectSearchHit(CMainFrame &frame, const stSearchHit &hit, bool wordUsage);
// Selects characters of the active function window's content column.
void SelectContentRange(CMainFrame &frame, int start, int length);
