/*
 * Turns the nested logic lines of a function into a flat list of rules, one per action, each with
 * the antecedents that hold at that point. Branches and loop bodies get their own copy of the
 * antecedent set and a nested CollectRules call, while one index runs through the nested walks of
 * a function by reference. The position counter, the line count and the registry are shared by all
 * walks. The sets hold plain pointers into the registry, so the table must live as long as the
 * antecedents of its rules are read.
 */
#include "analysis/decision/CDecisionTableRawTable.h"

#include "analysis/ExpansionLimit.h"
#include "analysis/decision/BlockStructure.h"
#include "analysis/decision/CTableMakerError.h"
#include "model/CFunctionHolder.h"
#include "model/stLogicLine.h"

void NegateAntecedent(CDecisionTableMakerAntecedent &assumption, const QList<stQuantifier> &quantifiers)
{
    // Quantifier and polarity must change together: "for all, p" fails exactly when "for some, not
    // p" holds, so turning only one of them would give a different condition.
    assumption.member = ReplaceQuantifierWithDual(quantifiers, assumption.member);
    assumption.literal.positive = assumption.literal.positive == 0 ? 1 : 0;
}

// The holder and the quantifiers are kept by reference, so both must outlive the table.
CDecisionTableRawTable::CDecisionTableRawTable(const CFunctionHolder &holder,
                                               const QList<stQuantifier> &quantifiers, bool expandFn,
                                               TableMakerProgress progress)
    : m_holder(holder), m_quantifiers(quantifiers), m_expandFn(expandFn), m_progress(std::move(progress))
{
}

template <class T> T *CDecisionTableRawTable::Register(std::unique_ptr<T> antecedent)
{
    // Taken before the move, which leaves the unique_ptr empty. The object itself stays put when
    // the registry grows, so the pointer remains valid.
    T *raw = antecedent.get();
    m_registry.push_back(std::move(antecedent));
    return raw;
}

CDecisionTableMakerAntecedent *CDecisionTableRawTable::NewAssumption(const QString &member,
                                                                     const QString &state)
{
    auto assumption = std::make_unique<CDecisionTableMakerAssumption>();
    assumption->positions = {m_nextPosition++};
    assumption->member = member;
    assumption->literal = ParseNegationPrefix(state);
    return Register(std::move(assumption));
}

CDecisionTableMakerAntecedent *
CDecisionTableRawTable::NegatedCopy(const CDecisionTableMakerAntecedent &assumption)
{
    auto negation = std::make_unique<CDecisionTableMakerAssumption>();
    // The copy takes no new position: a condition at position 0 and its negation in the else
    // branch both carry 0, because they come from the same line.
    negation->positions = assumption.positions;
    negation->member = assumption.member;
    negation->literal = assumption.literal;
    NegateAntecedent(*negation, m_quantifiers);
    return Register(std::move(negation));
}

void CDecisionTableRawTable::CollectRules(const CZupFunction &function, qsizetype &index,
                                          AntecedentSet &antecedents)
{
    for (; index < function.Lines.size(); ++index) {
        // The count runs on through nested walks and callees, so a callee whose 10 lines are all
        // visited adds 30 when it is called three times. This also ends a chain of functions that
        // call each other in a circle.
        if (++m_walkedLines > MaxExpandedLines)
            throw CTableMakerError{CTableMakerError::TooLarge};
        ReportTableMakerProgress(m_progress, qint64(m_walkedLines), 0);
        const stLogicLine &line = function.Lines[index];
        const uint8_t kind = line.ConstNo;
        // The index stays on the ending line so that the caller can tell an else or a case from a
        // closing line. After a whole block, the loop's own increment steps over the closing line.
        if (EndsWalk(kind))
            return;
        switch (kind) {
        case LineKind::Fn:
            CollectCallee(line, antecedents);
            break;
        case LineKind::If:
            CollectIf(function, index, antecedents);
            break;
        case LineKind::Do:
        case LineKind::TransitState:
        case LineKind::Attribute:
            CollectAction(function, index, antecedents, WalkPart::Member, WalkPart::State);
            break;
        case LineKind::Switch:
            CollectSwitch(function, index, antecedents);
            break;
        case LineKind::Loop: {
            // The body sees what was done before the loop, but actions inside it go into the copy
            // and are not former actions for the lines after the loop.
            AntecedentSet body = antecedents;
            ++index;
            CollectRules(function, index, body);
            break;
        }
        case LineKind::While:
            CollectLoopCondition(function, index, antecedents, WalkPart::Member, WalkPart::State);
            break;
        case LineKind::For:
            // The start action comes first and goes into the surrounding set, so both the loop
            // body and the lines after the loop have it as a former action. The loop condition
            // holds in the body alone.
            CollectAction(function, index, antecedents, WalkPart::Member, WalkPart::State);
            CollectLoopCondition(function, index, antecedents, WalkPart::LoopMember, WalkPart::LoopState);
            break;
        default:
            break;
        }
    }
}

void CDecisionTableRawTable::CollectCallee(const stLogicLine &line, AntecedentSet &antecedents)
{
    if (!m_expandFn)
        return;
    const CZupFunction *callee = m_holder.FindById(line.FunctionDescriptor);
    if (!callee)
        return;
    qsizetype calleeIndex = 0;
    // The callee has its own index but shares the caller's set: its actions outside any block
    // become former actions for the caller's lines after the call.
    CollectRules(*callee, calleeIndex, antecedents);
}

void CDecisionTableRawTable::CollectAction(const CZupFunction &function, qsizetype index,
                                           AntecedentSet &antecedents, int memberPart, int statePart)
{
    const QString &member = PartText(function, index, memberPart);
    const stLiteral literal = ParseNegationPrefix(PartText(function, index, statePart));
    const int position = m_nextPosition++;
    // The rule copies the set before the action joins it; otherwise an action would be its own
    // antecedent. For "do x, do y" the rule of x has no antecedents and the rule of y has x.
    m_rules.push_back({antecedents, {member, literal, {position}}, &function});
    auto former = std::make_unique<CDecisionTableMakerFormerAction>();
    former->positions = {position};
    former->member = member;
    former->literal = literal;
    InsertAntecedent(antecedents, Register(std::move(former)));
}

void CDecisionTableRawTable::CollectIf(const CZupFunction &function, qsizetype &index,
                                       const AntecedentSet &antecedents)
{
    CDecisionTableMakerAntecedent *condition = NewAssumption(PartText(function, index, WalkPart::Member),
                                                             PartText(function, index, WalkPart::State));
    // Both branches start from the set before the if, so neither sees the other's actions. In "if
    // a do x else do y, do z", x gets a, y gets the negation of a, and z gets neither the
    // condition nor x or y.
    AntecedentSet thenSet = antecedents;
    InsertAntecedent(thenSet, condition);
    AntecedentSet elseSet = antecedents;
    InsertAntecedent(elseSet, NegatedCopy(*condition));
    ++index;
    CollectRules(function, index, thenSet);
    // Without an else the index already rests on the line that ended the then branch, which is
    // where the caller expects it.
    if (index >= function.Lines.size() || function.Lines[index].ConstNo != LineKind::Else)
        return;
    ++index;
    CollectRules(function, index, elseSet);
}

void CDecisionTableRawTable::CollectLoopCondition(const CZupFunction &function, qsizetype &index,
                                                  const AntecedentSet &antecedents, int memberPart,
                                                  int statePart)
{
    AntecedentSet body = antecedents;
    InsertAntecedent(
        body, NewAssumption(PartText(function, index, memberPart), PartText(function, index, statePart)));
    ++index;
    CollectRules(function, index, body);
}

void CDecisionTableRawTable::CollectSwitch(const CZupFunction &function, qsizetype &index,
                                           const AntecedentSet &antecedents)
{
    const QString member = PartText(function, index, WalkPart::Member);
    AntecedentSet beforeArms;
    ++index;
    // Moves the index on to the first arm. The set used here is separate and dropped afterwards,
    // so nothing met on the way becomes an antecedent in the arms.
    CollectRules(function, index, beforeArms);
    AntecedentSet otherwise = antecedents;
    while (index < function.Lines.size()) {
        const uint8_t kind = function.Lines[index].ConstNo;
        if (kind == LineKind::Elsw) {
            ++index;
            CollectRules(function, index, otherwise);
            return;
        }
        if (kind != LineKind::Case)
            return;
        // A case line carries its value in the place where other lines carry the member, so the
        // member comes from the switch line.
        CDecisionTableMakerAntecedent *arm =
            NewAssumption(member, PartText(function, index, WalkPart::Member));
        AntecedentSet armSet = antecedents;
        InsertAntecedent(armSet, arm);
        // Negations pile up only for the default arm. With cases 1 and 2, the second arm holds
        // just "is 2", while Elsw holds the negations of both, so it has to follow the cases.
        InsertAntecedent(otherwise, NegatedCopy(*arm));
        ++index;
        CollectRules(function, index, armSet);
    }
}
