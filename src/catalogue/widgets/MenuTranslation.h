#pragma once

class QMenuBar;

// Re-texts the top-level captions of the main frame's menu bar: File, View and Help
// on the bar without a document (fewer than five entries); every caption but the
// Language menu at position 9 on the full bar.
void TranslateMenuBarCaptions(QMenuBar *menuBar);
