#pragma once

class QPlainTextEdit;
class QPoint;

// The edit menu of the results pane's log: copy a selection, select all and
// save the log as a text file; the log is not edited, so cut, paste, delete
// and undo stay disabled.
void ShowLogMenu(QPlainTextEdit &log, const QPoint &globalPoint);
