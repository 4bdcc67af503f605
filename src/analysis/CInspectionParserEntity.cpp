/*
 * Renders the one-line constructs (Do, Fn, exitlp) as items of the two correspondence lists. For
 * the all-functions list, a Do or Fn becomes an entry whose conditions are the context gathered so
 * far, and a Do then joins that context, so constructs have to be visited in line order with one
 * shared context. For the current-function list, each construct gives a single path fragment that
 * the enclosing sequence appends to the paths before it.
 */
#include "analysis/CInspectionParserEntity.h"

#include "analysis/ConstructTexts.h"
#include "analysis/SyntaxInspection.h"
#include "catalogue/CMessageCatalog.h"
#include "model/stLogicLine.h"

namespace {

stCorrespondenceItem ItemAt(const stConstructPlace &place, const QString &text)
{
    return {text, place.function, place.index};
}

CorrespondenceEntries OneEntry(CorrespondenceItems &context, CCorrespondenceBudget &budget,
                               stCorrespondenceItem conclusion, int32_t kind)
{
    // The conclusion, its separators and one line per condition.
    budget.Charge(context.size() + 3);
    // The context is copied, not moved, because the caller goes on extending it. A context of 4
    // items has been charged as 7 by now.
    CorrespondenceEntries entries(1);
    entries[0].conditions = context;
    entries[0].conclusion = std::move(conclusion);
    entries[0].kind = kind;
    return entries;
}

} // namespace

CInspectionParserDo::CInspectionParserDo(const stConstructPlace &place, const QString &member,
                                         const QString &memberParticle, const QString &state,
                                         const QString &stateParticle)
    : CInspectionParserSingleLine(place), m_member(member), m_state(state), m_memberParticle(memberParticle),
      m_stateParticle(stateParticle)
{
}

CorrespondenceEntries CInspectionParserDo::CollectCorrespondences(CorrespondenceItems &context,
                                                                  CCorrespondenceBudget &budget) const
{
    // The entry is built before the push below, so a Do is never listed among its own conditions.
    // Called with {A}, it returns an entry with conditions {A} and leaves the context as {A, this
    // Do}.
    CorrespondenceEntries entries =
        OneEntry(context, budget, ItemAt(m_place, GetStatementText()), stCorrespondenceEntry::kDo);
    context.push_back(
        ItemAt(m_place, ConstructTexts::Condition(m_member, m_memberParticle, m_state, m_stateParticle)));
    return entries;
}

CorrespondencePaths CInspectionParserDo::CollectCorrespondencesOfFunction() const
{
    // One item in one path, which has to agree with the OneOpen(1) reported by
    // MeasureCorrespondencesOfFunction.
    return {stCorrespondencePath{
        {ItemAt(m_place, ConstructTexts::Condition(m_member, m_memberParticle, m_state, m_stateParticle))}}};
}

void CInspectionParserDo::InspectSyntax(CInspectionOutput &output, uint32_t &counter) const
{
    // One empty text is enough for a finding, and two empty texts still give a single finding and
    // a single count.
    if (!m_member.isEmpty() && !m_state.isEmpty())
        return;
    WriteSyntaxFinding(output, m_place, GetStatementText(), GetMessageCatalog().EmptyMemberOrStateName());
    ++counter;
}

QString CInspectionParserDo::GetStatementText() const
{
    return ConstructTexts::Statement(LineKind::Do, m_member, m_memberParticle, m_state, m_stateParticle);
}

CorrespondenceEntries CInspectionParserFn::CollectCorrespondences(CorrespondenceItems &context,
                                                                  CCorrespondenceBudget &budget) const
{
    // Unlike a Do, a call leaves the context as it was, so later entries don't list it as a
    // condition.
    return OneEntry(context, budget, ItemAt(m_place, GetStatementText()), stCorrespondenceEntry::kFn);
}

CorrespondencePaths CInspectionParserFn::CollectCorrespondencesOfFunction() const
{
    const CZupFunction *callee = ConstructTexts::FindCallee(m_calleeId);
    // An id that finds no callee still yields an item, with placeholder text, so the path keeps
    // its measured length of 1.
    const QString text = callee ? ConstructTexts::FnStatement(callee) : QStringLiteral("Fn [] ()");
    return {stCorrespondencePath{{ItemAt(m_place, text)}}};
}

QString CInspectionParserFn::GetStatementText() const
{
    return ConstructTexts::FnStatement(ConstructTexts::FindCallee(m_calleeId));
}

CorrespondencePaths CInspectionParserExitlp::CollectCorrespondencesOfFunction() const
{
    // The path has no items but is marked closed, which makes the sequence stop appending later
    // members to it.
    return {stCorrespondencePath{{}, true}};
}

QString CInspectionParserExitlp::GetStatementText() const
{
    return ConstructTexts::Keyword(LineKind::ExitLp);
}
