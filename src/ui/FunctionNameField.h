#pragma once

class QLineEdit;

// Keeps what is typed or pasted into a field for a unit-function name as a name may be
// held: one line of at most the length of a name (KeepSingleLine).
void KeepFunctionNameClean(QLineEdit &field);
