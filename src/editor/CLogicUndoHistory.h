#pragma once

#include "model/stLogicLine.h"

#include <QList>

#include <deque>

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
    // The change in progress is over; the next change takes a snapshot of its own.
    void EndChange() { m_snapshotPending = false; }
    bool IsSnapshotPending() const { return m_snapshotPending; }

    bool CanUndo() const { return m_undoAvailable && !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // Swap the lines with the newest snapshot; false (lines untouched) when there is none.
    bool Undo(QList<stLogicLine> &lines);
    bool Redo(QList<stLogicLine> &lines);
    // Both histories go, as after a change of Fn lines that no snapshot can restore.
    void Clear();

    std::size_t UndoCount() const { return m_undo.size(); }
    std::size_t RedoCount() const { return m_redo.size(); }

  private:
    static void Push(std::deque<Snapshot> &history, Snapshot snapshot);

    std::deque<Snapshot> m_undo;
    std::deque<Snapshot> m_redo;
    bool m_snapshotPending = false;
    bool m_undoAvailable = false;
};
