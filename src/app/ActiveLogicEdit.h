#pragma once

class CZUPView;
class CZupREdit;

// The logic column of the active function window; null without one.
CZupREdit *ActiveLogicEdit();
// The logic column of the function window of a header view; null without one.
CZupREdit *LogicEditOf(const CZUPView *view);
// The main frame's logic-font command works on the active window's logic column.
bool CanEditActiveLogicFont();
void EditActiveLogicFont();
