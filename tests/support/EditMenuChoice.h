#pragma once

#include "platform/ui/WidgetIds.h"
#include "support/PatientWait.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

// The frame's Edit menu as Alt+E opens it: whether the command is enabled
// there, and choosing it with the keyboard when it is.
inline bool ChooseInEditMenu(QWidget *frame, int command)
{
    QTest::keyClick(frame, Qt::Key_E, Qt::AltModifier);
    QMenu *menu = nullptr;
    if (!WaitFor([&menu] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }))
        return false;
    // The window system's events of the menu's showing come while it is open, as
    // they do for a user: handled after it closed, an activation of the menu's
    // window would take the keyboard from the frame.
    QCoreApplication::processEvents();
    for (QAction *action : menu->actions()) {
        if (CommandId(action) != command)
            continue;
        if (!action->isEnabled())
            break;
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        WaitFor([] { return QApplication::activePopupWidget() == nullptr; });
        return true;
    }
    menu->close();
    WaitFor([] { return QApplication::activePopupWidget() == nullptr; });
    return false;
}
