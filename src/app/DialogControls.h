#pragma once

#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QString>

class QLineEdit;
class QWidget;

// Controls of the application's dialogs beside the shared ones, each made with
// the id that the design gives it.

template <class T> T *WithControlId(T *control, int id)
{
    SetControlId(control, id);
    return control;
}

QLineEdit *MakeReadOnlyEdit(QWidget *parent, int id, const QString &text = QString());
// An edit that takes at most the given number of decimal digits and nothing else.
QLineEdit *MakeDigitsEdit(QWidget *parent, int id, int maxDigits);
