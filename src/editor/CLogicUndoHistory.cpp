/*
 * Keeps undo and redo steps of one function's logic lines, newest first. A step is taken before a
 * change, and undoing or redoing exchanges the caller's lines with the front step. A revision of
 * the lines tells whether something else changed them; CatchUp then drops the steps, which would
 * no longer fit. The column's own writes are bracketed by BeginOwnWrite and EndOwnWrite so that
 * they do not count as such a change. PrepareStep can copy lines ahead in portions to make the
 * next step cheaper.
 */
#include "editor/CLogicUndoHistory.h"

#include "model/CFunctionHolder.h"

#include <algorithm>
#include <utility>
#include <vector>

void CLogicUndoHistory::Attach(CFunctionHolder &holder, const CZupFunction &function)
{
    Detach();
    m_holder = &holder;
    // Held as a reference that Function() resolves anew, not as a pointer that could dangle.
    m_function = RefOf(function);
}

void CLogicUndoHistory::Detach()
{
    Clear();
    EndChange();
    m_holder = nullptr;
    m_function = stFunctionRef();
    m_revision = CLogicRevision();
    m_revisionTaken = false;
    m_spare.clear();
    m_spareReady = false;
}

const CZupFunction *CLogicUndoHistory::Function() const
{
    return m_holder ? Resolve(*m_holder, m_function) : nullptr;
}

bool CLogicUndoHistory::IsCurrent() const
{
    // Looks at the front steps alone, as these are the ones Undo or Redo would restore next.
    if ((!m_undo.empty() && !StillNames(m_undo.front())) || (!m_redo.empty() && !StillNames(m_redo.front())))
        return false;
    if (!m_holder || !m_revisionTaken)
        return true;
    const CZupFunction *function = Function();
    return function && m_revision.IsCurrent(*function);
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
    if (m_revisionTaken)
        TakeRevision();
}

bool CLogicUndoHistory::PrepareStep(qsizetype count)
{
    const CZupFunction *function = Function();
    if (!function)
        return true;
    // Works in two stages, the revision first and then the spare copy, with count passed on as the
    // limit for one call. False means that more calls are needed, also when the revision has just
    // been completed; true means nothing is left to prepare.
    if (!m_revisionTaken) {
        m_revisionTaken = m_revision.Extend(*function, count);
        return false;
    }
    if (m_spareReady)
        return true;
    // The lines copied earlier stay as they were: the step brings them up to date.
    m_spareReady = CLogicRevision::CopyMore(m_spare, function->Lines, count);
    return m_spareReady;
}

CLogicUndoHistory::Snapshot CLogicUndoHistory::CopyOf(const QList<stLogicLine> &lines)
{
    if (!m_spareReady)
        return lines;
    m_spareReady = false;
    Snapshot copy = std::exchange(m_spare, Snapshot());
    // The spare may be older than the lines. Resizing fits it to the current number, and the loop
    // replaces just the records that differ: after one edit in 1000 lines, one record is copied.
    copy.resize(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!(copy.at(i) == lines.at(i)))
            copy[i] = lines.at(i);
    }
    if (m_spareTaken)
        m_spareTaken();
    return copy;
}

void CLogicUndoHistory::TakeRevision()
{
    if (const CZupFunction *function = Function()) {
        m_revision.Adopt(*function);
        m_revisionTaken = true;
    }
}

void CLogicUndoHistory::BeginOwnWrite()
{
    // Only the outermost write checks. Inside it the lines already differ from the revision
    // through the column's own changes, and a check would throw the steps away.
    if (m_ownWriteDepth++ == 0)
        CatchUp();
}

void CLogicUndoHistory::EndOwnWrite()
{
    // Must pair with BeginOwnWrite; the last one out takes the written lines as the new revision.
    if (--m_ownWriteDepth == 0)
        AdoptLines();
}

CLogicUndoHistory::Step CLogicUndoHistory::MakeStep(const QList<stLogicLine> &lines,
                                                    const QList<CZupFunction *> *children)
{
    Step step{CopyOf(lines), std::nullopt, {}};
    // No list leaves children unset, meaning a step of lines alone. An empty list is recorded as
    // such, so restoring that step empties the children.
    if (children) {
        QList<stFunctionRef> &refs = step.children.emplace();
        refs.reserve(children->size());
        for (const CZupFunction *child : *children)
            refs.append(child ? RefOf(*child) : stFunctionRef());
    }
    if (!m_holder)
        return step;
    std::vector<uint64_t> ids;
    for (const stLogicLine &line : lines) {
        if (line.ConstNo == LineKind::Fn)
            ids.push_back(line.FunctionDescriptor);
    }
    // One reference per callee is enough however often it is called: ids 7, 3, 7 become 3, 7.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    step.callees.reserve(qsizetype(ids.size()));
    for (const uint64_t id : ids)
        step.callees.append(RefOf(*m_holder, id));
    return step;
}

bool CLogicUndoHistory::StillNames(const Step &step) const
{
    // Without a holder nothing can be looked up: only a step of lines alone is kept.
    if (!m_holder)
        return !step.children;
    const auto names = [this](const stFunctionRef &ref) { return RefOf(*m_holder, ref.id) == ref; };
    const auto exists = [this](const stFunctionRef &ref) { return Resolve(*m_holder, ref) != nullptr; };
    // A callee has to give the same reference as when the step was made. A child must resolve to a
    // function, since Swap puts the resolved pointers into the caller's list.
    return std::all_of(step.callees.cbegin(), step.callees.cend(), names) &&
           (!step.children || std::all_of(step.children->cbegin(), step.children->cend(), exists));
}

void CLogicUndoHistory::Push(std::deque<Step> &history, Step step)
{
    history.push_front(std::move(step));
    if (history.size() > kMaxSnapshots)
        history.pop_back();
}

void CLogicUndoHistory::TakeSnapshot(const QList<stLogicLine> &lines)
{
    // Comes before the pending test, because CatchUp may end the change in progress, and this
    // snapshot must then start a new step.
    if (m_ownWriteDepth == 0)
        CatchUp();
    // Further calls within the same change add nothing, so its edits are undone together.
    if (m_snapshotPending)
        return;
    if (!m_revisionTaken)
        TakeRevision();
    m_redo.clear();
    Push(m_undo, MakeStep(lines, nullptr));
    m_undoAvailable = true;
    m_snapshotPending = true;
}

void CLogicUndoHistory::TakeWholeSnapshot(const QList<stLogicLine> &lines,
                                          const QList<CZupFunction *> &children)
{
    if (m_ownWriteDepth == 0)
        CatchUp();
    if (!m_revisionTaken)
        TakeRevision();
    m_redo.clear();
    // Pushed even while a snapshot is pending, unlike in TakeSnapshot.
    Push(m_undo, MakeStep(lines, &children));
    m_undoAvailable = true;
    m_snapshotPending = true;
}

bool CLogicUndoHistory::Swap(std::deque<Step> &from, std::deque<Step> &to, QList<stLogicLine> &lines,
                             QList<CZupFunction *> *children)
{
    // The caller makes sure that from is not empty. The present lines are stored before they are
    // overwritten, with the children if these are restored too, so that the opposite command can
    // bring back the same extent.
    Step target = std::move(from.front());
    from.pop_front();
    m_childrenRestored = target.children && children;
    Push(to, MakeStep(lines, m_childrenRestored ? children : nullptr));
    if (m_childrenRestored) {
        // Each is there: the step would not be current otherwise.
        children->clear();
        for (const stFunctionRef &ref : std::as_const(*target.children))
            children->append(Resolve(*m_holder, ref));
    }
    lines = std::move(target.lines);
    if (m_ownWriteDepth == 0)
        AdoptLines();
    return true;
}

bool CLogicUndoHistory::Undo(QList<stLogicLine> &lines, QList<CZupFunction *> *children)
{
    // Reset first, so that a call that restores nothing does not report the children of an earlier
    // one. CatchUp must also run before CanUndo, as it may empty the history.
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
    // Drops the steps but keeps the attachment, the revision and the spare copy, which Detach
    // resets itself.
    m_undo.clear();
    m_redo.clear();
    m_undoAvailable = false;
}
