#include "app/CFrameKeyFilter.h"

#include "app/CCommandTable.h"
#include "app/CFrameCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The frame's commands whose keys no control of the frame may take: those
// with Ctrl, except the edit commands, whose keys the controls carry out
// themselves as the commands would.
bool IsReservedFrameKey(const QKeyEvent &key)
{
    if (!(key.modifiers() & Qt::ControlModifier))
        return false;
    const QKeySequence pressed(key.keyCombination());
    for (int id : CCommandTable::ShortcutCommands()) {
        if (!CFrameCommands::IsEditCommand(id) &&
            CCommandTable::Shortcut(id).matches(pressed) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

bool IsControlEditingKey(const QKeyEvent &key)
{
    for (QKeySequence::StandardKey standard :
         {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
          QKeySequence::SelectAll}) {
        if (key.matches(standard))
            return true;
    }
    return false;
}

} // namespace

CFrameKeyFilter::CFrameKeyFilter(QWidget &frame) : QObject(&frame), m_frame(frame)
{
    qApp->installEventFilter(this);
}

bool CFrameKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &m_frame)
        return false;
    const auto &key = *static_cast<QKeyEvent *>(event);
    if (!IsReservedFrameKey(key))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Not taken: the frame's shortcut runs its command.
        event->ignore();
        return true;
    }
    // The frame did not take the key (its command is not offered now): a text control must not edit with it.
    return IsControlEditingKey(key);
}
