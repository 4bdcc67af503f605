/*
 * Keeps numeric ids as dynamic properties on widgets and actions and searches widget trees and
 * menus for them. All reads go through one helper that gives 0 for a null object, a missing
 * property or a value that is no number, so 0 cannot serve as a real id.
 */
#include "platform/ui/WidgetIds.h"

#include <QAction>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace {

int IntProperty(const QObject *object, const char *name)
{
    if (!object)
        return 0;
    return object->property(name).toInt();
}

} // namespace

void SetDialogId(QWidget *dialog, int id)
{
    dialog->setProperty(DialogIdProperty, id);
}

int DialogId(const QObject *widget)
{
    return IntProperty(widget, DialogIdProperty);
}

void SetControlId(QWidget *control, int id)
{
    control->setProperty(ControlIdProperty, id);
}

int ControlId(const QObject *control)
{
    return IntProperty(control, ControlIdProperty);
}

QWidget *FindControl(const QWidget *dialog, int id)
{
    const auto widgets = dialog->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // The search covers nested widgets too, and the first match wins. An id of 0 would match
        // the first widget without an id.
        if (ControlId(widget) == id)
            return widget;
    }
    return nullptr;
}

void SetCommandId(QAction *action, int id)
{
    action->setProperty(CommandIdProperty, id);
}

int CommandId(const QAction *action)
{
    return IntProperty(action, CommandIdProperty);
}

QAction *AddCommand(QMenu *menu, int id, const QString &text)
{
    QAction *action = menu->addAction(text);
    SetCommandId(action, id);
    return action;
}

QAction *FindCommand(const QMenu *menu, int id)
{
    const auto actions = menu->actions();
    for (QAction *action : actions) {
        if (!action->isSeparator() && CommandId(action) == id)
            return action;
        // An item that opens a submenu is tested itself before the submenu's items.
        if (const QMenu *submenu = action->menu()) {
            if (QAction *found = FindCommand(submenu, id))
                return found;
        }
    }
    return nullptr;
}
