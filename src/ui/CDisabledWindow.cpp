/*
 * Disables the outermost window above a widget for as long as the object lives, then enables it
 * and gives the focus back.
 */
#include "ui/CDisabledWindow.h"

#include <QApplication>
#include <QWidget>

namespace {

QWidget *OutermostWindow(QWidget *widget)
{
    QWidget *window = widget ? widget->window() : nullptr;
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

} // namespace

CDisabledWindow::CDisabledWindow(QWidget *widget, QWidget *usable) : m_focus(QApplication::focusWidget())
{
    QWidget *window = OutermostWindow(widget);
    // A window already disabled is not taken over, so with nested objects the outer one alone
    // enables it again.
    if (window && window->isEnabled()) {
        m_window = window;
        window->setEnabled(false);
    }
    // Only a window can be enabled under a disabled owner.
    if (usable && usable->isWindow())
        usable->setEnabled(true);
}

CDisabledWindow::~CDisabledWindow()
{
    if (!m_window)
        return;
    m_window->setEnabled(true);
    if (m_focus && m_focus->isEnabled())
        m_focus->setFocus(Qt::OtherFocusReason);
}
