#pragma once

class QLineEdit;

// Keeps what is typed or pasted into a field for a unit-function name as a
// name may be held: a line break, tab or other control character is cleaned
// as it comes in, and the field stays marked as edited by the user.
void KeepFunctionNameClean(QLineEdit &field);
