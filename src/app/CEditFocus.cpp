/*
 * Keeps the edit commands' enabling in step with the widget they would act on. Each focus change
 * of the application stores the last focused widget outside the menus, hooks up the edit control
 * around it and updates the frame's commands. Selection, text and clipboard changes then lead to
 * one delayed update, which asks the frame about each edit command. The remembered widget is
 * shared by the whole program, which lets the static Widget() answer without an object.
 */
#include "app/CEditFocus.h"

#include "app/CMainFrame.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace {

namespace Cmd = MainCommand;

// The widget that had the focus before the menu bar took it.
QPointer<QWidget> g_editFocus;

bool IsMenu(const QWidget *widget)
{
    return qobject_cast<const QMenuBar *>(widget) || qobject_cast<const QMenu *>(widget);
}

} // namespace

CEditFocus::CEditFocus(CMainFrame &frame) : m_frame(frame)
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { OnFocusChanged(now); });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &CEditFocus::RequestEditCommandsUpdate);
}

QWidget *CEditFocus::Widget()
{
    QWidget *focus = QApplication::focusWidget();
    return IsMenu(focus) ? g_editFocus.data() : focus;
}

void CEditFocus::OnFocusChanged(QWidget *now)
{
    // A null widget is no menu either, so losing the focus altogether also clears the remembered
    // widget.
    if (!IsMenu(now))
        g_editFocus = now;
    Follow(Widget());
    m_frame.UpdateCommandUI();
}

void CEditFocus::Follow(QWidget *widget)
{
    // The old control is let go first, also when no edit control follows it; otherwise its changes
    // would go on requesting updates.
    for (const QMetaObject::Connection &connection : std::as_const(m_followed))
        disconnect(connection);
    m_followed.clear();
    if (m_filtered)
        m_filtered->removeEventFilter(this);
    m_filtered = nullptr;
    const auto update = [this] { RequestEditCommandsUpdate(); };
    // The focus may lie in a child of an edit control, so the parents are searched too, up to but
    // not including the window.
    for (QWidget *candidate = widget; candidate && !candidate->isWindow();
         candidate = candidate->parentWidget()) {
        if (auto *line = qobject_cast<QLineEdit *>(candidate)) {
            m_followed = {connect(line, &QLineEdit::selectionChanged, this, update),
                          connect(line, &QLineEdit::textChanged, this, update)};
            m_filtered = line;
            line->installEventFilter(this);
            return;
        }
        if (auto *text = qobject_cast<QTextEdit *>(candidate)) {
            m_followed = {connect(text, &QTextEdit::selectionChanged, this, update),
                          connect(text, &QTextEdit::textChanged, this, update)};
            return;
        }
        if (auto *plain = qobject_cast<QPlainTextEdit *>(candidate)) {
            m_followed = {connect(plain, &QPlainTextEdit::selectionChanged, this, update),
                          connect(plain, &QPlainTextEdit::textChanged, this, update)};
            return;
        }
    }
}

bool CEditFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusOut ||
        static_cast<QFocusEvent *>(event)->reason() != Qt::MenuBarFocusReason)
        return false;
    // The event sent in its place has another reason, so it passes this filter by the test above
    // instead of being replaced again. Returning true then keeps the original from the field.
    QFocusEvent asForAPopup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(watched, &asForAPopup);
    return true;
}

void CEditFocus::RequestEditCommandsUpdate()
{
    if (m_updateRequested)
        return;
    m_updateRequested = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so that a change arriving during it can request another.
        m_updateRequested = false;
        UpdateEditCommands();
    });
}

void CEditFocus::UpdateEditCommands()
{
    for (const int id : {Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste, Cmd::EditClear, Cmd::EditUndo,
                         Cmd::EditRedo, Cmd::EditSelectAll}) {
        if (QAction *action = m_frame.FindCommandAction(id))
            action->setEnabled(m_frame.IsCommandEnabled(id));
    }
}
