#pragma once

#include "platform/ui/WidgetIds.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Controls of the dialogs, each made with the id that the design gives it.

template <class T> T *WithControlId(T *control, int id)
{
    SetControlId(control, id);
    return control;
}

QLabel *NewLabel(const QString &text, int id);
QPushButton *NewButton(const QString &text, int id);
QLineEdit *NewReadOnlyEdit(int id, const QString &text = QString());
// An edit that takes at most the given number of decimal digits and nothing else.
QLineEdit *NewDigitsEdit(int id, int maxDigits);
