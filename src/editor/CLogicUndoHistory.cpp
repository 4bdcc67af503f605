#include "editor/CLogicUndoHistory.h"

void CLogicUndoHistory::Attach(const CZupFunction *function)
{
    Clear();
    EndChange();
    m_function = function;
    AdoptLines();
}

bool CLogicUndoHistory::IsCurrent() const
{
    return !m_function || m_revision.IsCurrent(*m_function);
}

bool CLogicUndoHistory::CatchUp()
{
    if (IsCurrent())
        return false;
    Clear();
    // What the column does next is a step of its own, from the lines as they are.
    EndChange();
    AdoptLines();
    return true;
}

void CLogicUndoHistory::AdoptLines()
{
    if (m_function)
        m_revision.Adopt(*m_function);
}

void CLogicUndoHistory::BeginOwnWrite()
{
    if (m_ownWriteDepth++ == 0)
        CatchUp();
}

void CLogicUndoHistory::EndOwnWrite()
{
    if (--m_ownWriteDepth == 0)
        AdoptLines();
}

void CLogicUndoHistory::Push(std::deque<Step> &history, Step step)
{
    history.push_front(std::move(step));
    if (history.size() > kMaxSnapshots)
        history.pop_back();
}

void CLogicUndoHistory::TakeSnapshot(const QList<stLogicLine> &lines)
{
    if (m_ownWriteDepth == 0)
        CatchUp();
    if (m_snapshotPending)
        return;
    m_redo.clear();
    Push(m_undo, {lines, std::nullopt});
    m_undoAvailable = true;
    m_snapshotPending = true;
}

void CLogicUndoHistory::TakeWholeSnapshot(const QList<stLogicLine> &lines,
                                          const QList<CZupFunction *> &children)
{
    if (m_ownWriteDepth == 0)
        CatchUp();
    m_redo.clear();
    Push(m_undo, {lines, children});
    m_undoAvailable = true;
    m_snapshotPending = true;
}

bool CLogicUndoHistory::Swap(std::deque<Step> &from, std::deque<Step> &to, QList<stLogicLine> &lines,
                             QList<CZupFunction *> *children)
{
    Step target = std::move(from.front());
    from.pop_front();
    Step current{lines, std::nullopt};
    m_childrenRestored = target.children && children;
    if (m_childrenRestored) {
        current.children = *children;
        *children = std::move(*target.children);
    }
    Push(to, std::move(current));
    lines = std::move(target.lines);
    if (m_ownWriteDepth == 0)
        AdoptLines();
    return true;
}

bool CLogicUndoHistory::Undo(QList<stLogicLine> &lines, QList<CZupFunction *> *children)
{
    m_childrenRestored = false;
    if (m_ownWriteDepth == 0)
        CatchUp();
    return CanUndo() && Swap(m_undo, m_redo, lines, children);
}

bool CLogicUndoHistory::Redo(QList<stLogicLine> &lines, QList<CZupFunction *> *children)
{
    m_childrenRestored = false;
    if (m_ownWriteDepth == 0)
        CatchUp();
    return CanRedo() && Swap(m_redo, m_undo, lines, children);
}

void CLogicUndoHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
    m_undoAvailable = false;
}
