#pragma once

#include "model/CCoreServices.h"

#include <QString>

class QGroupBox;
class QRadioButton;
class QTreeWidget;
class QWidget;

// Helpers the inspection's dialogs share.
namespace InspectionDialogs {

// A message box through the application's services; without them the
// default answer (OK, Yes).
CCoreServices::Answer Ask(const QString &text, CCoreServices::Icon icon,
                          CCoreServices::Buttons buttons = CCoreServices::Buttons::Ok);
// A list control of plain rows with full-row selection.
QTreeWidget *MakeListControl(QWidget *parent, int id, int columns);
QGroupBox *MakeGroup(QWidget *parent, int id, const QString &title);
QRadioButton *MakeRadio(QWidget *parent, int id, const QString &text);
// The selected row of a list control, or -1.
int SelectedRow(const QTreeWidget *list);

} // namespace InspectionDialogs
