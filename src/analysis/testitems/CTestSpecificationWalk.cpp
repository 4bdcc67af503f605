/*
 * Walks a function's lines recursively and stores an item for each statement, together with the
 * conditions that enclose it. All the collecting methods share one index by reference: each block
 * is entered past its opening line, and the inner walk returns with the index on the line that
 * ended it. The caller reads that line to decide whether another branch follows. Conditions travel
 * down as a linked chain and become a list only when an item is stored.
 */
#include "analysis/testitems/CTestSpecificationWalk.h"

#include "analysis/ExpansionLimit.h"
#include "analysis/decision/BlockStructure.h"
#include "analysis/decision/CTableMakerError.h"
#include "model/CFunctionHolder.h"
#include "model/stLogicLine.h"

#include <algorithm>
#include <utility>

namespace {

// How many visited lines the walk tells the progress of at a time.
constexpr std::size_t kTestWalkReportLines = 4096;

stTestCondition ConditionOf(const QString &member, const QString &state)
{
    return {member, ParseNegationPrefix(state)};
}

// A new link points at the outer chain and leaves it unchanged, so sibling branches can share the
// outer conditions without copying them.
CTestSpecificationWalk::ConditionChain LinkTestCondition(const CTestSpecificationWalk::ConditionChain &outer,
                                                         const stTestCondition &condition)
{
    return std::make_shared<const CTestSpecificationWalk::stConditionLink>(
        CTestSpecificationWalk::stConditionLink{condition, outer});
}

// The list an item keeps, the outermost condition first.
QList<stTestCondition> TestConditionList(const CTestSpecificationWalk::ConditionChain &chain)
{
    // The chain starts at the innermost condition, so links C, B, A are gathered in that order and
    // then reversed to A, B, C.
    QList<stTestCondition> conditions;
    for (const CTestSpecificationWalk::stConditionLink *link = chain.get(); link; link = link->outer.get())
        conditions.append(link->condition);
    std::reverse(conditions.begin(), conditions.end());
    return conditions;
}

} // namespace

void NegateTestCondition(stTestCondition &condition, const QList<stQuantifier> &quantifiers)
{
    // Both parts have to change: the negation of "all are on" is "some are not on". Flipping the
    // polarity alone would give "all are not on", which is a different claim.
    condition.member = ReplaceQuantifierWithDual(quantifiers, condition.member);
    condition.state.positive = condition.state.positive == 0 ? 1 : 0;
}

CTestSpecificationWalk::CTestSpecificationWalk(const CFunctionHolder &holder,
                                               const QList<stQuantifier> &quantifiers,
                                               TableMakerProgress progress)
    : m_holder(holder), m_quantifiers(quantifiers), m_progress(std::move(progress))
{
}

// Works on its own copy, so the caller's condition stays usable for the positive branch.
stTestCondition CTestSpecificationWalk::Negated(stTestCondition condition) const
{
    NegateTestCondition(condition, m_quantifiers);
    return condition;
}

void CTestSpecificationWalk::CollectTestItems(const CZupFunction &function, qsizetype &index,
                                              const ConditionChain &conditions)
{
    for (; index < function.Lines.size(); ++index) {
        // The counter runs on across nested calls, and a callee's lines count again at each call.
        // This bounds the expanded size rather than the size of the document.
        if (++m_walkedLines > MaxExpandedLines)
            throw CTableMakerError{CTableMakerError::TooLarge};
        // Told every 4096 lines, with total 0 because the expanded length is not known in advance.
        // This is also where a stop by the user ends the walk.
        if (m_walkedLines % kTestWalkReportLines == 0)
            ReportTableMakerProgress(m_progress, qint64(m_walkedLines), 0);
        const stLogicLine &line = function.Lines[index];
        // The index stays on the ending line. The caller needs it there to recognise an Else, Case
        // or Elsw, and otherwise its own loop steps over it.
        if (EndsWalk(line.ConstNo))
            return;
        switch (line.ConstNo) {
        case LineKind::Fn:
            // A callee that is not found is passed over. A found one gets its own index, so the
            // position in this function is kept, and inherits the conditions around the Fn line.
            if (const CZupFunction *callee = m_holder.FindById(line.FunctionDescriptor)) {
                qsizetype calleeIndex = 0;
                CollectTestItems(*callee, calleeIndex, conditions);
            }
            break;
        case LineKind::If:
            CollectIf(function, index, conditions);
            break;
        case LineKind::Do:
        case LineKind::TransitState:
        case LineKind::Attribute:
            AddItem(function, index, conditions);
            break;
        case LineKind::Switch:
            CollectSwitch(function, index, conditions);
            break;
        case LineKind::Loop:
            // A plain Loop adds no condition, so its body is walked with the outer chain.
            ++index;
            CollectTestItems(function, index, conditions);
            break;
        case LineKind::While:
            CollectLoopBody(function, index, conditions, WalkPart::Member, WalkPart::State);
            break;
        case LineKind::For:
            // The For line is an item itself, stored under the outer conditions before its loop
            // condition is added for the body.
            AddItem(function, index, conditions);
            CollectLoopBody(function, index, conditions, WalkPart::LoopMember, WalkPart::LoopState);
            break;
        default:
            break;
        }
    }
}

void CTestSpecificationWalk::AddItem(const CZupFunction &function, qsizetype index,
                                     const ConditionChain &conditions)
{
    m_items.push_back({TestConditionList(conditions), PartText(function, index, WalkPart::Member),
                       ParseNegationPrefix(PartText(function, index, WalkPart::State)), &function});
}

void CTestSpecificationWalk::CollectIf(const CZupFunction &function, qsizetype &index,
                                       const ConditionChain &conditions)
{
    // The condition is read while the index is still on the If line; the walk of the branch moves
    // it.
    const stTestCondition condition =
        ConditionOf(PartText(function, index, WalkPart::Member), PartText(function, index, WalkPart::State));
    ++index;
    CollectTestItems(function, index, LinkTestCondition(conditions, condition));
    // The branch walk can also stop at the end of the lines, so the bound is tested before the
    // line is read. Without an Else the index rests on the line that ended the branch.
    if (index >= function.Lines.size() || function.Lines[index].ConstNo != LineKind::Else)
        return;
    ++index;
    CollectTestItems(function, index, LinkTestCondition(conditions, Negated(condition)));
}

void CTestSpecificationWalk::CollectLoopBody(const CZupFunction &function, qsizetype &index,
                                             const ConditionChain &conditions, int memberPart, int statePart)
{
    const stTestCondition condition =
        ConditionOf(PartText(function, index, memberPart), PartText(function, index, statePart));
    ++index;
    CollectTestItems(function, index, LinkTestCondition(conditions, condition));
}

void CTestSpecificationWalk::CollectSwitch(const CZupFunction &function, qsizetype &index,
                                           const ConditionChain &conditions)
{
    // Kept for the whole switch: the Case lines supply only the state, and each arm combines it
    // with this member.
    const QString member = PartText(function, index, WalkPart::Member);
    ++index;
    CollectTestItems(function, index, {});
    // Gathers the negation of each Case passed. With cases A and B, the Elsw branch gets the outer
    // conditions, not A and not B.
    ConditionChain otherwise = conditions;
    while (index < function.Lines.size()) {
        const uint8_t kind = function.Lines[index].ConstNo;
        if (kind == LineKind::Elsw) {
            ++index;
            CollectTestItems(function, index, otherwise);
            return;
        }
        // Any other kind of line ends the switch; the index stays on it for the caller's loop to
        // step over.
        if (kind != LineKind::Case)
            return;
        const stTestCondition arm = ConditionOf(member, PartText(function, index, WalkPart::Member));
        otherwise = LinkTestCondition(otherwise, Negated(arm));
        ++index;
        // An arm gets the outer conditions and its own state, not the negations of the earlier
        // arms; those go only to Elsw.
        CollectTestItems(function, index, LinkTestCondition(conditions, arm));
    }
}
