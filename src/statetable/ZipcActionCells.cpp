/*
 * Builds the action records of the model from a flat list of action lines, one table cell at a
 * time. Build collects the lines of a cell into temporary lists: top-level elements, and switch
 * bodies linked as siblings under their conditions. When the position changes, FlushCell turns
 * these into a plain cell or a tree of parents and empties the lists. Loops are folded out of a
 * chain before it is measured, because a parent needs its size when it is created. Nested parents
 * follow only after the enclosing range of child controls is full, which keeps that range
 * unbroken.
 */
#include "statetable/ZipcActionCells.h"

#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "model/stLogicLine.h"
#include "statetable/CXferZipc.h"

namespace {

const QString kLoopError = QStringLiteral("── ループ数が不正です ──");
const QString kSwitchError = QStringLiteral("── switchとendswの対応が不正です ──");
// The count follows the mark after another @, as in Foo@while@3. The text "@do while" does not
// contain "@while", so the two tests in AddAction cannot both match one mark.
const QString kWhileMark = QStringLiteral("@while");
const QString kDoWhileMark = QStringLiteral("@do while");

// Serve both as slot type and as child control type; the text writer tells the two parent tables
// apart by the same 5 and 6.
constexpr int64_t kTransitionParent = 5;
constexpr int64_t kActionParent = 6;

bool IsSwitchKind(int kind)
{
    return kind == ActionElementKind::ConditionSwitch || kind == ActionElementKind::ActionSwitch;
}

} // namespace

// The works of one cell must stand next to each other, since a change of row or column closes the
// cell. If a cell came back later, FlushCell would set its slot anew and the slot would no longer
// lead to the earlier records.
int CZipcActionCells::Build()
{
    const std::vector<stActionWork> &works = m_xfer.Model.ActionWorks;
    ClearCell();
    if (works.empty())
        return 0;
    m_xfer.CurrentRow = works.front().Row;
    m_xfer.CurrentColumn = works.front().Column;
    // Cleared once per run and not per cell, so a LoopText index counts from the start of the run.
    m_xfer.LoopTexts.clear();
    for (const stActionWork &work : works) {
        if (!work.Line)
            continue;
        if (work.Row != m_xfer.CurrentRow || work.Column != m_xfer.CurrentColumn) {
            if (FlushCell() < 0)
                return -1;
            m_xfer.CurrentRow = work.Row;
            m_xfer.CurrentColumn = work.Column;
        }
        if (Collect(work) < 0)
            return -1;
    }
    // No change of position follows the last cell, so it is closed here.
    return FlushCell();
}

// Elements hold positions in the other lists, so these must be emptied together. SwitchDepth -1
// means outside any switch; the single entry left in the depth lists is set again by AddSwitch
// before it is used.
void CZipcActionCells::ClearCell()
{
    m_controls.clear();
    m_children.clear();
    m_functions.clear();
    m_transitions.clear();
    m_switches.clear();
    m_conditions.clear();
    m_openSwitches.clear();
    m_openSwitchWorks.clear();
    m_xfer.SwitchDepth = -1;
    m_xfer.DepthConditions.assign(1, -1);
    m_xfer.DepthLastChild.assign(1, -1);
}

// ---- Collecting a cell ------------------------------------------------------------

int CZipcActionCells::Collect(const stActionWork &work)
{
    const stLogicLine &line = *work.Line;
    if (work.IsAction())
        return AddAction(work);
    if (work.IsTransition()) {
        stActionTempElement element;
        element.Kind = ActionElementKind::Transition;
        element.TargetIndex = m_transitions.size();
        m_transitions.append(line.Parts[2].Text);
        PlaceElement(element);
        return 0;
    }
    if (work.IsCondition() || work.IsActionSwitch()) {
        const bool condition = work.IsCondition();
        QString member = line.Parts[0].Text;
        if (!condition)
            member.chop(QStringView(SttWords::ActionSwitchSuffix).size());
        AddSwitch(condition ? ActionElementKind::ConditionSwitch : ActionElementKind::ActionSwitch, member);
        // Grows in step with m_openSwitches, and an endsw takes one off both, so each holds
        // SwitchDepth + 1 entries.
        m_openSwitchWorks.push_back(&work);
        return 0;
    }
    if (line.ConstNo == LineKind::Case) {
        AddCondition(line.Parts[0].Text);
        return 0;
    }
    if (line.ConstNo == LineKind::EndSw) {
        // A surplus endsw is reported at its own line. The opposite case, a switch left open,
        // shows only when FlushCell closes the cell.
        if (m_xfer.SwitchDepth < 0)
            return ReportSwitchError(work);
        m_openSwitches.pop_back();
        m_openSwitchWorks.pop_back();
        --m_xfer.SwitchDepth;
    }
    return 0;
}

// Outside a switch, elements follow each other by position. Inside one they go to m_children,
// which all levels share, so siblings need links: for A, a nested switch S with X under a case,
// then B, the positions are 0, 1, 2 and 3, and S links to 3, past X.
int CZipcActionCells::PlaceElement(stActionTempElement element)
{
    if (m_xfer.SwitchDepth < 0) {
        m_controls.push_back(element);
        return 0;
    }
    const auto level = size_t(m_xfer.SwitchDepth);
    const auto position = int64_t(m_children.size());
    // -1 means that a body starts here. The element then becomes the FirstChild of the current
    // condition, unless that has one already; an element ahead of the first case is linked to no
    // condition.
    const int64_t last = m_xfer.DepthLastChild[level];
    if (last >= 0) {
        m_children[size_t(last)].NextSibling = position;
        element.PrevSibling = last;
    } else if (const int64_t condition = m_xfer.DepthConditions[level];
               condition >= 0 && m_conditions[size_t(condition)].FirstChild < 0) {
        m_conditions[size_t(condition)].FirstChild = position;
    }
    element.NextSibling = -1;
    m_children.push_back(element);
    m_xfer.DepthLastChild[level] = position;
    return 0;
}

// For Foo@while@3 the mark is found at 3 and the number read from 3 + 6 + 1 = 10, giving 3. A
// missing count gives 0, which the callers refuse like any count below 2.
int64_t CZipcActionCells::ReadLoopCount(const QString &value, const QString &mark)
{
    const qsizetype at = value.indexOf(mark + u'@');
    if (at < 0)
        return 0;
    const QString rest = value.mid(at + mark.size() + 1);
    // A blank after the mark is no number, as a sign or a digit would be.
    return rest.isEmpty() || rest.front().isSpace() ? 0 : ParseLenientInt(rest);
}

// A while mark sits on the first action of its loop, a do-while mark on the last. So while marks
// the new element, and FoldLoops checks the span once the followers are known, whereas do-while
// searches back for its head among the elements already placed.
int CZipcActionCells::AddAction(const stActionWork &work)
{
    QString value = work.Line->Parts[2].Text;
    stActionTempElement element;
    element.Kind = ActionElementKind::Action;
    if (value.contains(kWhileMark)) {
        const int64_t count = ReadLoopCount(value, kWhileMark);
        // Cuts the text at its first @, so the count has to be read before this.
        value.truncate(value.indexOf(u'@'));
        // Stored ahead of the test, because the error message takes its text from the back of the
        // list.
        m_xfer.LoopTexts.append(WorkLineText(work));
        if (count < 2)
            return ReportLoopError(m_xfer.LoopTexts.back());
        element.LoopKind = ActionLoopMark::While;
        element.LoopCount = count;
        element.LoopText = m_xfer.LoopTexts.size() - 1;
    } else if (value.contains(kDoWhileMark)) {
        const int64_t count = ReadLoopCount(value, kDoWhileMark);
        value.truncate(value.indexOf(u'@'));
        if (count < 2)
            return ReportLoopError(WorkLineText(work));
        stActionTempElement *head = nullptr;
        if (m_xfer.SwitchDepth < 0) {
            // With two elements placed and a count of 3 this gives 2 - 3 + 1 = 0: the loop spans
            // both and the action being added. A negative result means too few elements. As count
            // is at least 2, the result stays below the list size.
            const int64_t at = int64_t(m_controls.size()) - count + 1;
            if (at >= 0)
                head = &m_controls[size_t(at)];
        } else {
            // The last child is already one step back from the new action, so count - 2 steps
            // remain: none for 2, one for 3. PrevSibling stays within the current body and gives
            // -1 when it runs out.
            int64_t at = m_xfer.DepthLastChild[size_t(m_xfer.SwitchDepth)];
            for (int64_t step = 1; step < count - 1 && at >= 0; ++step)
                at = m_children[size_t(at)].PrevSibling;
            if (at >= 0)
                head = &m_children[size_t(at)];
        }
        if (!head)
            return ReportLoopError(WorkLineText(work));
        // head points into a vector that PlaceElement is about to extend, which may move its
        // storage, so the marks must be set before that call.
        head->LoopKind = ActionLoopMark::DoWhile;
        head->LoopCount = count;
        head->LoopText = -1;
    }
    element.TargetIndex = m_functions.size();
    m_functions.append(value);
    return PlaceElement(element);
}

// The switch element is placed at the surrounding level first; only then does the depth rise, so
// that later elements fall under its own conditions. Until the push_back at the end,
// m_switches.size() is the index of the new switch.
int CZipcActionCells::AddSwitch(int kind, const QString &member)
{
    stActionTempElement element;
    element.Kind = kind;
    element.TargetIndex = int64_t(m_switches.size());
    PlaceElement(element);
    ++m_xfer.SwitchDepth;
    const auto level = size_t(m_xfer.SwitchDepth);
    m_xfer.DepthConditions.resize(level + 1);
    m_xfer.DepthLastChild.resize(level + 1);
    // The entries may be left over from an earlier switch at this depth, as an endsw does not
    // reset them.
    m_xfer.DepthConditions[level] = -1;
    m_xfer.DepthLastChild[level] = -1;
    m_openSwitches.push_back(int64_t(m_switches.size()));
    m_switches.push_back({kind, member, -1});
    return 0;
}

void CZipcActionCells::AddCondition(const QString &text)
{
    // A case outside every condition switch of the cell belongs to none.
    if (m_xfer.SwitchDepth < 0)
        return;
    const auto level = size_t(m_xfer.SwitchDepth);
    if (!text.isEmpty()) {
        const auto position = int64_t(m_conditions.size());
        // Nested switches add to m_conditions too, so the conditions of one switch need not be
        // neighbours and are chained through their indexes. Only the first is known to the switch
        // itself.
        const int64_t previous = m_xfer.DepthConditions[level];
        if (previous >= 0)
            m_conditions[size_t(previous)].NextCondition = position;
        stActionTempSwitch &owner = m_switches[size_t(m_openSwitches.back())];
        if (owner.FirstCondition < 0)
            owner.FirstCondition = position;
        m_xfer.DepthConditions[level] = position;
        m_conditions.push_back({text, -1, previous, -1});
    }
    // Cuts the sibling chain, so the next element starts a body instead of joining the one before.
    // This also happens for an empty text, which adds no condition.
    m_xfer.DepthLastChild[level] = -1;
}

// ---- Flushing a cell ----------------------------------------------------------------

int CZipcActionCells::FlushCell()
{
    // The last entry is the innermost open switch, and that one is named in the message.
    if (m_xfer.SwitchDepth >= 0)
        return ReportSwitchError(*m_openSwitchWorks.back());
    CXferZipcStruct &model = m_xfer.Model;
    // Slots run row by row: row 2, column 3 in a table of 5 columns is 2 * 5 + 3 = 13. A negative
    // position has no slot, and its cell is dropped without an error.
    const int64_t position = m_xfer.CurrentRow * m_xfer.ColumnCount + m_xfer.CurrentColumn;
    if (position < 0) {
        ClearCell();
        return 0;
    }
    // Fills gaps with empty slots, each numbered by its place, since the text writer puts out
    // Index and not the position.
    while (int64_t(model.ActionControls.size()) <= position)
        model.ActionControls.push_back({int64_t(model.ActionControls.size()), 0, 0});
    const auto slot = size_t(position);
    const size_t n = m_controls.size();
    if (n == 0) {
        model.ActionControls[slot].Type = 0;
        model.ActionControls[slot].TargetIndex = 0;
    } else if (n == 1 && !IsSwitchKind(m_controls.front().Kind)) {
        const stActionTempElement &element = m_controls.front();
        stActionCell cell;
        cell.Index = 0;
        if (element.Kind == ActionElementKind::Action) {
            cell.SplitKind(m_functions.value(element.TargetIndex));
            cell.ContentKind = 1;
        } else {
            cell.SplitKind(m_transitions.value(element.TargetIndex));
            // Set after SplitKind, so a transition has 0 here whatever that call stored.
            cell.CellKind = 0;
            cell.ContentKind = 2;
        }
        model.ActionCells.push_back(cell);
        model.ActionControls[slot].Type = 4;
        model.ActionControls[slot].TargetIndex = int64_t(model.ActionCells.size()) - 1;
    } else if (n == 1) {
        const int64_t switchIndex = m_controls.front().TargetIndex;
        const int type = GetSwitchParentType(switchIndex);
        model.ActionControls[slot].Type = type;
        // This is the index of the parent that BuildSwitchParent adds next, so no parent may be
        // created in between.
        model.ActionControls[slot].TargetIndex =
            int64_t(type == kTransitionParent ? model.ActionTransParents.size() : model.ActionParents.size());
        std::vector<int64_t> firstChildren;
        BuildSwitchParent(switchIndex, firstChildren);
        if (BuildBodies(firstChildren, true) < 0)
            return -1;
    } else {
        // Folding must come before measuring, because only the entries left on the main line
        // become columns. Four elements with a loop over the middle two give 3 columns.
        Chain chain = LoadControls();
        if (FoldLoops(chain) < 0)
            return -1;
        int flags = 0;
        const int64_t m = MeasureChain(chain, 0, flags);
        // m_transitions covers the whole cell, so even a transition deep inside a switch or loop
        // makes this a transition parent.
        const int64_t type = m_transitions.isEmpty() ? kActionParent : kTransitionParent;
        model.ActionControls[slot].Type = type;
        model.ActionControls[slot].TargetIndex =
            int64_t(type == kTransitionParent ? model.ActionTransParents.size() : model.ActionParents.size());
        AddParent(type, m, 1, 0);
        NestedList nested;
        AddChildControls(chain, nested, false);
        // Runs only now that the m controls stand in a row; a nested parent built earlier would
        // put its own children in the middle of the range.
        for (const NestedEntry &entry : nested) {
            if (BuildNestedParent(chain, entry) < 0)
                return -1;
        }
    }
    ClearCell();
    return 0;
}

// ---- Chains -----------------------------------------------------------------------

CZipcActionCells::Chain CZipcActionCells::LoadControls() const
{
    Chain chain;
    chain.reserve(m_controls.size());
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const stActionTempElement &e = m_controls[i];
        const int64_t next = i + 1 < m_controls.size() ? int64_t(i + 1) : -1;
        chain.push_back({e.Kind, e.LoopKind, e.LoopCount, e.LoopText, e.TargetIndex, next, -1, int64_t(i)});
    }
    return chain;
}

// Renumbers the siblings from 0, so that FoldLoops can count spans by position: children 4, 7 and
// 9 become entries 0, 1 and 2, and Source keeps the old numbers. A first of -1, for a condition
// without a body, gives an empty chain.
CZipcActionCells::Chain CZipcActionCells::LoadSiblings(int64_t first) const
{
    Chain chain;
    for (int64_t at = first; at >= 0 && at < int64_t(m_children.size());
         at = m_children[size_t(at)].NextSibling) {
        const stActionTempElement &e = m_children[size_t(at)];
        chain.push_back(
            {e.Kind, e.LoopKind, e.LoopCount, e.LoopText, e.TargetIndex, int64_t(chain.size()) + 1, -1, at});
    }
    if (!chain.empty())
        chain.back().Next = -1;
    return chain;
}

// A loop head spans itself and the count - 1 entries after it; its body is
// taken out of the main line, which goes on after the span. Loops nested in
// the span were folded first, so the body is cut where it leaves the span.
int CZipcActionCells::FoldLoops(Chain &chain)
{
    const int64_t last = int64_t(chain.size()) - 1;
    for (int64_t i = last; i >= 0; --i) {
        ChainEntry &head = chain[size_t(i)];
        if (head.LoopKind == 0)
            continue;
        // The span counts positions, nested bodies included, and not links. Among entries 0 to 4,
        // a head at 1 with count 3 ends at 3: its body is 2 and 3, and the main line becomes 0, 1,
        // 4.
        const int64_t end = i + head.LoopCount - 1;
        // A do-while head has no stored line, so its message carries an empty text.
        if (head.LoopCount < 2 || end > last)
            return ReportLoopError(head.LoopText >= 0 ? m_xfer.LoopTexts.value(head.LoopText) : QString());
        head.BodyStart = head.Next;
        int64_t after = -1;
        for (int64_t at = head.BodyStart; at >= 0;) {
            const int64_t next = chain[size_t(at)].Next;
            if (next < 0 || next > end) {
                after = next;
                chain[size_t(at)].Next = -1;
                break;
            }
            at = next;
        }
        head.Next = after;
    }
    return 0;
}

// Adds to flags without resetting them, so callers start from 0. Kind and loop bits do not overlap
// and can share one number. Loop bodies are not entered: a transition inside one sets no bit here.
int64_t CZipcActionCells::MeasureChain(const Chain &chain, int64_t start, int &flags) const
{
    int64_t count = 0;
    // Next always points further on, so the walk ends.
    for (int64_t at = start; at >= 0 && at < int64_t(chain.size()); at = chain[size_t(at)].Next) {
        const ChainEntry &entry = chain[size_t(at)];
        ++count;
        flags |= entry.Kind | entry.LoopKind;
        if (IsSwitchKind(entry.Kind) && SwitchHoldsTransition(entry.TargetIndex))
            flags |= ActionLoopMark::SwitchWithTransition;
    }
    return count;
}

// Looks through all condition bodies of the switch and of those nested in it, with a pending list
// in place of recursion. Loops cannot hide a transition, because folding changes only the chain
// copies and not the sibling links walked here.
bool CZipcActionCells::SwitchHoldsTransition(int64_t switchIndex) const
{
    std::vector<int64_t> pending{switchIndex};
    while (!pending.empty()) {
        const int64_t current = pending.back();
        pending.pop_back();
        if (current < 0 || current >= int64_t(m_switches.size()))
            continue;
        for (int64_t c = m_switches[size_t(current)].FirstCondition;
             c >= 0 && c < int64_t(m_conditions.size()); c = m_conditions[size_t(c)].NextCondition) {
            for (int64_t k = m_conditions[size_t(c)].FirstChild; k >= 0 && k < int64_t(m_children.size());
                 k = m_children[size_t(k)].NextSibling) {
                const stActionTempElement &child = m_children[size_t(k)];
                if (child.Kind == ActionElementKind::Transition)
                    return true;
                if (IsSwitchKind(child.Kind))
                    pending.push_back(child.TargetIndex);
            }
        }
    }
    return false;
}

int CZipcActionCells::GetSwitchParentType(int64_t switchIndex) const
{
    return SwitchHoldsTransition(switchIndex) ? kTransitionParent : kActionParent;
}

// ---- Child controls and parents ---------------------------------------------------------

int64_t CZipcActionCells::AddChildControl(int64_t type, int64_t target)
{
    // Types are 0 for an action, 1 a transition, 2 a condition, 3 a switch subject, and 5 or 6 a
    // parent. A target of -1 waits for BuildNestedParent.
    std::vector<stActionChildControl> &controls = m_xfer.Model.ActionChildControls;
    const auto position = int64_t(controls.size());
    controls.push_back({position, target, type});
    return position;
}

// Must add exactly one control per entry, because the parent's range was sized that way. Actions
// and transitions get their record at once; a loop or switch gets an unresolved control and an
// entry in nested.
void CZipcActionCells::AddEntryControl(const Chain &chain, int64_t position, NestedList &nested)
{
    CXferZipcStruct &model = m_xfer.Model;
    const ChainEntry &entry = chain[size_t(position)];
    if (entry.LoopKind != 0) {
        // Only an action parent carries a loop, whatever its body holds.
        nested.push_back({false, position, AddChildControl(kActionParent, -1)});
    } else if (IsSwitchKind(entry.Kind)) {
        nested.push_back({false, position, AddChildControl(GetSwitchParentType(entry.TargetIndex), -1)});
    } else if (entry.Kind == ActionElementKind::Action) {
        stActionChild child;
        child.Index = int64_t(model.ActionChildren.size());
        child.Text = m_functions.value(entry.TargetIndex);
        model.ActionChildren.push_back(child);
        AddChildControl(0, child.Index);
    } else {
        stActionTransChild child;
        child.Index = int64_t(model.ActionTransChildren.size());
        child.Text = m_transitions.value(entry.TargetIndex);
        model.ActionTransChildren.push_back(child);
        AddChildControl(1, child.Index);
    }
}

// A body has a single place in a switch grid. With wrapper set, a chain of 3 entries therefore
// gets one control for a parent that will hold the 3, while a chain of one entry takes the place
// itself.
void CZipcActionCells::AddChildControls(const Chain &chain, NestedList &nested, bool wrapper)
{
    nested.clear();
    int flags = 0;
    const int64_t m = MeasureChain(chain, 0, flags);
    if (wrapper && m > 1) {
        const bool transition =
            flags & (ActionElementKind::Transition | ActionLoopMark::SwitchWithTransition);
        nested.push_back({true, 0, AddChildControl(transition ? kTransitionParent : kActionParent, -1)});
        return;
    }
    for (int64_t at = chain.empty() ? -1 : 0; at >= 0; at = chain[size_t(at)].Next)
        AddEntryControl(chain, at, nested);
}

// Call this directly before adding the children, as the range starts at the current end of the
// control list and is fixed here. Starting at 10, 2 columns and 3 rows give 10 to 15; 0 rows give
// a LastChild below FirstChild, an empty range.
void CZipcActionCells::AddParent(int64_t type, int64_t columns, int64_t rows, int64_t loopKind)
{
    CXferZipcStruct &model = m_xfer.Model;
    const auto first = int64_t(model.ActionChildControls.size());
    const auto fill = [&](stAbstractActionParent &parent, size_t index) {
        parent.Index = int64_t(index);
        parent.Columns = columns;
        parent.Rows = rows;
        parent.Value1 = -1;
        parent.Value2 = 0;
        parent.FirstChild = first;
        parent.LastChild = first + columns * rows - 1;
    };
    if (type == kTransitionParent) {
        stActionTransParent parent;
        fill(parent, model.ActionTransParents.size());
        model.ActionTransParents.push_back(parent);
        return;
    }
    stActionParent parent;
    fill(parent, model.ActionParents.size());
    parent.LoopKind = loopKind;
    model.ActionParents.push_back(parent);
}

int CZipcActionCells::BuildNestedParent(const Chain &chain, const NestedEntry &entry)
{
    CXferZipcStruct &model = m_xfer.Model;
    stActionChildControl &control = model.ActionChildControls[size_t(entry.control)];
    // Type is copied and the target set at once, because the calls below extend
    // ActionChildControls and may invalidate the control reference.
    const int64_t type = control.Type;
    control.TargetIndex =
        int64_t(type == kTransitionParent ? model.ActionTransParents.size() : model.ActionParents.size());
    NestedList inner;
    if (entry.wrapper) {
        int flags = 0;
        AddParent(type, MeasureChain(chain, 0, flags), 1, 0);
        AddChildControls(chain, inner, false);
    } else if (const ChainEntry &head = chain[size_t(entry.element)]; head.LoopKind != 0) {
        int flags = 0;
        const int64_t m = MeasureChain(chain, head.BodyStart, flags);
        // One column more than the body, for the head's own action, which is added first. A while
        // head with two actions after it has m = 2 and gets 3 columns. The loop kind is 6 for
        // while and 7 for do-while.
        AddParent(kActionParent, m + 1, 1, head.LoopKind == ActionLoopMark::While ? 6 : 7);
        stActionChild own;
        own.Index = int64_t(model.ActionChildren.size());
        own.Text = m_functions.value(head.TargetIndex);
        model.ActionChildren.push_back(own);
        AddChildControl(0, own.Index);
        for (int64_t at = head.BodyStart; at >= 0; at = chain[size_t(at)].Next)
            AddEntryControl(chain, at, inner);
    } else {
        std::vector<int64_t> firstChildren;
        BuildSwitchParent(head.TargetIndex, firstChildren);
        return BuildBodies(firstChildren, true);
    }
    for (const NestedEntry &nested : inner) {
        if (BuildNestedParent(chain, nested) < 0)
            return -1;
    }
    return 0;
}

// Fills only half of the grid: the caller must pass firstChildren to BuildBodies next, which adds
// one body control per condition. With 3 conditions and a range starting at 10, conditions take 10
// to 12 and bodies 13 to 15.
void CZipcActionCells::BuildSwitchParent(int64_t switchIndex, std::vector<int64_t> &firstChildren)
{
    CXferZipcStruct &model = m_xfer.Model;
    const stActionTempSwitch &owner = m_switches[size_t(switchIndex)];
    int64_t conditions = 0;
    for (int64_t c = owner.FirstCondition; c >= 0; c = m_conditions[size_t(c)].NextCondition)
        ++conditions;
    const int64_t type = GetSwitchParentType(switchIndex);
    // An action switch gets an outer parent with two places, the subject and the grid of
    // conditions.
    if (owner.Kind == ActionElementKind::ActionSwitch) {
        AddParent(type, 2, 1, 0);
        stActionSwitchChild subject;
        subject.Index = 0;
        subject.Text = owner.Text;
        model.ActionSwitchChildren.push_back(subject);
        AddChildControl(3, int64_t(model.ActionSwitchChildren.size()) - 1);
        // The outer parent is already in its table, so the size is the index the grid parent gets
        // from the next AddParent.
        AddChildControl(type, int64_t(type == kTransitionParent ? model.ActionTransParents.size()
                                                                : model.ActionParents.size()));
    }
    AddParent(type, 2, conditions, 0);
    for (int64_t c = owner.FirstCondition; c >= 0; c = m_conditions[size_t(c)].NextCondition) {
        stActionCondChild child;
        child.Index = 0;
        child.Text = m_conditions[size_t(c)].Text;
        child.ActionSwitchFlag = owner.Kind == ActionElementKind::ActionSwitch ? 1 : 0;
        model.ActionCondChildren.push_back(child);
        AddChildControl(2, int64_t(model.ActionCondChildren.size()) - 1);
        firstChildren.push_back(m_conditions[size_t(c)].FirstChild);
    }
}

// Works in two passes: the first adds the body controls that complete the grid, the second builds
// the parents they wait for. Chains and lists are kept for all bodies in between, since a nested
// entry is a position in its own chain.
int CZipcActionCells::BuildBodies(const std::vector<int64_t> &firstChildren, bool wrapper)
{
    std::vector<Chain> chains;
    std::vector<NestedList> lists(firstChildren.size());
    chains.reserve(firstChildren.size());
    for (size_t i = 0; i < firstChildren.size(); ++i) {
        chains.push_back(LoadSiblings(firstChildren[i]));
        if (FoldLoops(chains.back()) < 0)
            return -1;
        if (chains.back().empty()) {
            // A condition with nothing under it still fills its place in the grid.
            stActionChild empty;
            empty.Index = int64_t(m_xfer.Model.ActionChildren.size());
            m_xfer.Model.ActionChildren.push_back(empty);
            AddChildControl(0, empty.Index);
            continue;
        }
        AddChildControls(chains.back(), lists[i], wrapper);
    }
    for (size_t i = 0; i < lists.size(); ++i) {
        for (const NestedEntry &entry : lists[i]) {
            if (BuildNestedParent(chains[i], entry) < 0)
                return -1;
        }
    }
    return 0;
}

// ---- Errors -----------------------------------------------------------------------------

QString CZipcActionCells::WorkLineText(const stActionWork &work) const
{
    const stLogicLine &line = *work.Line;
    // Line positions count from 0 and are shown from 1. The four parts go into one arg call, which
    // replaces them in a single pass, so a %2 inside an action text is not taken for a marker.
    return QStringLiteral("%1\tDo<%2>%3{%4}%5")
        .arg(work.LinePosition + 1)
        .arg(line.Parts[0].Text, line.Parts[1].Text, line.Parts[2].Text, line.Parts[3].Text);
}

// Returns -1 so that callers can pass the failure straight up.
int CZipcActionCells::ReportLoopError(const QString &lineText)
{
    CCoreServices::AddResult(kLoopError);
    CCoreServices::AddResult(lineText);
    return -1;
}

int CZipcActionCells::ReportSwitchError(const stActionWork &work)
{
    const stLogicLine &line = *work.Line;
    const QString keyword = m_xfer.DocumentData->constructionTable.GetKeyword(line.ConstNo);
    QString text = QStringLiteral("%1\t%2").arg(work.LinePosition + 1).arg(keyword);
    // Other lines, such as an endsw, are shown by their keyword alone.
    if (line.ConstNo == LineKind::Switch)
        text += u'<' + line.Parts[0].Text + u'>';
    CCoreServices::AddResult(kSwitchError);
    CCoreServices::AddResult(text);
    return -1;
}
