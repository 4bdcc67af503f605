/*
 * Turns if, switch, loop, while and for into lists of conditions and actions, and reports faults
 * in how they are written. Each construct asks the sequences it owns for their answer and puts its
 * own condition, or the negation, in front. Two collections exist: one hands a growing context
 * down the tree, the other joins whole paths on the way back up. The measuring methods mirror the
 * second, so a change to how paths are joined has to be made in both. The syntax checks walk the
 * same tree, writing each finding and raising a counter that the caller passes in.
 */
#include "analysis/CInspectionParserBlock.h"

#include "analysis/ConstructTexts.h"
#include "analysis/SyntaxInspection.h"
#include "catalogue/CMessageCatalog.h"
#include "model/stLogicLine.h"

namespace {

// Every path of the body with the items in front; closed as the body's path.
void PrefixPaths(CorrespondencePaths &out, const CorrespondencePaths &body, const CorrespondenceItems &front)
{
    // Appends to out, so a caller can gather several branches in one list. A body without paths
    // adds nothing, not even the front items.
    for (const stCorrespondencePath &path : body) {
        stCorrespondencePath joined{front, path.closed};
        joined.items.insert(joined.items.end(), path.items.begin(), path.items.end());
        out.push_back(std::move(joined));
    }
}

// The context comes by value: the added items, and whatever the body appends, end with this call,
// and the caller's context stays as it was. The budget is shared by reference.
CorrespondenceEntries CollectWith(const CInspectionParserSequence &body, CorrespondenceItems context,
                                  const CorrespondenceItems &added, CCorrespondenceBudget &budget)
{
    context.insert(context.end(), added.begin(), added.end());
    return body.CollectCorrespondences(context, budget);
}

void Append(CorrespondenceEntries &entries, CorrespondenceEntries more)
{
    std::move(more.begin(), more.end(), std::back_inserter(entries));
}

// Writing and counting go together, so the counter cannot miss a finding that these blocks report.
void Finding(CInspectionOutput &output, uint32_t &counter, const stConstructPlace &place, const QString &text,
             const QString &message)
{
    WriteSyntaxFinding(output, place, text, message);
    ++counter;
}

// Like the two texts below, looked up in the catalogue at each call; nothing is kept here.
QString EmptyName()
{
    return GetMessageCatalog().EmptyMemberOrStateName();
}

QString NoConclusion()
{
    return GetMessageCatalog().NoConclusion();
}

QString NoEffective()
{
    return GetMessageCatalog().NoEffectiveStatement();
}

} // namespace

QString stConditionParts::Condition() const
{
    return ConstructTexts::Condition(member, memberParticle, state, stateParticle);
}

QString stConditionParts::Negated() const
{
    return ConstructTexts::NegatedCondition(member, memberParticle, state, stateParticle);
}

// if

CInspectionParserIf::CInspectionParserIf(const stConstructPlace &ifPlace, uint32_t elseRow,
                                         uint32_t elseIndex, const stConditionParts &condition,
                                         SequencePointer thenPart, SequencePointer elsePart)
    : m_ifPlace(ifPlace), m_elseRow(elseRow), m_elseIndex(elseIndex), m_condition(condition),
      m_thenPart(std::move(thenPart)), m_elsePart(std::move(elsePart))
{
}

// Both parts start from the same unchanged context. Neither the condition nor its negation reaches
// what follows the if, because at that point either part may have run.
CorrespondenceEntries CInspectionParserIf::CollectCorrespondences(CorrespondenceItems &context,
                                                                  CCorrespondenceBudget &budget) const
{
    const stCorrespondenceItem condition{m_condition.Condition(), m_ifPlace.function, m_ifPlace.index};
    // The negation carries the index of the else line, while the condition carries that of the if
    // line.
    const stCorrespondenceItem negated{m_condition.Negated(), m_ifPlace.function, m_elseIndex};
    CorrespondenceEntries entries = CollectWith(*m_thenPart, context, {condition}, budget);
    Append(entries, CollectWith(*m_elsePart, context, {negated}, budget));
    return entries;
}

// The two parts are alternatives, so their paths add up: two through the then part and three
// through the else part make five, each one item longer than it was in its part.
CorrespondencePaths CInspectionParserIf::CollectCorrespondencesOfFunction() const
{
    CorrespondencePaths paths;
    PrefixPaths(paths, m_thenPart->CollectCorrespondencesOfFunction(),
                {{m_condition.Condition(), m_ifPlace.function, m_ifPlace.index}});
    PrefixPaths(paths, m_elsePart->CollectCorrespondencesOfFunction(),
                {{m_condition.Negated(), m_ifPlace.function, m_elseIndex}});
    return paths;
}

// Has to agree with CollectCorrespondencesOfFunction, which puts one item in front of each path of
// either part.
stPathShape CInspectionParserIf::MeasureCorrespondencesOfFunction() const
{
    return m_thenPart->MeasureCorrespondencesOfFunction().WithItems(1).Plus(
        m_elsePart->MeasureCorrespondencesOfFunction().WithItems(1));
}

// Checks the if as a whole, then the then part and its contents, then the else part, so findings
// of the outer block come before those nested in it. The tests do not exclude each other, and one
// if can draw several findings.
void CInspectionParserIf::InspectSyntax(CInspectionOutput &output, uint32_t &counter) const
{
    const QString text = GetIfText();
    if (m_condition.member.isEmpty() || m_condition.state.isEmpty())
        Finding(output, counter, m_ifPlace, text, EmptyName());
    // One part with an effective member is enough; the other may lack one without drawing this
    // finding.
    if (!HasEffectiveStatement())
        Finding(output, counter, m_ifPlace, text, NoConclusion());
    if (m_thenPart->IsEmpty())
        Finding(output, counter, m_ifPlace, text, NoEffective());
    m_thenPart->InspectSyntax(output, counter);
    // The else keeps only a row and an index, so its place is put together here with the function
    // of the if.
    if (m_elsePart->IsEmpty())
        Finding(output, counter, {m_elseRow, m_ifPlace.function, m_elseIndex},
                ConstructTexts::Keyword(LineKind::Else), NoEffective());
    m_elsePart->InspectSyntax(output, counter);
}

bool CInspectionParserIf::HasEffectiveStatement() const
{
    return m_thenPart->HasEffectiveMember() || m_elsePart->HasEffectiveMember();
}

QString CInspectionParserIf::GetIfText() const
{
    return ConstructTexts::Keyword(LineKind::If) + u' ' + m_condition.Condition();
}

// switch

CInspectionParserSwitch::CInspectionParserSwitch(const stConstructPlace &switchPlace, uint32_t elswRow,
                                                 uint32_t elswIndex, const QString &member,
                                                 const QString &memberParticle,
                                                 std::vector<stInspectionCaseArm> arms,
                                                 SequencePointer elswPart)
    : m_switchPlace(switchPlace), m_elswRow(elswRow), m_elswIndex(elswIndex), m_member(member),
      m_memberParticle(memberParticle), m_arms(std::move(arms)), m_elswPart(std::move(elswPart))
{
}

// An arm stores only its state; the member and its particle are the same for the whole switch.
stConditionParts CInspectionParserSwitch::ArmCondition(const stInspectionCaseArm &arm) const
{
    return {m_member, m_memberParticle, arm.state, arm.stateParticle};
}

// One item per arm, in the order of the arms, each with the index of its own case line. With the
// states 1, 2 and 3, the elsw part assumes three negations together.
CorrespondenceItems CInspectionParserSwitch::NegatedArms() const
{
    CorrespondenceItems items;
    for (const stInspectionCaseArm &arm : m_arms)
        items.push_back({ArmCondition(arm).Negated(), arm.place.function, arm.place.index});
    return items;
}

// An arm gets its own condition only, not the negations of the arms before it. The elsw part gets
// the negation of every arm. Each body works on its own copy of the context, so one arm's actions
// do not show up in the next.
CorrespondenceEntries CInspectionParserSwitch::CollectCorrespondences(CorrespondenceItems &context,
                                                                      CCorrespondenceBudget &budget) const
{
    CorrespondenceEntries entries;
    for (const stInspectionCaseArm &arm : m_arms) {
        const stCorrespondenceItem condition{ArmCondition(arm).Condition(), arm.place.function,
                                             arm.place.index};
        Append(entries, CollectWith(*arm.body, context, {condition}, budget));
    }
    Append(entries, CollectWith(*m_elswPart, context, NegatedArms(), budget));
    return entries;
}

CorrespondencePaths CInspectionParserSwitch::CollectCorrespondencesOfFunction() const
{
    CorrespondencePaths paths;
    for (const stInspectionCaseArm &arm : m_arms)
        PrefixPaths(paths, arm.body->CollectCorrespondencesOfFunction(),
                    {{ArmCondition(arm).Condition(), arm.place.function, arm.place.index}});
    PrefixPaths(paths, m_elswPart->CollectCorrespondencesOfFunction(), NegatedArms());
    return paths;
}

// Counts the paths that the method above would build. Three arms of two paths each and an elsw
// part with one path give seven: six grow by one item, the last by three.
stPathShape CInspectionParserSwitch::MeasureCorrespondencesOfFunction() const
{
    stPathShape shape;
    for (const stInspectionCaseArm &arm : m_arms)
        shape = shape.Plus(arm.body->MeasureCorrespondencesOfFunction().WithItems(1));
    // The arm count has to equal the number of items from NegatedArms(), which skips no arm, not
    // even one with an empty state.
    return shape.Plus(m_elswPart->MeasureCorrespondencesOfFunction().WithItems(m_arms.size()));
}

// An empty member is reported once, at the switch line; an empty state is reported at each case
// line that has one. The contents of an arm are inspected before the next arm, so findings follow
// the order of the arms.
void CInspectionParserSwitch::InspectSyntax(CInspectionOutput &output, uint32_t &counter) const
{
    const QString text = GetSwitchText();
    if (m_member.isEmpty())
        Finding(output, counter, m_switchPlace, text, EmptyName());
    if (!HasEffectiveStatement())
        Finding(output, counter, m_switchPlace, text, NoConclusion());
    for (const stInspectionCaseArm &arm : m_arms) {
        const QString caseText = ConstructTexts::Keyword(LineKind::Case) + QStringLiteral(" {") + arm.state +
                                 u'}' + arm.stateParticle;
        if (arm.state.isEmpty())
            Finding(output, counter, arm.place, caseText, EmptyName());
        if (arm.body->IsEmpty())
            Finding(output, counter, arm.place, caseText, NoEffective());
        arm.body->InspectSyntax(output, counter);
    }
    if (m_elswPart->IsEmpty())
        Finding(output, counter, {m_elswRow, m_switchPlace.function, m_elswIndex},
                ConstructTexts::Keyword(LineKind::Elsw), NoEffective());
    m_elswPart->InspectSyntax(output, counter);
}

// The first effective arm settles the answer. A switch without arms depends on its elsw part
// alone.
bool CInspectionParserSwitch::HasEffectiveStatement() const
{
    for (const stInspectionCaseArm &arm : m_arms) {
        if (arm.body->HasEffectiveMember())
            return true;
    }
    return m_elswPart->HasEffectiveMember();
}

QString CInspectionParserSwitch::GetSwitchText() const
{
    return ConstructTexts::Keyword(LineKind::Switch) + QStringLiteral(" <") + m_member + u'>' +
           m_memberParticle;
}

// loop, while, for

void CInspectionParserSimpleBlock::InspectBody(CInspectionOutput &output, uint32_t &counter) const
{
    // While and for check their header before they call this, so a header finding comes first. The
    // two tests are independent: a body that is not empty but has no effective member draws only
    // the first finding.
    if (!HasEffectiveStatement())
        Finding(output, counter, m_place, GetHeaderText(), NoConclusion());
    if (m_body->IsEmpty())
        Finding(output, counter, m_place, GetHeaderText(), NoEffective());
    m_body->InspectSyntax(output, counter);
}

// All clauses of a header share its line, so the items of a for carry the same index.
stCorrespondenceItem CInspectionParserSimpleBlock::Item(const QString &text) const
{
    return {text, m_place.function, m_place.index};
}

CorrespondenceEntries CInspectionParserLoop::CollectCorrespondences(CorrespondenceItems &context,
                                                                    CCorrespondenceBudget &budget) const
{
    // The body's actions stay in the context: they happened before what follows the loop.
    return m_body->CollectCorrespondences(context, budget);
}

// Whatever closed a path inside the body has no effect beyond the loop, so seen from outside each
// path is open again. No item is added, as a loop has no condition.
CorrespondencePaths CInspectionParserLoop::CollectCorrespondencesOfFunction() const
{
    CorrespondencePaths paths = m_body->CollectCorrespondencesOfFunction();
    for (stCorrespondencePath &path : paths)
        path.closed = false;
    return paths;
}

// Opened() stands for the cleared flags of the method above; no path or item is added.
stPathShape CInspectionParserLoop::MeasureCorrespondencesOfFunction() const
{
    return m_body->MeasureCorrespondencesOfFunction().Opened();
}

void CInspectionParserLoop::InspectSyntax(CInspectionOutput &output, uint32_t &counter) const
{
    InspectBody(output, counter);
}

QString CInspectionParserLoop::GetHeaderText() const
{
    return ConstructTexts::Keyword(LineKind::Loop);
}

// The condition goes into a copy for the body. Unlike with loop, the body's actions do not reach
// what follows, since the body may not have run at all.
CorrespondenceEntries CInspectionParserWhile::CollectCorrespondences(CorrespondenceItems &context,
                                                                     CCorrespondenceBudget &budget) const
{
    return CollectWith(*m_body, context, {Item(m_condition.Condition())}, budget);
}

CorrespondencePaths CInspectionParserWhile::CollectCorrespondencesOfFunction() const
{
    CorrespondencePaths paths;
    PrefixPaths(paths, m_body->CollectCorrespondencesOfFunction(), {Item(m_condition.Condition())});
    // PrefixPaths() copied the closed flags of the body, so they are cleared after the joining.
    for (stCorrespondencePath &path : paths)
        path.closed = false;
    // The path that skips the body holds the negated condition alone. A body with two paths
    // therefore gives three in all.
    paths.push_back({{Item(m_condition.Negated())}, false});
    return paths;
}

stPathShape CInspectionParserWhile::MeasureCorrespondencesOfFunction() const
{
    // One more item on each body path, and OneOpen(1) for the path that skips the body.
    return m_body->MeasureCorrespondencesOfFunction().WithItems(1).Opened().Plus(stPathShape::OneOpen(1));
}

void CInspectionParserWhile::InspectSyntax(CInspectionOutput &output, uint32_t &counter) const
{
    // A while needs both member and state, whereas a for accepts some clauses left wholly blank.
    if (m_condition.member.isEmpty() || m_condition.state.isEmpty())
        Finding(output, counter, m_place, GetHeaderText(), EmptyName());
    InspectBody(output, counter);
}

QString CInspectionParserWhile::GetHeaderText() const
{
    return ConstructTexts::Keyword(LineKind::While) + u' ' + m_condition.Condition();
}

CorrespondenceEntries CInspectionParserFor::CollectCorrespondences(CorrespondenceItems &context,
                                                                   CCorrespondenceBudget &budget) const
{
    // The initialisation happens whether or not the body runs, so it goes into the caller's own
    // context and stays there for what follows the for. The condition is added only to the copy
    // for the body, after the initialisation.
    context.push_back(Item(m_clauses[0].Condition()));
    return CollectWith(*m_body, context, {Item(m_clauses[1].Condition())}, budget);
}

CorrespondencePaths CInspectionParserFor::CollectCorrespondencesOfFunction() const
{
    CorrespondencePaths paths;
    PrefixPaths(paths, m_body->CollectCorrespondencesOfFunction(),
                {Item(m_clauses[0].Condition()), Item(m_clauses[1].Condition())});
    for (stCorrespondencePath &path : paths) {
        // A path closed in the body leaves before the update, so it gets no update item. The flag
        // has to be read here, before the next statement clears it.
        if (!path.closed)
            path.items.push_back(Item(m_clauses[2].Condition()));
        path.closed = false;
    }
    // No turn at all: the initialisation has happened, the condition fails at once and no update
    // follows.
    paths.push_back({{Item(m_clauses[0].Condition()), Item(m_clauses[1].Negated())}, false});
    return paths;
}

stPathShape CInspectionParserFor::MeasureCorrespondencesOfFunction() const
{
    // Open and closed body paths are measured apart because they grow by different amounts: three
    // items with the update, two without. Two open paths and one closed path in the body end as
    // four open ones: two gained three items, one gained two, and the path that skips the body
    // holds two.
    const stPathShape body = m_body->MeasureCorrespondencesOfFunction();
    const stPathShape open = stPathShape{body.open, 0, body.openItems, 0}.WithItems(3);
    const stPathShape closed = stPathShape{0, body.closed, 0, body.closedItems}.WithItems(2);
    return open.Plus(closed).Opened().Plus(stPathShape::OneOpen(2));
}

void CInspectionParserFor::InspectSyntax(CInspectionOutput &output, uint32_t &counter) const
{
    bool halfWritten = false;
    for (const stConditionParts &clause : m_clauses) {
        if (clause.HalfWritten()) {
            halfWritten = true;
            break;
        }
    }
    // At most one such finding per for, however many clauses are at fault. A blank condition
    // clause passes, and so does a blank initialisation or update as long as the other one names a
    // member.
    if (halfWritten || (m_clauses[0].member.isEmpty() && m_clauses[2].member.isEmpty()))
        Finding(output, counter, m_place, GetHeaderText(), EmptyName());
    InspectBody(output, counter);
}

QString CInspectionParserFor::GetHeaderText() const
{
    QString text = ConstructTexts::Keyword(LineKind::For);
    // The first clause follows the keyword after a space, the others after a semicolon. A blank
    // clause keeps its separator, so the positions of the rest stay readable.
    for (std::size_t i = 0; i < m_clauses.size(); ++i)
        text += (i == 0 ? QStringLiteral(" ") : QStringLiteral("; ")) + m_clauses[i].Condition();
    return text;
}
