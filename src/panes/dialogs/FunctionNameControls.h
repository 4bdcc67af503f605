#pragma once

#include <QString>

class QDialog;
class QLineEdit;

// Lays out the controls that the create and rename dialogs share: the prompt, the
// name field of up to 256 characters and OK and Cancel. The captions are re-texted,
// the dialog gets the title and the name field the focus.
QLineEdit *AddFunctionNameControls(QDialog *dialog, const QString &title);
