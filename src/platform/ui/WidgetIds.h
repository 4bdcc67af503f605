#pragma once

#include <QString>

class QAction;
class QMenu;
class QObject;
class QWidget;

// Every dialog, control and command keeps the numeric id of its design as a
// dynamic property, so that re-texting, enabling tables and tests find it by id.
inline constexpr char DialogIdProperty[] = "dialogId";
inline constexpr char ControlIdProperty[] = "controlId";
inline constexpr char CommandIdProperty[] = "commandId";

// The standard buttons of the dialogs.
namespace StandardControl {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
} // namespace StandardControl

void SetDialogId(QWidget *dialog, int id);
// The dialog id of a dialog or embedded page; 0 when it has none.
int DialogId(const QObject *widget);

void SetControlId(QWidget *control, int id);
// The control id of a widget; 0 when it has none.
int ControlId(const QObject *control);
// The control with that id among the dialog's widgets, or null.
QWidget *FindControl(const QWidget *dialog, int id);
template <class T> T *FindControl(const QWidget *dialog, int id)
{
    return qobject_cast<T *>(FindControl(dialog, id));
}

void SetCommandId(QAction *action, int id);
// The command id of an action; 0 when it has none.
int CommandId(const QAction *action);
// Appends an item with that command id and text to the menu.
QAction *AddCommand(QMenu *menu, int id, const QString &text);
// The first item with that command id, searched depth-first through the submenus.
QAction *FindCommand(const QMenu *menu, int id);
