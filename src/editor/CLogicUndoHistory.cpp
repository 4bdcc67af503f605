#include "editor/CLogicUndoHistory.h"

void CLogicUndoHistory::Push(std::deque<Snapshot> &history, Snapshot snapshot)
{
    history.push_front(std::move(snapshot));
    if (history.size() > kMaxSnapshots)
        history.pop_back();
}

void CLogicUndoHistory::TakeSnapshot(const QList<stLogicLine> &lines)
{
    if (m_snapshotPending)
        return;
    m_redo.clear();
    Push(m_undo, lines);
    m_undoAvailable = true;
    m_snapshotPending = true;
}

bool CLogicUndoHistory::Undo(QList<stLogicLine> &lines)
{
    if (!CanUndo())
        return false;
    Push(m_redo, lines);
    lines = std::move(m_undo.front());
    m_undo.pop_front();
    return true;
}

bool CLogicUndoHistory::Redo(QList<stLogicLine> &lines)
{
    if (!CanRedo())
        return false;
    Push(m_undo, lines);
    lines = std::move(m_redo.front());
    m_redo.pop_front();
    return true;
}

void CLogicUndoHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
    m_undoAvailable = false;
}
