#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Builders of the controls that the dialogs share. Each control gets its id
// (WidgetIds.h) and the Japanese text of the design; the dialog re-texts it at
// initialisation.

QLabel *MakeLabel(QWidget *parent, int id, const QString &text);
QLineEdit *MakeLineEdit(QWidget *parent, int id, int maxLength);
QPushButton *MakeButton(QWidget *parent, int id, const QString &text);
// Appends a row with OK (the default button, accepts) and キャンセル (rejects).
void AddOkCancelRow(QDialog *dialog, QBoxLayout *layout);
