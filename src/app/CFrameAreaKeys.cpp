/*
 * Gives the main frame its keyboard handling for F6, F10 and the context menu keys, and marks the
 * area the keyboard has moved to. One event filter on the application sees the events before their
 * widgets do and leaves alone those outside the frame. Key presses may be consumed; focus and
 * context menu events are only noted and go on. Moving to an area sets the focus with a keyboard
 * reason, which comes back through the filter as a focus event and places the mark.
 */
#include "app/CFrameAreaKeys.h"

#include "app/CFocusAreaMark.h"
#include "app/CFrameAreas.h"
#include "app/CMainFrame.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace {

bool IsContextMenuKey(const QKeyEvent &key)
{
    // The keypad flag only tells where the key lies, so it is ignored in the comparison.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// A focus that the keyboard moved: the area it lands in is marked.
bool IsKeyboardReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

} // namespace

CFrameAreaKeys::CFrameAreaKeys(CMainFrame &frame) : m_frame(frame)
{
    qApp->installEventFilter(this);
}

CFrameAreaKeys::~CFrameAreaKeys()
{
    // The mark is a child of the area it lies on, not of this object, so it doesn't go away by
    // itself here.
    delete m_mark;
}

bool CFrameAreaKeys::InFrame(const QWidget *widget) const
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == &m_frame)
            return true;
        // A floating dock is a window of its own but still belongs to the frame, so the search
        // goes on to its parent; at any other window, such as a dialog, it ends.
        if (widget->isWindow() && !qobject_cast<const QDockWidget *>(widget))
            return false;
    }
    return false;
}

bool CFrameAreaKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::ContextMenu)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !InFrame(widget))
        return false;
    if (type == QEvent::FocusIn) {
        OnFocusIn(*widget, static_cast<QFocusEvent *>(event)->reason());
        return false;
    }
    if (type == QEvent::ContextMenu) {
        // A keyboard menu request that this object didn't send itself has come by, so the menu key
        // must not open a second menu. The events sent by OpenContextMenu are left out, or they
        // would suppress the next press.
        if (!m_openingContextMenu &&
            static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard)
            m_menuKeyServed = true;
        return false;
    }
    return OnKeyPress(*static_cast<QKeyEvent *>(event));
}

bool CFrameAreaKeys::OnKeyPress(const QKeyEvent &key)
{
    // The note holds for the next key press only, whatever key that is.
    const bool menuKeyServed = std::exchange(m_menuKeyServed, false);
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_F6 && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        MoveToArea(modifiers == Qt::NoModifier ? 1 : -1);
        return true;
    }
    if (key.key() == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        OpenMenuBar();
        return true;
    }
    if (IsContextMenuKey(key)) {
        // The key is consumed even when its menu has been served already, so that the widget
        // doesn't handle it too.
        if (!(key.key() == Qt::Key_Menu && menuKeyServed))
            OpenContextMenu(modifiers);
        return true;
    }
    return false;
}

void CFrameAreaKeys::MoveToArea(int step)
{
    const QList<QWidget *> areas = CFrameAreas::Ordered(m_frame);
    if (areas.isEmpty())
        return;
    const qsizetype count = areas.size();
    const qsizetype current = areas.indexOf(CFrameAreas::AreaOf(areas, QApplication::focusWidget()));
    // Adding the count keeps the sum from going negative: of 4 areas, a step of -1 from area 0
    // gives (0 - 1 + 4) % 4 = 3. With the focus in none of them, F6 starts at the first and
    // Shift+F6 at the last.
    const qsizetype next = current < 0 ? (step > 0 ? 0 : count - 1) : (current + step + count) % count;
    QWidget *area = areas[next];
    QWidget *target = CFrameAreas::FocusTarget(*area);
    // An area none of whose controls takes the focus by Tab takes it itself.
    if (target == area && (area->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
        area->setFocusPolicy(Qt::StrongFocus);
    // This reason counts as a keyboard move in OnFocusIn, so the area gets its mark.
    target->setFocus(Qt::ShortcutFocusReason);
}

void CFrameAreaKeys::OpenMenuBar()
{
    QMenuBar *bar = m_frame.menuBar();
    for (QAction *action : bar->actions()) {
        // Takes the first menu that can be used; without one F10 does nothing, though it is still
        // consumed.
        if (action->menu() && action->isVisible() && action->isEnabled()) {
            bar->setActiveAction(action);
            return;
        }
    }
}

void CFrameAreaKeys::OpenContextMenu(Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !InFrame(focus) || !focus->isEnabled())
        return;
    // At the current item or the caret, as the window system puts a menu the menu key asks for.
    QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    // The cursor rectangle may be scrolled out of view; the menu then opens at the middle of the
    // widget.
    if (!focus->rect().contains(at))
        at = focus->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at), modifiers);
    // The event is handled before sendEvent returns, so the flag covers just this request.
    m_openingContextMenu = true;
    QApplication::sendEvent(focus, &event);
    m_openingContextMenu = false;
}

void CFrameAreaKeys::OnFocusIn(QWidget &widget, Qt::FocusReason reason)
{
    // The keyboard moved the focus: the areas show it until the mouse moves it.
    if (IsKeyboardReason(reason))
        m_keyboardMoves = true;
    else if (reason == Qt::MouseFocusReason)
        m_keyboardMoves = false;
    // Other reasons, such as a window becoming active, leave the mode as it was, and the mark
    // follows the focus accordingly.
    MarkArea(m_keyboardMoves ? CFrameAreas::AreaOf(CFrameAreas::Ordered(m_frame), &widget) : nullptr);
}

void CFrameAreaKeys::MarkArea(QWidget *area)
{
    // Moving within one area keeps its mark instead of making it anew. A null area never matches,
    // so it removes the mark.
    if (m_mark && m_mark->parentWidget() == area)
        return;
    delete m_mark;
    if (area)
        m_mark = new CFocusAreaMark(*area);
}
