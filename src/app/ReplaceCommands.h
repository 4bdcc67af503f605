#pragma once

class CMainFrame;

// The frame's replace dialog, shown by the replace command as a tool dialog
// filled with the selected text of the active function window; its buttons
// run a replace pass over the function windows.
void RegisterReplaceDialog(CMainFrame &frame);
// The name field, the content column and the logic column record where the
// user left them, so that the next pass starts there.
void TrackReplacePoint();
