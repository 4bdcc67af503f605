#pragma once

#include "model/stLogicLine.h"

#include <QList>

#include <deque>
#include <optional>

class CZupFunction;

// Whole states of one unit function's lines, newest first, for undo and redo.
// A snapshot is a copy of the line list: the records are copied when the
// function's lines change next, and their texts stay shared.
class CLogicUndoHistory
{
  public:
    using Snapshot = QList<stLogicLine>;
    static constexpr std::size_t kMaxSnapshots = 100;

    // Takes one snapshot per change: nothing while one is pending. Empties Redo.
    void TakeSnapshot(const QList<stLogicLine> &lines);
    // A step of its own that also keeps the children, for a change that
    // replaces the whole logic with its Fn lines. Empties Redo.
    void TakeWholeSnapshot(const QList<stLogicLine> &lines, const QList<CZupFunction *> &children);
    // The change in progress is over; the next change takes a snapshot of its own.
    void EndChange() { m_snapshotPending = false; }
    bool IsSnapshotPending() const { return m_snapshotPending; }

    bool CanUndo() const { return m_undoAvailable && !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // Swap the lines with the newest snapshot; false (lines untouched) when
    // there is none. A whole snapshot swaps the children too, when given.
    bool Undo(QList<stLogicLine> &lines, QList<CZupFunction *> *children = nullptr);
    bool Redo(QList<stLogicLine> &lines, QList<CZupFunction *> *children = nullptr);
    // The last Undo or Redo put children back.
    bool ChildrenRestored() const { return m_childrenRestored; }
    // Both histories go, as after a change of Fn lines that no snapshot can restore.
    void Clear();

    std::size_t UndoCount() const { return m_undo.size(); }
    std::size_t RedoCount() const { return m_redo.size(); }

  private:
    struct Step
    {
        Snapshot lines;
        std::optional<QList<CZupFunction *>> children;
    };
    static void Push(std::deque<Step> &history, Step step);
    bool Swap(std::deque<Step> &from, std::deque<Step> &to, QList<stLogicLine> &lines,
              QList<CZupFunction *> *children);

    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    bool m_childrenRestored = false;
    bool m_snapshotPending = false;
    bool m_undoAvailable = false;
};
