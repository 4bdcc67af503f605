#pragma once

class CZupREdit;

// The logic column of the active function window; null without one.
CZupREdit *ActiveLogicEdit();
// The main frame's logic-font command works on the active window's logic column.
bool CanEditActiveLogicFont();
void EditActiveLogicFont();
