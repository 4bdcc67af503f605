/*
 * Compares a unit function's children and the callees of its Fn lines with snapshots taken before
 * an edit, and carries the change over to the other side. If both agreed before the edit, changed
 * children are matched to the lines by position; if not, only the functions that came or went are
 * carried over. An edit that changed both sides leaves both as they are. The tree limit is checked
 * last: either the snapshots are put back, or new ones are taken for the next edit.
 */
#include "model/CFnChildSync.h"

#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/CoreServiceCalls.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace {

enum SyncMode { Never = 0, SemiSynchronous = 1, Synchronous = 2 };

// ProvisionalPlacement of the Fn lines the synchronisation writes.
constexpr uint8_t kProvisional = 1;
constexpr uint8_t kDecided = 0;

template <class A, class B> bool SameSequence(const A &a, const B &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Works on sets, so order and repetition are lost: a function that merely stands fewer times in
// the list does not count as gone. Null, the callee of an unknown id, is dropped so that callers
// may dereference the results.
template <class Sequence> std::set<CZupFunction *> Without(const Sequence &from, const Sequence &other)
{
    std::set<CZupFunction *> result(from.begin(), from.end());
    for (CZupFunction *function : other)
        result.erase(function);
    result.erase(nullptr);
    return result;
}

// True when some function stands in the after list more often than in the before list.
bool GainsEntry(QList<CZupFunction *> before, QList<CZupFunction *> after)
{
    if (after.size() > before.size())
        return true;
    const std::less<CZupFunction *> order;
    std::sort(before.begin(), before.end(), order);
    std::sort(after.begin(), after.end(), order);
    // On sorted ranges this respects repetition: from A, B to A, A the size is equal, but the
    // second A has no match, so an entry was gained.
    return !std::includes(before.begin(), before.end(), after.begin(), after.end(), order);
}

// The column a new or rebuilt line starts at: where the line before it ends.
int64_t StartColumn(const QList<stLogicLine> &lines, qsizetype index)
{
    return index > 0 ? lines[index - 1].Next : 0;
}

// The line that opens the block or the branch (else, case, elsw) the line at the
// index stands in; -1 at the outermost level.
qsizetype EnclosingBranchOfLine(const QList<stLogicLine> &lines, qsizetype index)
{
    std::vector<qsizetype> open;
    for (qsizetype i = 0; i < index; ++i) {
        const int kind = lines[i].ConstNo;
        if (OpensBlockKind(kind)) {
            open.push_back(i);
        } else if (LineKind::IsOneOf(kind, {LineKind::Else, LineKind::Case, LineKind::Elsw})) {
            // A branch line takes the place of the line that opened the block or the branch before
            // it, so lines before and after an else get different enclosing lines.
            if (!open.empty())
                open.pop_back();
            open.push_back(i);
        } else if (ClosesBlockKind(kind) && !open.empty()) {
            open.pop_back();
        }
    }
    return open.empty() ? -1 : open.back();
}

} // namespace

CFnChildSync::CFnChildSync(CZupFunction &function) : CFnChildSync(function, GetDocumentData()) {}

CFnChildSync::CFnChildSync(CZupFunction &function, CDocumentData &document)
    : m_function(function), m_document(document)
{
    TakeSnapshots();
}

void CFnChildSync::TakeSnapshots()
{
    m_children = m_function.Children;
    m_callees = CalledFunctions();
    m_lines = m_function.Lines;
}

CFnChildSync::CalleeList CFnChildSync::CalledFunctions() const
{
    return CalledFunctions(m_function.Lines);
}

CFnChildSync::CalleeList CFnChildSync::CalledFunctions(const QList<stLogicLine> &lines) const
{
    CalleeList callees;
    for (const stLogicLine &line : lines) {
        // Unknown ids stay in the list as null, which keeps one entry per call line.
        if (IsCallLine(line))
            callees.push_back(m_document.functionHolder.FindById(line.FunctionDescriptor));
    }
    return callees;
}

int CFnChildSync::Mode() const
{
    // Values out of range fall to the nearest mode: -1 acts as Never, 5 as Synchronous.
    return std::clamp<int>(m_document.environment.SynchronizeFn, Never, Synchronous);
}

bool CFnChildSync::Synchronize()
{
    // A write detaches the lines from this copy.
    const QList<stLogicLine> lines = m_function.Lines;
    const bool kept = SynchronizeSides();
    // The local copy holds on to the old storage, so a different address means that the lines were
    // detached or replaced since the copy was taken.
    m_linesWritten = m_function.Lines.constData() != lines.constData();
    return kept;
}

bool CFnChildSync::SynchronizeSides()
{
    const ChildList children = m_function.Children;
    const CalleeList callees = CalledFunctions();
    const bool childrenChanged = children != m_children;
    const bool linesChanged = callees != m_callees;
    const int mode = Mode();
    // In semi-synchronous mode a list of children that grew writes no Fn lines, but the tree limit
    // below still applies to it.
    const bool grownInSemiMode = mode == SemiSynchronous && children.size() > m_children.size();

    if (mode != Never && !grownInSemiMode) {
        // Asks whether the two sides agreed before the edit, from the snapshots alone.
        if (SameSequence(m_children, ChildrenOf(m_callees))) {
            if (!childrenChanged && linesChanged)
                AdoptDistinctCallees();
            else if (childrenChanged && !linesChanged && children.size() > m_children.size())
                InsertFnLinesForNewChildren();
            else if (childrenChanged && !linesChanged && children.size() < m_children.size())
                RemoveUnmatchedFnLines();
            else if (childrenChanged && !linesChanged)
                RewriteFnLinesInOrder();
        } else if (childrenChanged && !linesChanged) {
            ReconcileChangedChildren();
        } else if (!childrenChanged && linesChanged) {
            ReconcileChangedFnLines();
        }
    }
    // Has to come before TakeSnapshots, because a refusal restores from the snapshots of the state
    // before the edit.
    if (RefuseTreePastLimit())
        return false;
    m_function.LineCount = m_function.Lines.size();
    TakeSnapshots();
    return true;
}

bool CFnChildSync::RefuseTreePastLimit()
{
    m_refusal.clear();
    // Taking placements away or reordering them never enlarges the tree.
    if (!GainsEntry(m_children, m_function.Children))
        return false;
    m_refusal = m_document.functionHolder.TreeLimitRefusal();
    if (m_refusal.isEmpty())
        return false;
    // Both sides go back, whichever one was edited, since the synchronisation may have changed the
    // other.
    m_function.Children = m_children;
    m_function.Lines = m_lines;
    m_function.LineCount = m_function.Lines.size();
    if (m_tellRefusal)
        ShowErrorBox(m_refusal);
    return true;
}

bool CFnChildSync::KeepsCalleesOnce() const
{
    return Mode() == SemiSynchronous && !m_document.environment.EnableDuplicateSiblings;
}

CFnChildSync::ChildList CFnChildSync::ChildrenOf(const CalleeList &callees) const
{
    ChildList children;
    for (CZupFunction *callee : callees) {
        // Calls of A, B, A stand for the children A, B when callees are kept once, and for A, B, A
        // otherwise.
        if (!KeepsCalleesOnce() || !children.contains(callee))
            children.append(callee);
    }
    return children;
}

void CFnChildSync::AdoptDistinctCallees()
{
    m_function.SyncChildrenWithFnLines(&m_document.functionHolder);
    if (KeepsCalleesOnce())
        m_function.RemoveDuplicateChildren();
}

// Reached only in synchronous mode. With calls of A, C and children A, B, C, the first line
// matches A, the second differs from B, so a line for B goes in right after the line of A, and C
// then matches.
void CFnChildSync::InsertFnLinesForNewChildren()
{
    const ChildList &children = m_function.Children;
    QList<stLogicLine> &lines = m_function.Lines;
    qsizetype child = 0;
    qsizetype lastPlaced = -1;
    auto insertLineForChild = [&] {
        stLogicLine line;
        const qsizetype index = lastPlaced + 1;
        MakeFnLine(line, StartColumn(lines, index), *children[child], kProvisional);
        lines.insert(index, line);
        lastPlaced = index;
        ++child;
    };
    // An inserted line pushes the compared line one place on, so the next
    // round of the loop compares that same line with the next child.
    for (qsizetype i = 0; i < lines.size() && child < children.size(); ++i) {
        if (!IsCallLine(lines[i]))
            continue;
        if (lines[i].FunctionDescriptor == children[child]->InternalID) {
            lastPlaced = i;
            ++child;
            continue;
        }
        insertLineForChild();
    }
    // Children left over when the lines run out follow the last placed line, or open the logic if
    // none was placed.
    while (child < children.size())
        insertLineForChild();
}

void CFnChildSync::RemoveUnmatchedFnLines()
{
    const ChildList &children = m_function.Children;
    QList<stLogicLine> &lines = m_function.Lines;
    qsizetype child = 0;
    // A child kept once for all its calls keeps every line that calls it.
    const auto calledBefore = [&](uint64_t id) {
        // Looks only at the children already matched, those before the index child.
        return KeepsCalleesOnce() && std::any_of(children.begin(), children.begin() + child,
                                                 [id](const CZupFunction *f) { return f->InternalID == id; });
    };
    for (qsizetype i = 0; i < lines.size();) {
        if (!IsCallLine(lines[i])) {
            ++i;
        } else if (child < children.size() && lines[i].FunctionDescriptor == children[child]->InternalID) {
            ++child;
            ++i;
        } else if (calledBefore(lines[i].FunctionDescriptor)) {
            ++i;
        } else {
            // The index stays, as the next line has moved into this place. After B is taken from
            // calls of A, B, C, the line of B differs from the expected C and goes, then C
            // matches.
            lines.removeAt(i);
        }
    }
}

// Keeps the call lines where they stand and changes whom they call. When callees are kept once,
// calls of A, B, A with children reordered to B, A become B, A, B: the second call of A follows
// the first one to B.
void CFnChildSync::RewriteFnLinesInOrder()
{
    const ChildList &children = m_function.Children;
    QList<stLogicLine> &lines = m_function.Lines;
    qsizetype child = 0;
    // A child kept once for all its calls: its further calls go where its first one went.
    std::map<uint64_t, const CZupFunction *> aimedAt;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!IsCallLine(lines[i]))
            continue;
        // Read before the line is rewritten, since the map is keyed by the former callee.
        const uint64_t callee = lines[i].FunctionDescriptor;
        const auto repeated = KeepsCalleesOnce() ? aimedAt.find(callee) : aimedAt.end();
        const CZupFunction *target = repeated != aimedAt.end() ? repeated->second
                                     : child < children.size() ? children[child++]
                                                               : nullptr;
        if (!target)
            continue;
        aimedAt.emplace(callee, target);
        if (callee != target->InternalID)
            MakeFnLine(lines[i], StartColumn(lines, i), *target, kProvisional);
    }
}

void CFnChildSync::ReconcileChangedChildren()
{
    const std::set<CZupFunction *> removed = Without(m_children, m_function.Children);
    const std::set<CZupFunction *> added = Without(m_function.Children, m_children);
    QList<stLogicLine> &lines = m_function.Lines;

    // One function gone and one new counts as a replacement: each call of the old one is aimed at
    // the new one and keeps its column. Other edits that add functions write no lines here, as
    // nothing tells where the calls belong.
    if (removed.size() == 1 && added.size() == 1) {
        // The removed function's record must still exist, as its id is read through the pointer.
        const uint64_t oldId = (*removed.begin())->InternalID;
        for (stLogicLine &line : lines) {
            if (IsCallLine(line) && line.FunctionDescriptor == oldId)
                MakeFnLine(line, line.Top, **added.begin(), kDecided);
        }
    } else if (added.empty()) {
        std::set<uint64_t> removedIds;
        for (const CZupFunction *function : removed)
            removedIds.insert(function->InternalID);
        lines.removeIf([&](const stLogicLine &line) {
            return IsCallLine(line) && removedIds.count(line.FunctionDescriptor) > 0;
        });
    }
}

void CFnChildSync::ReconcileChangedFnLines()
{
    const CalleeList callees = CalledFunctions();
    const std::set<CZupFunction *> removed = Without(m_callees, callees);
    const std::set<CZupFunction *> added = Without(callees, m_callees);
    ChildList &children = m_function.Children;

    // Drops every placement of a callee that is no longer called at all; one that lost only some
    // of its calls keeps its placements.
    children.removeIf([&](CZupFunction *child) { return removed.count(child) > 0; });
    // Added callees join in the order in which the logic first calls them.
    for (CZupFunction *callee : callees) {
        if (added.count(callee) == 0 || children.contains(callee))
            continue;
        children.append(callee);
        // A primary parent set earlier stays; only a function without one takes this one.
        if (!callee->PrimaryParent)
            callee->PrimaryParent = &m_function;
    }
}

// Counts call lines by the rule of ChildrenOf. With calls of A, B, A, C and callees kept once, the
// second A is skipped, so child 2 is placed by the line of C.
qsizetype CFnChildSync::PlacingLine(qsizetype child) const
{
    const QList<stLogicLine> &lines = m_function.Lines;
    std::set<const CZupFunction *> placed;
    qsizetype count = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!IsCallLine(lines[i]))
            continue;
        const CZupFunction *callee = m_document.functionHolder.FindById(lines[i].FunctionDescriptor);
        if (KeepsCalleesOnce() && !placed.insert(callee).second)
            continue;
        if (count++ == child)
            return i;
    }
    return -1;
}

bool CFnChildSync::MoveChild(qsizetype from, qsizetype to)
{
    ChildList children = m_function.Children;
    children.move(from, to);
    const bool inStep = Mode() != Never && SameSequence(m_function.Children, ChildrenOf(CalledFunctions()));
    // With synchronisation off, or the sides out of step, only the children move, and the
    // snapshots are retaken so that a later Synchronize does not take the move for an edit.
    if (from == to || !inStep) {
        m_function.Children = children;
        TakeSnapshots();
        return true;
    }
    const qsizetype moved = PlacingLine(from);
    const qsizetype passed = PlacingLine(to);
    QList<stLogicLine> lines = m_function.Lines;
    if (moved < 0 || passed < 0 ||
        EnclosingBranchOfLine(lines, moved) != EnclosingBranchOfLine(lines, passed))
        return false;
    // Works on a copy, so a refusal leaves the function untouched. With callees kept once and
    // calls of A, B, A, C, moving A to the end gives B, A, C, A; that stands for B, A, C instead
    // of B, C, A, and the move is refused.
    lines.move(moved, passed);
    // A child kept once for several calls has its place at its first call; the
    // moved line must give every child that place.
    if (!SameSequence(children, ChildrenOf(CalledFunctions(lines))))
        return false;
    m_function.Lines = lines;
    m_function.Children = children;
    m_linesWritten = true;
    TakeSnapshots();
    return true;
}
