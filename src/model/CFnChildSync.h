#pragma once

#include "model/stLogicLine.h"

#include <QList>
#include <QString>

#include <vector>

class CDocumentData;
class CZupFunction;

// Keeps a unit function's children list and its Fn lines in step around one
// edit of either side, as far as the document's SynchronizeFn asks: build it
// before the edit, call Synchronize after it.
class CFnChildSync
{
  public:
    explicit CFnChildSync(CZupFunction &function);
    CFnChildSync(CZupFunction &function, CDocumentData &document);

    // Brings the side the edit did not touch into step, then retakes the
    // snapshots so that the same object can serve a further edit. When the
    // children gained a placement that carries the index tree past a tree
    // limit, the edit is refused: the user is told, the children and the
    // logic lines are put back as they were, and the result is false.
    bool Synchronize();
    // The last Synchronize wrote the lines itself, as a snapshot of them cannot undo.
    bool LinesWritten() const { return m_linesWritten; }
    // A caller that tells the refusal in words of its own keeps the box away.
    void KeepRefusalUntold() { m_tellRefusal = false; }
    // Why the last Synchronize was refused; empty when it was not.
    const QString &Refusal() const { return m_refusal; }
    // Moves the child at the index from to the index to. Where the document keeps
    // children and Fn lines in step and they were, the Fn line that places the
    // child moves with it, as it is, to the line of the child whose place it
    // takes, so that the lines call the children in their new order. A line never
    // leaves the block, or the branch of one, it stands in: when the other line
    // stands elsewhere, nothing changes and the result is false.
    bool MoveChild(qsizetype from, qsizetype to);

  private:
    bool SynchronizeSides();
    // Callees of the Fn lines in line order; null for an id that names no unit function.
    using CalleeList = std::vector<CZupFunction *>;
    using ChildList = QList<CZupFunction *>;

    void TakeSnapshots();
    bool RefuseTreePastLimit();
    CalleeList CalledFunctions() const;
    CalleeList CalledFunctions(const QList<stLogicLine> &lines) const;
    // The index of the Fn line that places the child at the index; -1 when none does.
    qsizetype PlacingLine(qsizetype child) const;
    int Mode() const;
    // Semi-synchronous without duplicate siblings: a callee is a child once, at its first call.
    bool KeepsCalleesOnce() const;
    // The children that callees in this order stand for.
    ChildList ChildrenOf(const CalleeList &callees) const;

    void AdoptDistinctCallees();
    void InsertFnLinesForNewChildren();
    void RemoveUnmatchedFnLines();
    void RewriteFnLinesInOrder();
    void ReconcileChangedChildren();
    void ReconcileChangedFnLines();

    CZupFunction &m_function;
    CDocumentData &m_document;
    ChildList m_children;
    CalleeList m_callees;
    QList<stLogicLine> m_lines;
    bool m_linesWritten = false;
    bool m_tellRefusal = true;
    QString m_refusal;
};
