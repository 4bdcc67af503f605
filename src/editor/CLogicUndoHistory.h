#pragma once

#include "model/CLogicRevision.h"
#include "model/stFunctionRef.h"
#include "model/stLogicLine.h"

#include <QList>

#include <deque>
#include <functional>
#include <optional>

class CFunctionHolder;
class CZupFunction;

// Whole states of one unit function's lines, newest first, for undo and redo.
// A snapshot is a copy of the line list: the records are copied when the
// function's lines change next, and their texts stay shared.
//
// The steps lead up to the revision of the lines that the column left them at.
// Whatever else writes into the lines, told or not, moves them past it, and
// then no step is undone or redone: both histories are dropped instead, so an
// undo never brings back lines that the column did not see last.
//
// The revision is taken with the first step: until then there is nothing an
// outside change could make wrong, and a window of many lines opens without
// copying them. The column prepares it a share at a time once its lines are
// written, so that the first keystroke finds it taken.
//
// A step keeps a copy of the lines of its own, made ahead between keystrokes
// (the spare) and brought up to date when the step is taken: a step that shared
// the function's lines would make the first write of every change copy them all.
//
// A history holds no address of a unit function: the function it follows,
// the children a step puts back and the callees of a step's Fn lines are kept
// by id and record serial. A step that names a function that is gone, or whose
// id now names another record, is never taken: both histories are dropped.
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

    // The unit function of the holder whose lines the steps belong to; the
    // revision of its lines at the first step is where they lead. Without one
    // (a history on its own) every step of lines alone is trusted, and no step
    // can put children back.
    void Attach(CFunctionHolder &holder, const CZupFunction &function);
    void Detach();
    // The lines are still at the revision the column left them at, and the
    // newest step each way still names the unit functions it saw.
    bool IsCurrent() const;
    // Drops both histories when the lines moved on without the column or a
    // newest step names what is gone, and takes the lines' revision. True
    // when something was dropped.
    bool CatchUp();
    // The column's own change has written the lines, outside a scope: the
    // steps lead up to them as they now are.
    void AdoptLines();
    // Takes up to `count` more lines of the revision the first step would take whole,
    // then of the spare copy the next step keeps, so that the next step finds both
    // ready; true once both are.
    bool PrepareStep(qsizetype count);
    bool IsStepPrepared() const { return m_revisionTaken && m_spareReady; }
    // Called when a step has taken the spare copy, so that the owner prepares the next.
    void SetSpareTakenHandler(std::function<void()> handler) { m_spareTaken = std::move(handler); }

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
    // there is none, or when the lines moved on without the column or the step
    // names a unit function that is gone, which drops both histories. A whole
    // snapshot puts the children back too, when given.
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
        // The children to put back, for a step that replaced the whole logic.
        std::optional<QList<stFunctionRef>> children;
        // What the ids of the Fn lines' callees named when the step was taken.
        QList<stFunctionRef> callees;
    };
    Step MakeStep(const QList<stLogicLine> &lines, const QList<CZupFunction *> *children);
    // The lines as a list of the step's own: the spare, when ready, brought up to them.
    Snapshot CopyOf(const QList<stLogicLine> &lines);
    // Every unit function the step names is the record it saw: its children
    // still exist, and each callee id names what it named then, or still nothing.
    bool StillNames(const Step &step) const;
    static void Push(std::deque<Step> &history, Step step);
    bool Swap(std::deque<Step> &from, std::deque<Step> &to, QList<stLogicLine> &lines,
              QList<CZupFunction *> *children);
    const CZupFunction *Function() const;
    // The lines as they are now become the revision the steps lead up to.
    void TakeRevision();
    void BeginOwnWrite();
    void EndOwnWrite();

    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    bool m_childrenRestored = false;
    bool m_snapshotPending = false;
    bool m_undoAvailable = false;
    CFunctionHolder *m_holder = nullptr;
    stFunctionRef m_function;
    CLogicRevision m_revision;
    // False until the first step: then every line is copied into the revision once.
    bool m_revisionTaken = false;
    // Copies of the function's lines made a share at a time, ready once as long as they.
    Snapshot m_spare;
    bool m_spareReady = false;
    std::function<void()> m_spareTaken;
    int m_ownWriteDepth = 0;
};
