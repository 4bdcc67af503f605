#pragma once

#include "platform/ui/WidgetIds.h"

#include <QString>

class QAbstractButton;
class QBoxLayout;
class QDialog;
class QGroupBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

// Builders of the controls that the dialogs share. Each control gets its id
// (WidgetIds.h) and the Japanese text of the design; the dialog re-texts it at
// initialisation.

QLabel *MakeLabel(QWidget *parent, int id, const QString &text);
QLineEdit *MakeLineEdit(QWidget *parent, int id, int maxLength);
QPushButton *MakeButton(QWidget *parent, int id, const QString &text);
QGroupBox *MakeGroupBox(QWidget *parent, int id, const QString &title);
// Re-texts the control with that id: a group box's title, a button's or a label's
// text; nothing for another control or none.
void SetControlText(const QWidget *dialog, int id, const QString &text);
// Appends a row with OK (the default button, accepts) and キャンセル (rejects).
void AddOkCancelRow(QDialog *dialog, QBoxLayout *layout);
// Makes the button the dialog's default whenever the field takes the focus, so that Enter
// in a field of a dialog with several actions runs the action of that field's row.
void DefaultWhileFocused(QWidget *field, QPushButton *button);
// Enter or Return in the field clicks the button and goes no further, so that Enter in a
// search field of a dialog searches instead of ending the dialog.
void ClickOnEnter(QWidget *field, QAbstractButton *button);
// Makes the view at least as wide as its columns and the frame and vertical scroll bar
// beside them, so that a dialog around it shows every column whole.
void WidenToColumns(QTreeView *view);
// Widens each column that is narrower than its heading, so that no heading is cut.
void FitColumnsToHeadings(QHeaderView *header);

template <class T> T *WithControlId(T *control, int id)
{
    SetControlId(control, id);
    return control;
}

QLineEdit *MakeReadOnlyEdit(QWidget *parent, int id, const QString &text = QString());
// An edit that takes at most the given number of decimal digits and nothing else.
QLineEdit *MakeDigitsEdit(QWidget *parent, int id, int maxDigits);
