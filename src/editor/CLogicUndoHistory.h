#pragma once

#include "model/CLogicRevision.h"
#include "model/stLogicLine.h"

#include <QList>

#include <deque>
#include <optional>

class CZupFunction;

// Whole states of one unit function's lines, newest first, for undo and redo.
// A snapshot is a copy of the line list: the records are copied when the
// function's lines change next, and their texts stay shared.
//
// The steps lead up to the revision of the lines that the column left them at.
// Whatever else writes into the lines, told or not, moves them past it, and
// then no step is undone or redone: both histories are dropped instead, so an
// undo never brings back lines that the column did not see last.
class CLogicUndoHistory
{
  public:
    using Snapshot = QList<stLogicLine>;
    static constexpr std::size_t kMaxSnapshots = 100;

    // The column writes the lines while one is alive. Scopes nest; the
    // outermost one catches up with changes made elsewhere before the column
    // writes, and takes the revision the column leaves behind.
    class COwnWrite
    {
      public:
        explicit COwnWrite(CLogicUndoHistory &history) : m_history(history) { m_history.BeginOwnWrite(); }
        ~COwnWrite() { m_history.EndOwnWrite(); }
        COwnWrite(const COwnWrite &) = delete;
        COwnWrite &operator=(const COwnWrite &) = delete;

      private:
        CLogicUndoHistory &m_history;
    };

    // The unit function whose lines the steps belong to; its revision now is
    // where they lead. Without one (a history on its own) every step is trusted.
    void Attach(const CZupFunction *function);
    // The lines are still at the revision the column left them at.
    bool IsCurrent() const;
    // Drops both histories when the lines moved on without the column, and
    // takes their revision. True when something was dropped.
    bool CatchUp();
    // The column's own change has written the lines, outside a scope: the
    // steps lead up to them as they now are.
    void AdoptLines();

    // Takes one snapshot per change: nothing while one is pending. Empties Redo.
    void TakeSnapshot(const QList<stLogicLine> &lines);
    // A step of its own that also keeps the children, for a change that
    // replaces the whole logic with its Fn lines. Empties Redo.
    void TakeWholeSnapshot(const QList<stLogicLine> &lines, const QList<CZupFunction *> &children);
    // The change in progress is over; the next change takes a snapshot of its own.
    void EndChange() { m_snapshotPending = false; }
    bool IsSnapshotPending() const { return m_snapshotPending; }

    bool CanUndo() const { return m_undoAvailable && !m_undo.empty() && IsCurrent(); }
    bool CanRedo() const { return !m_redo.empty() && IsCurrent(); }
    // Swap the lines with the newest snapshot; false (lines untouched) when
    // there is none, or when the lines moved on without the column, which
    // drops both histories. A whole snapshot swaps the children too, when given.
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
    void BeginOwnWrite();
    void EndOwnWrite();

    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    bool m_childrenRestored = false;
    bool m_snapshotPending = false;
    bool m_undoAvailable = false;
    const CZupFunction *m_function = nullptr;
    CLogicRevision m_revision;
    int m_ownWriteDepth = 0;
};
