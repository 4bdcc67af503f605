// The path stages of the constructs: conclusions, path enumeration, the
// construction of one path, the enclosing sets and the t0 walk.

#include "analysis/CInspectionParserBlock.h"
#include "analysis/CInspectionProgress.h"
#include "analysis/ConstructTexts.h"
#include "model/stLogicLine.h"

#include <set>

namespace {

// Returns null when the member does not parse or when no state text is left once the negation
// prefix is taken off. Callers read null as "no condition" or "no action" and carry on, so a line
// that cannot be read adds nothing to a path but does not stop the walk.
StepSource MakeSource(const QString &member, const QString &state, const stConstructPlace &place,
                      const QString &text)
{
    auto source = std::make_shared<stPathStepSource>();
    if (!source->member.Parse(member))
        return nullptr;
    source->state = ParseNegationPrefix(state);
    if (source->state.text.isEmpty())
        return nullptr;
    source->row = place.row;
    source->function = place.function;
    source->lineIndex = place.index;
    source->text = text;
    return source;
}

// The negation of a condition, assumed at another line of its block.
StepSource DualSource(const StepSource &of, uint32_t row, uint32_t lineIndex, const QString &text)
{
    // A condition that could not be read has no negation either, so the null is handed on and both
    // branches are walked without a condition.
    if (!of)
        return nullptr;
    auto source = std::make_shared<stPathStepSource>(*of);
    // Quantifier and sign have to change together: the opposite of "some member is X" is "every
    // member is not X", and flipping just one of them would state something else. The function is
    // kept from the copied source, since the negation is assumed inside the same function.
    source->member.quantifier = DualQuantifier(of->member.quantifier);
    source->state.positive = of->state.positive ? 0 : 1;
    source->row = row;
    source->lineIndex = lineIndex;
    source->text = text;
    return source;
}

// Member and state stay at their defaults here. It serves conclusions that need a position and a
// text but state nothing about a member, such as a call or an exitlp.
StepSource PlaceSource(const stConstructPlace &place, const QString &text)
{
    auto source = std::make_shared<stPathStepSource>();
    source->row = place.row;
    source->function = place.function;
    source->lineIndex = place.index;
    source->text = text;
    return source;
}

// The first flag marks a condition, the second that the step is certain. A condition is certain
// for the whole branch it opens; compare PerformAction, which writes 0 as the first flag.
CInspectionPathStep Condition(const StepSource &source)
{
    return {1, 1, source};
}

// Works on a copy so that a branch can extend its steps without its siblings or the code after the
// block seeing them. With a null condition the copy equals the input, and the branch is still
// walked.
CInspectionPathSteps With(const CInspectionPathSteps &steps, const StepSource &condition)
{
    CInspectionPathSteps copy = steps;
    if (condition)
        copy.Append(Condition(condition));
    return copy;
}

// The same for the t0 walk, where the steps are a plain vector and the copy costs its full length.
PathStepVector With(const PathStepVector &steps, const StepSource &condition)
{
    PathStepVector copy = steps;
    if (condition)
        copy.push_back(Condition(condition));
    return copy;
}

// Progress moves by one for each conclusion collected, so conclusions should be added through here
// rather than pushed directly. AddT0 does the same for the t0 walk.
void Add(Conclusions &conclusions, ConclusionPointer conclusion)
{
    conclusions.push_back(std::move(conclusion));
    GetInspectionProgress().StepProgress();
}

void Deliver(CInspectionConstructPathFunctor &functor, const CInspectionPathSteps &steps,
             ConclusionPointer conclusion)
{
    // CInspectionParserSequence::EnumeratePaths compares this counter before and after its members
    // to learn whether they delivered anything. A path handed to Visit without counting it would
    // make a filled sequence look empty.
    ++functor.pathsSeen;
    functor.Visit(CInspectionPath{steps, std::move(conclusion)});
}

void AddT0(PathsT0 &paths, const PathStepVector &steps, ConclusionPointer conclusion)
{
    paths.push_back({steps, std::move(conclusion)});
    GetInspectionProgress().StepProgress();
}

// An action done on the way: certain on the path, uncertain for whoever the block passes it to.
void PerformAction(const StepSource &action, CInspectionPathSteps &steps, PathStepVector &effects)
{
    steps.Append({0, 1, action});
    effects.push_back({0, 0, action});
}

// Called once all branches of a block are walked. The entries in local were stored as uncertain,
// and they go both to the steps of the lines that follow and to the effects of the next block
// outwards, so an action nested two blocks deep still reaches the lines behind the outer one.
void PassOn(const PathStepVector &local, CInspectionPathSteps &steps, PathStepVector &effects)
{
    steps.Append(local);
    effects.insert(effects.end(), local.begin(), local.end());
}

// Fills in the steps and leaves result.conclusion untouched. The constant true lets callers chain
// it behind IsAt with &&.
bool Found(const CInspectionPathSteps &steps, CInspectionPath &result)
{
    result.steps = steps;
    return true;
}

// A conclusion is recognised by kind and row, not by pointer, because the walks build new
// conclusion objects each time. The search ends at the first match in walking order.
bool IsAt(const CInspectionPathConclusion &conclusion, CInspectionPathConclusion::Kind kind, uint32_t row)
{
    return conclusion.GetKind() == kind && conclusion.Row() == row;
}

} // namespace

// Single lines

void CInspectionParserEntity::CollectEnclosingSequences(EnclosingMap &map, const EnclosingSet &set) const
{
    map[GetLine()] = set;
}

void CInspectionParserEntity::CollectEnclosingLoops(EnclosingMap &map, const EnclosingSet &set) const
{
    map[GetLine()] = set;
}

const StepSource &CInspectionParserDo::Source() const
{
    return m_source.Get([this] { return MakeSource(m_member, m_state, m_place, GetStatementText()); });
}

// An action that cannot be read gives no conclusion. A sequence made up of such lines therefore
// counts as empty and reports that instead.
void CInspectionParserDo::CollectConclusions(Conclusions &conclusions, bool) const
{
    if (Source())
        Add(conclusions, std::make_shared<CInspectionPathConclusionDo>(Source()));
}

void CInspectionParserDo::EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                                         CInspectionConstructPathFunctor &functor) const
{
    if (!Source())
        return;
    // Delivered before the action is performed: the path to an action holds what came before it,
    // not the action itself. In the other order each action would appear among its own steps and
    // could be compared with itself.
    Deliver(functor, steps, std::make_shared<CInspectionPathConclusionDo>(Source()));
    PerformAction(Source(), steps, effects);
}

// Searches for one conclusion by repeating the walk of EnumeratePaths. When this line is not the
// one wanted, it must leave the same steps and effects behind as EnumeratePaths does, or the path
// rebuilt for a later conclusion would differ from the one enumerated.
bool CInspectionParserDo::ConstructPaths(const CInspectionPathConclusion &conclusion,
                                         CInspectionPathSteps &steps, PathStepVector &effects,
                                         CInspectionPath &result) const
{
    if (IsAt(conclusion, CInspectionPathConclusion::Kind::Do, m_place.row))
        return Found(steps, result);
    if (Source())
        PerformAction(Source(), steps, effects);
    return false;
}

// The steps are const and the action is not recorded, so in the t0 walk later lines see the
// conditions around them but not the actions done before them.
void CInspectionParserDo::WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool) const
{
    if (Source())
        AddT0(paths, steps, std::make_shared<CInspectionPathConclusionDo>(Source()));
}

// Null when no function is found for the callee id; the callers then treat the call as if it
// concluded nothing.
ConclusionPointer CInspectionParserFn::MakeConclusion() const
{
    const CZupFunction *callee = ConstructTexts::FindCallee(m_calleeId);
    if (!callee)
        return nullptr;
    return std::make_shared<CInspectionPathConclusionFn>(PlaceSource(m_place, GetStatementText()), callee);
}

// With includeFn off, a sequence that holds nothing but calls gets no conclusion from them and
// ends up with an empty-sequence conclusion. EnumeratePaths follows the same rule through
// functor.fnConcludes, and the two settings have to agree for both walks to give the same
// conclusions.
void CInspectionParserFn::CollectConclusions(Conclusions &conclusions, bool includeFn) const
{
    if (!includeFn)
        return;
    if (ConclusionPointer conclusion = MakeConclusion())
        Add(conclusions, std::move(conclusion));
}

void CInspectionParserFn::EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &,
                                         CInspectionConstructPathFunctor &functor) const
{
    if (!functor.fnConcludes)
        return;
    if (ConclusionPointer conclusion = MakeConclusion())
        Deliver(functor, steps, std::move(conclusion));
}

// No look at fnConcludes is needed, as the wanted conclusion carries its kind. Steps and effects
// stay as they are: what the callee does is not part of the caller's path.
bool CInspectionParserFn::ConstructPaths(const CInspectionPathConclusion &conclusion,
                                         CInspectionPathSteps &steps, PathStepVector &,
                                         CInspectionPath &result) const
{
    return IsAt(conclusion, CInspectionPathConclusion::Kind::Fn, m_place.row) && Found(steps, result);
}

void CInspectionParserFn::WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool includeFn) const
{
    if (!includeFn)
        return;
    if (ConclusionPointer conclusion = MakeConclusion())
        AddT0(paths, steps, std::move(conclusion));
}

ConclusionPointer CInspectionParserExitlp::MakeConclusion() const
{
    const StepSource &place = m_source.Get([this] { return PlaceSource(m_place, GetStatementText()); });
    return std::make_shared<CInspectionPathConclusionExitlp>(place);
}

void CInspectionParserExitlp::CollectConclusions(Conclusions &conclusions, bool) const
{
    Add(conclusions, MakeConclusion());
}

// Leaves no step behind and does not end the walk: members after an exitlp in the same sequence
// are still enumerated, with the same steps.
void CInspectionParserExitlp::EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &,
                                             CInspectionConstructPathFunctor &functor) const
{
    Deliver(functor, steps, MakeConclusion());
}

bool CInspectionParserExitlp::ConstructPaths(const CInspectionPathConclusion &conclusion,
                                             CInspectionPathSteps &steps, PathStepVector &,
                                             CInspectionPath &result) const
{
    return IsAt(conclusion, CInspectionPathConclusion::Kind::Exitlp, m_place.row) && Found(steps, result);
}

void CInspectionParserExitlp::WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool) const
{
    AddT0(paths, steps, MakeConclusion());
}

// Sequence

void CInspectionParserSequence::CollectConclusions(Conclusions &conclusions, bool includeFn) const
{
    CInspectionProgress &progress = GetInspectionProgress();
    // Gathered apart from the caller's list, so that emptiness is judged for this sequence alone
    // and not hidden by conclusions found earlier. A nested empty sequence supplies its own
    // conclusion, so the sequence around it does not count as empty.
    Conclusions own;
    for (const EntityPointer &member : members) {
        member->CollectConclusions(own, includeFn);
        progress.CountWork();
    }
    if (own.empty()) {
        Add(conclusions, std::make_shared<CInspectionPathConclusionEmptySequence>(firstRow));
        return;
    }
    conclusions.insert(conclusions.end(), std::make_move_iterator(own.begin()),
                       std::make_move_iterator(own.end()));
}

// All members share one steps object and one effects list, which is how an action of one member
// becomes a step for the next. With actions A, B, C the paths carry [], [A] and [A, B].
void CInspectionParserSequence::EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                                               CInspectionConstructPathFunctor &functor) const
{
    CInspectionProgress &progress = GetInspectionProgress();
    const int seen = functor.pathsSeen;
    for (const EntityPointer &member : members) {
        member->EnumeratePaths(steps, effects, functor);
        progress.CountWork();
    }
    // Compares counts rather than looking at members, since a sequence can have members and still
    // deliver nothing, for example unreadable actions or calls that do not conclude.
    if (functor.pathsSeen == seen)
        Deliver(functor, steps, std::make_shared<CInspectionPathConclusionEmptySequence>(firstRow));
}

bool CInspectionParserSequence::ConstructPaths(const CInspectionPathConclusion &conclusion,
                                               CInspectionPathSteps &steps, PathStepVector &effects,
                                               CInspectionPath &result) const
{
    // Can be tested before the members although EnumeratePaths delivers it after them: when no
    // member delivers a path, none has added a step either, so the steps are the same at both
    // points.
    if (IsAt(conclusion, CInspectionPathConclusion::Kind::EmptySequence, firstRow))
        return Found(steps, result);
    CInspectionProgress &progress = GetInspectionProgress();
    for (const EntityPointer &member : members) {
        if (member->ConstructPaths(conclusion, steps, effects, result))
            return true;
        progress.CountWork();
    }
    return false;
}

void CInspectionParserSequence::CollectEnclosingSequences(EnclosingMap &map, const EnclosingSet &set) const
{
    CInspectionProgress &progress = GetInspectionProgress();
    const EnclosingSet inner = EnclosingWith(set, this);
    // The sequence counts itself as enclosing its first row, where its empty-sequence conclusion
    // would sit. This is written before the members are visited, so a member that maps the same
    // row replaces the entry.
    map[firstRow] = inner;
    for (const EntityPointer &member : members) {
        member->CollectEnclosingSequences(map, inner);
        progress.CountWork();
    }
}

void CInspectionParserSequence::CollectEnclosingLoops(EnclosingMap &map, const EnclosingSet &set) const
{
    CInspectionProgress &progress = GetInspectionProgress();
    // A sequence is no loop, so the set goes on unchanged, but the row still needs an entry for a
    // possible empty-sequence conclusion.
    map[firstRow] = set;
    for (const EntityPointer &member : members) {
        member->CollectEnclosingLoops(map, set);
        progress.CountWork();
    }
}

void CInspectionParserSequence::WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool includeFn) const
{
    const std::size_t before = paths.size();
    CInspectionProgress &progress = GetInspectionProgress();
    for (const EntityPointer &member : members) {
        member->WalkPathsT0(paths, steps, includeFn);
        // The weight grows with the number of steps because each path stored by AddT0 takes a full
        // copy of the vector.
        progress.CountWork(1 + steps.size());
    }
    if (paths.size() == before)
        AddT0(paths, steps, std::make_shared<CInspectionPathConclusionEmptySequence>(firstRow));
}

// if

const StepSource &CInspectionParserIf::ConditionSource() const
{
    return m_conditionSource.Get(
        [this] { return MakeSource(m_condition.member, m_condition.state, m_ifPlace, GetIfText()); });
}

// Built from the condition's source but placed at the else line, so a finding about the assumed
// negation points there. It is null whenever the condition is.
const StepSource &CInspectionParserIf::ElseSource() const
{
    return m_elseSource.Get([this] {
        return DualSource(ConditionSource(), m_elseRow, m_elseIndex, ConstructTexts::Keyword(LineKind::Else));
    });
}

void CInspectionParserIf::CollectConclusions(Conclusions &conclusions, bool includeFn) const
{
    m_thenPart->CollectConclusions(conclusions, includeFn);
    m_elsePart->CollectConclusions(conclusions, includeFn);
}

// Each part starts from its own copy of the entry steps, while both write to one local list. For
// "if c do A else do B" followed by D, A is reached with [c], B with [not c], and D with [A, B],
// both uncertain. Neither c nor its negation outlives the if.
void CInspectionParserIf::EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                                         CInspectionConstructPathFunctor &functor) const
{
    PathStepVector local;
    CInspectionPathSteps thenSteps = With(steps, ConditionSource());
    m_thenPart->EnumeratePaths(thenSteps, local, functor);
    CInspectionPathSteps elseSteps = With(steps, ElseSource());
    m_elsePart->EnumeratePaths(elseSteps, local, functor);
    PassOn(local, steps, effects);
}

bool CInspectionParserIf::ConstructPaths(const CInspectionPathConclusion &conclusion,
                                         CInspectionPathSteps &steps, PathStepVector &effects,
                                         CInspectionPath &result) const
{
    PathStepVector local;
    CInspectionPathSteps thenSteps = With(steps, ConditionSource());
    if (m_thenPart->ConstructPaths(conclusion, thenSteps, local, result))
        return true;
    CInspectionPathSteps elseSteps = With(steps, ElseSource());
    if (m_elsePart->ConstructPaths(conclusion, elseSteps, local, result))
        return true;
    // Reached when neither part holds the conclusion. Passing on earlier, between the parts, would
    // show actions of the then part as steps inside the else part.
    PassOn(local, steps, effects);
    return false;
}

void CInspectionParserIf::CollectEnclosingSequences(EnclosingMap &map, const EnclosingSet &set) const
{
    m_thenPart->CollectEnclosingSequences(map, set);
    m_elsePart->CollectEnclosingSequences(map, set);
}

void CInspectionParserIf::CollectEnclosingLoops(EnclosingMap &map, const EnclosingSet &set) const
{
    m_thenPart->CollectEnclosingLoops(map, set);
    m_elsePart->CollectEnclosingLoops(map, set);
}

void CInspectionParserIf::WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool includeFn) const
{
    m_thenPart->WalkPathsT0(paths, With(steps, ConditionSource()), includeFn);
    m_elsePart->WalkPathsT0(paths, With(steps, ElseSource()), includeFn);
}

// switch

const std::vector<CInspectionParserSwitch::stArmSources> &CInspectionParserSwitch::ArmSources() const
{
    return m_armSources.Get([this] {
        // Sized to the arms from the start: the walks index it by arm even when the member cannot
        // be read and all entries stay null, and the reference to caseStep taken below stays valid
        // because the vector does not grow.
        std::vector<stArmSources> sources(m_arms.size());
        stQuantifiedMember member;
        if (!member.Parse(m_member))
            return sources;
        std::set<QString> negated;
        const QString elsw = ConstructTexts::Keyword(LineKind::Elsw);
        for (std::size_t i = 0; i < m_arms.size(); ++i) {
            const stInspectionCaseArm &arm = m_arms[i];
            const QString caseText = ConstructTexts::Keyword(LineKind::Case) + QStringLiteral(" {") +
                                     arm.state + u'}' + arm.stateParticle;
            sources[i].caseStep = MakeSource(m_member, arm.state, arm.place, caseText);
            const StepSource &caseStep = sources[i].caseStep;
            // The elsw part assumes the negation of each positive state once. For arms A, B, A and
            // "not C" it gets "not A" and "not B"; the second A is a duplicate and "not C" adds
            // nothing. Since the sign is tested before the insert, a negated arm does not use up
            // its state's text for a later positive one.
            if (!caseStep || !caseStep->state.positive || !negated.insert(caseStep->state.text).second)
                continue;
            sources[i].elswStep = DualSource(caseStep, m_elswRow, m_elswIndex, elsw);
        }
        return sources;
    });
}

void CInspectionParserSwitch::CollectConclusions(Conclusions &conclusions, bool includeFn) const
{
    for (const stInspectionCaseArm &arm : m_arms)
        arm.body->CollectConclusions(conclusions, includeFn);
    m_elswPart->CollectConclusions(conclusions, includeFn);
}

void CInspectionParserSwitch::EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                                             CInspectionConstructPathFunctor &functor) const
{
    const std::vector<stArmSources> &sources = ArmSources();
    PathStepVector local;
    // Grows by one negation per suitable arm and is used after the last arm. The arms themselves
    // start from the entry steps plus their own case: arm B is not told that A did not match.
    CInspectionPathSteps elswSteps = steps;
    for (std::size_t i = 0; i < m_arms.size(); ++i) {
        CInspectionPathSteps armSteps = With(steps, sources[i].caseStep);
        if (sources[i].elswStep)
            elswSteps.Append(Condition(sources[i].elswStep));
        m_arms[i].body->EnumeratePaths(armSteps, local, functor);
    }
    m_elswPart->EnumeratePaths(elswSteps, local, functor);
    PassOn(local, steps, effects);
}

bool CInspectionParserSwitch::ConstructPaths(const CInspectionPathConclusion &conclusion,
                                             CInspectionPathSteps &steps, PathStepVector &effects,
                                             CInspectionPath &result) const
{
    const std::vector<stArmSources> &sources = ArmSources();
    PathStepVector local;
    CInspectionPathSteps elswSteps = steps;
    for (std::size_t i = 0; i < m_arms.size(); ++i) {
        CInspectionPathSteps armSteps = With(steps, sources[i].caseStep);
        if (sources[i].elswStep)
            elswSteps.Append(Condition(sources[i].elswStep));
        // An early return skips the elsw steps of later arms, which does no harm as the result
        // already holds its own steps.
        if (m_arms[i].body->ConstructPaths(conclusion, armSteps, local, result))
            return true;
    }
    if (m_elswPart->ConstructPaths(conclusion, elswSteps, local, result))
        return true;
    PassOn(local, steps, effects);
    return false;
}

void CInspectionParserSwitch::CollectEnclosingSequences(EnclosingMap &map, const EnclosingSet &set) const
{
    for (const stInspectionCaseArm &arm : m_arms)
        arm.body->CollectEnclosingSequences(map, set);
    m_elswPart->CollectEnclosingSequences(map, set);
}

void CInspectionParserSwitch::CollectEnclosingLoops(EnclosingMap &map, const EnclosingSet &set) const
{
    for (const stInspectionCaseArm &arm : m_arms)
        arm.body->CollectEnclosingLoops(map, set);
    m_elswPart->CollectEnclosingLoops(map, set);
}

// Same shape as EnumeratePaths, without effects: actions are not recorded in the t0 walk, so there
// is nothing to pass on behind the switch.
void CInspectionParserSwitch::WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool includeFn) const
{
    const std::vector<stArmSources> &sources = ArmSources();
    PathStepVector elswSteps = steps;
    for (std::size_t i = 0; i < m_arms.size(); ++i) {
        if (sources[i].elswStep)
            elswSteps.push_back(Condition(sources[i].elswStep));
        m_arms[i].body->WalkPathsT0(paths, With(steps, sources[i].caseStep), includeFn);
    }
    m_elswPart->WalkPathsT0(paths, elswSteps, includeFn);
}

// loop, while, for

StepSource CInspectionParserSimpleBlock::ClauseSource(const stConditionParts &clause) const
{
    return MakeSource(clause.member, clause.state, m_place, GetHeaderText());
}

void CInspectionParserSimpleBlock::CollectConclusions(Conclusions &conclusions, bool includeFn) const
{
    m_body->CollectConclusions(conclusions, includeFn);
}

void CInspectionParserSimpleBlock::CollectEnclosingSequences(EnclosingMap &map, const EnclosingSet &set) const
{
    m_body->CollectEnclosingSequences(map, set);
}

// The loop adds itself to the set here, so the body sees it, whereas the set for sequences goes
// through unchanged.
void CInspectionParserSimpleBlock::CollectEnclosingLoops(EnclosingMap &map, const EnclosingSet &set) const
{
    m_body->CollectEnclosingLoops(map, EnclosingWith(set, this));
}

// The steps reach the body as they came: no clause of the header becomes a condition.
void CInspectionParserSimpleBlock::WalkPathsT0(PathsT0 &paths, const PathStepVector &steps,
                                               bool includeFn) const
{
    m_body->WalkPathsT0(paths, steps, includeFn);
}

void CInspectionParserLoop::EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                                           CInspectionConstructPathFunctor &functor) const
{
    // The body runs at least once: its actions are certain after the loop.
    m_body->EnumeratePaths(steps, effects, functor);
}

// Steps and effects go straight to the body without a copy, so that its actions remain certain for
// the lines behind the loop, as in EnumeratePaths.
bool CInspectionParserLoop::ConstructPaths(const CInspectionPathConclusion &conclusion,
                                           CInspectionPathSteps &steps, PathStepVector &effects,
                                           CInspectionPath &result) const
{
    return m_body->ConstructPaths(conclusion, steps, effects, result);
}

// The body may not run at all, so it works on a copy and its actions come out as uncertain. For
// "while c do A" followed by D, A is reached with [c] and D with [A]; the end of the loop adds no
// "not c".
void CInspectionParserWhile::EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                                            CInspectionConstructPathFunctor &functor) const
{
    const StepSource &condition = m_conditionSource.Get([this] { return ClauseSource(m_condition); });
    PathStepVector local;
    CInspectionPathSteps bodySteps = With(steps, condition);
    m_body->EnumeratePaths(bodySteps, local, functor);
    PassOn(local, steps, effects);
}

bool CInspectionParserWhile::ConstructPaths(const CInspectionPathConclusion &conclusion,
                                            CInspectionPathSteps &steps, PathStepVector &effects,
                                            CInspectionPath &result) const
{
    const StepSource &condition = m_conditionSource.Get([this] { return ClauseSource(m_condition); });
    PathStepVector local;
    CInspectionPathSteps bodySteps = With(steps, condition);
    if (m_body->ConstructPaths(conclusion, bodySteps, local, result))
        return true;
    PassOn(local, steps, effects);
    return false;
}

const StepSource &CInspectionParserFor::Source(Clause clause) const
{
    return m_sources[clause].Get([this, clause] { return ClauseSource(m_clauses[clause]); });
}

void CInspectionParserFor::CollectConclusions(Conclusions &conclusions, bool includeFn) const
{
    m_body->CollectConclusions(conclusions, includeFn);
    // Comes after the body, in the order EnumeratePaths delivers it. The initialisation gives no
    // conclusion of its own; it appears as an action on the paths.
    if (Source(Update))
        Add(conclusions, std::make_shared<CInspectionPathConclusionDo>(Source(Update)));
}

void CInspectionParserFor::EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                                          CInspectionConstructPathFunctor &functor) const
{
    // Must precede the copy into bodySteps: the initialisation runs even when the body does not,
    // so it is a certain step both inside the body and behind the loop.
    if (Source(Initialisation))
        PerformAction(Source(Initialisation), steps, effects);
    PathStepVector local;
    CInspectionPathSteps bodySteps = With(steps, Source(Condition));
    m_body->EnumeratePaths(bodySteps, local, functor);
    PassOn(local, steps, effects);
    // Uses bodySteps, which the body has extended by now, because the update runs after it. With
    // initialisation I, condition C, body action A and update U, A is reached with [I, C], U with
    // [I, C, A], and the line behind the loop with [I, A], where A is uncertain.
    if (Source(Update))
        Deliver(functor, bodySteps, std::make_shared<CInspectionPathConclusionDo>(Source(Update)));
}

bool CInspectionParserFor::ConstructPaths(const CInspectionPathConclusion &conclusion,
                                          CInspectionPathSteps &steps, PathStepVector &effects,
                                          CInspectionPath &result) const
{
    if (Source(Initialisation))
        PerformAction(Source(Initialisation), steps, effects);
    PathStepVector local;
    CInspectionPathSteps bodySteps = With(steps, Source(Condition));
    if (m_body->ConstructPaths(conclusion, bodySteps, local, result))
        return true;
    PassOn(local, steps, effects);
    // The update is looked for last, with the steps as the body left them. It has the kind of an
    // ordinary action and the row of the header, which tells it apart from the actions in the
    // body.
    return IsAt(conclusion, CInspectionPathConclusion::Kind::Do, m_place.row) && Found(bodySteps, result);
}

void CInspectionParserFor::CollectEnclosingSequences(EnclosingMap &map, const EnclosingSet &set) const
{
    m_body->CollectEnclosingSequences(map, set);
    // The update clause concludes inside the body.
    map[m_place.row] = EnclosingWith(set, m_body.get());
}

void CInspectionParserFor::CollectEnclosingLoops(EnclosingMap &map, const EnclosingSet &set) const
{
    const EnclosingSet inner = EnclosingWith(set, this);
    m_body->CollectEnclosingLoops(map, inner);
    // The header row needs its own entry, as the update clause concludes there and runs inside
    // this loop; the base class maps no row for the header.
    map[m_place.row] = inner;
}
