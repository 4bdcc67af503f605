/*
 * Finds redundant and contradictory conditions within one path, and paths that fulfil a semantic
 * relation from the document data. The constructor turns the document's rules into literals once,
 * and both kinds of check then use them. Check keeps the steps of the last path as a stack; Sync
 * cuts it back to the shared part and pushes the rest, so only step pairs with a new later step
 * are examined. CheckT0 leaves that stack alone and compares all pairs of its path. Both go
 * through CheckPair, and findings end in the result's AddMessage, which drops repeats.
 */
#include "analysis/CWithinPathChecker.h"

#include "analysis/CInspectionProgress.h"
#include "analysis/CInspectionResult.h"
#include "model/CDocumentData.h"

#include <algorithm>

namespace {

using stRuleLiteral = CWithinPathChecker::stRuleLiteral;

// On false the literal can be half filled: a good member with an empty state text leaves the
// member set. Callers must discard or reset it.
bool ReadRuleLiteral(const QString &member, const QString &state, stRuleLiteral &literal)
{
    if (!literal.member.Parse(member))
        return false;
    literal.state = ParseNegationPrefix(state);
    return !literal.state.text.isEmpty();
}

// Compares names, sign and state text but not the quantifier; RelationMatches adds that test where
// it matters.
bool RuleMatches(const stRuleLiteral &rule, const stPathStepSource &item)
{
    return rule.member.member == item.member.member && rule.state.positive == item.state.positive &&
           rule.state.text == item.state.text;
}

bool SameState(const stLiteral &a, const stLiteral &b)
{
    return a.positive == b.positive && a.text == b.text;
}

// An item holds a literal of a relation; an existential item does not hold a universal one.
bool RelationMatches(const stRuleLiteral &literal, const stPathStepSource &item)
{
    return RuleMatches(literal, item) && !(item.member.quantifier == stQuantifiedMember::kExistential &&
                                           literal.member.quantifier == stQuantifiedMember::kUniversal);
}

} // namespace

struct CWithinPathChecker::stRelation
{
    // Conditions that do not read are left out, so this can be shorter than the relation's own
    // condition count.
    std::vector<stRuleLiteral> literals;
    // Equals the final entry of literals, because a relation is kept only if its last condition
    // reads. Literals is therefore never empty.
    stRuleLiteral last;
    QString message;
};

// Shared by successive entries and never altered once an entry holds it. Push copies it before a
// change, so popping entries brings the older state back.
struct CWithinPathChecker::stProgress
{
    // Per relation, the chain positions matched so far, one per literal.
    std::vector<std::vector<uint32_t>> matched;
};

struct CWithinPathChecker::stEntry
{
    // Not owning. The steps held in m_previous keep the node alive, so an equal address in Sync
    // really means the same node.
    const CInspectionPathSteps::stNode *node = nullptr;
    // Position in the chain of the nearest earlier step on this member, or -1. It stays right
    // while the entry is on the stack, as nothing below it moves.
    int64_t previousSameMember = -1;
    std::shared_ptr<const stProgress> progress;
};

struct CWithinPathChecker::stRules
{
    struct stPair
    {
        stRuleLiteral first;
        stRuleLiteral second;
        stRuleLiteral action;
        bool clearance = false;
    };
    std::vector<stPair> pairs; // every rule whose two conditions read as valid
    std::vector<stRelation> relations;
    // The progress of an empty chain: one empty list for each relation.
    std::shared_ptr<const stProgress> start;

    // Only rules without state clearance excuse a pair outright; in t0 every rule does.
    bool Excuses(const QString &member, const stLiteral &earlier, const stLiteral &later, bool t0) const
    {
        // Order counts: a rule for A then B does not excuse B then A. Both of its conditions must
        // also be on the one member asked about.
        return std::any_of(pairs.begin(), pairs.end(), [&](const stPair &rule) {
            return (t0 || !rule.clearance) && rule.first.member.member == member &&
                   rule.second.member.member == member && SameState(rule.first.state, earlier) &&
                   SameState(rule.second.state, later);
        });
    }
};

CWithinPathChecker::CWithinPathChecker(CInspectionResult &result, bool redundancy, bool contradiction,
                                       bool semanticRelations)
    : m_result(result), m_redundancy(redundancy), m_contradiction(contradiction),
      m_semanticRelations(semanticRelations), m_rules(std::make_unique<stRules>())
{
    const CDocumentData &data = GetDocumentData();
    for (const auto &rule : data.nonInconsistencies) {
        stRules::stPair pair;
        if (!ReadRuleLiteral(rule->If1Member, rule->If1Status, pair.first) ||
            !ReadRuleLiteral(rule->If2Member, rule->If2Status, pair.second))
            continue;
        pair.clearance = rule->DoFlg != 0;
        // A clearance rule whose action does not read as valid clears nothing, yet still excuses in t0.
        if (pair.clearance && !ReadRuleLiteral(rule->DoMember, rule->DoStatus, pair.action))
            pair.action = {};
        m_rules->pairs.push_back(std::move(pair));
    }
    auto start = std::make_shared<stProgress>();
    for (const auto &relation : data.inconsistencies) {
        // The clamp keeps the index count - 1 inside the conditions array whatever count is
        // stored.
        const int64_t count =
            std::clamp<int64_t>(relation->ConditionCount, 0, stInconsistency::kConditionCapacity);
        stRelation read;
        // Without conditions there is no last one, and nothing to find.
        if (count == 0 || !ReadRuleLiteral(relation->conditions[count - 1].Member,
                                           relation->conditions[count - 1].Status, read.last))
            continue;
        // An unreadable condition is skipped without dropping the relation: of three conditions
        // with a bad second one, two literals remain and both must match.
        for (int64_t i = 0; i < count; ++i) {
            stRuleLiteral literal;
            if (ReadRuleLiteral(relation->conditions[i].Member, relation->conditions[i].Status, literal))
                read.literals.push_back(std::move(literal));
        }
        read.message = relation->Message;
        m_rules->relations.push_back(std::move(read));
    }
    // Has to follow the loop, since matched is indexed by the position in relations and needs one
    // list for each relation kept.
    start->matched.resize(m_rules->relations.size());
    m_rules->start = std::move(start);
}

// Defined here because the unique_ptr to stRules needs the complete type to delete it.
CWithinPathChecker::~CWithinPathChecker() = default;

// Makes the chain equal to the path and returns how many leading entries were kept. With a chain
// of 5 and a path of 6 sharing the first 3, the walk back from the tail gathers nodes 6, 5 and 4,
// stops at m_chain[2], pops 2, pushes 3 and returns 3. An empty path empties the chain and returns
// 0.
uint32_t CWithinPathChecker::Sync(const CInspectionPath &path)
{
    std::vector<const CInspectionPathSteps::stNode *> fresh;
    const CInspectionPathSteps::stNode *node = path.steps.Tail();
    CInspectionProgress &progress = GetInspectionProgress();
    // The size test comes first, as a path longer than the chain would otherwise index past its
    // end.
    while (node && !(node->size <= m_chain.size() && m_chain[node->size - 1].node == node)) {
        fresh.push_back(node);
        node = node->parent.get();
        progress.CountWork();
    }
    const uint32_t common = node ? node->size : 0;
    while (m_chain.size() > common) {
        // Entries leave in the reverse order of their pushing, so the last position listed for the
        // member is the one being dropped.
        m_positions[m_chain.back().node->step.Member().member].pop_back();
        m_chain.pop_back();
    }
    // The nodes were gathered from the tail, so they are pushed in reverse to restore path order.
    for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) {
        Push(*it);
        progress.CountWork(1 + (m_semanticRelations ? m_rules->relations.size() : 0));
    }
    // Replaced only now: the pops above still read nodes of the former path.
    m_previous = path.steps;
    return common;
}

void CWithinPathChecker::Push(const CInspectionPathSteps::stNode *node)
{
    const auto position = uint32_t(m_chain.size());
    const stPathStepSource &source = *node->step.source;
    std::vector<uint32_t> &positions = m_positions[source.member.member];
    stEntry entry{node, positions.empty() ? -1 : int64_t(positions.back()),
                  m_chain.empty() ? m_rules->start : m_chain.back().progress};
    positions.push_back(position);
    // An uncertain step takes its place in the chain and in the member's positions but advances no
    // relation.
    if (m_semanticRelations && node->step.certain) {
        std::shared_ptr<stProgress> changed;
        for (std::size_t i = 0; i < m_rules->relations.size(); ++i) {
            const stRelation &relation = m_rules->relations[i];
            // The count matched so far is also the index of the next literal wanted, so literals
            // match in order and one step advances a relation by at most one.
            const std::size_t j = entry.progress->matched[i].size();
            if (j >= relation.literals.size() || !RelationMatches(relation.literals[j], source))
                continue;
            if (!changed)
                changed = std::make_shared<stProgress>(*entry.progress);
            changed->matched[i].push_back(position);
        }
        if (changed)
            entry.progress = std::move(changed);
    }
    m_chain.push_back(std::move(entry));
}

CWithinPathChecker::stItem CWithinPathChecker::ItemAt(uint32_t position) const
{
    const CInspectionPathStep &step = m_chain[position].node->step;
    return {true, step.strong != 0, step.certain != 0, step.source.get(), nullptr};
}

// Tells whether a clearance rule for this pair has its action among the steps strictly between q
// and r. For a conclusion, r is the chain length. A step between counts even when it is not
// certain.
bool CWithinPathChecker::ClearedBetween(uint32_t q, uint32_t r, const stItem &later) const
{
    const stPathStepSource &earlier = *m_chain[q].node->step.source;
    std::vector<const stRuleLiteral *> actions;
    for (const stRules::stPair &rule : m_rules->pairs) {
        // An empty action member marks a clearance rule whose action did not read.
        if (rule.clearance && !rule.action.member.member.isEmpty() && RuleMatches(rule.first, earlier) &&
            RuleMatches(rule.second, *later.source))
            actions.push_back(&rule.action);
    }
    if (actions.empty())
        return false;
    CInspectionProgress &progress = GetInspectionProgress();
    for (uint32_t s = q + 1; s < r; ++s) {
        const stPathStepSource &between = *m_chain[s].node->step.source;
        for (const stRuleLiteral *action : actions) {
            if (RuleMatches(*action, between))
                return true;
        }
        progress.CountWork(actions.size());
    }
    return false;
}

void CWithinPathChecker::Check(const CInspectionPath &path)
{
    const uint32_t common = Sync(path);
    const auto length = uint32_t(m_chain.size());
    // Only an item on the later item's member can pair with it, and only the
    // nearest one: any item between on that member separates the pair.
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (uint32_t r = common; r < length; ++r) {
        const stEntry &entry = m_chain[r];
        const int64_t q = entry.previousSameMember;
        // An uncertain nearest step ends the search; no step further back is tried in its place.
        if (!entry.node->step.certain || q < 0 || !m_chain[q].node->step.certain)
            continue;
        if (!ClearedBetween(uint32_t(q), r, ItemAt(r)))
            pairs.emplace_back(uint32_t(q), r);
    }
    stItem conclusion{false, false, true, &path.conclusion->Place(), path.conclusion.get()};
    // The conclusion is paired anew for each path, even when all steps are shared. The position
    // length, one past the last step, stands for it.
    if (path.conclusion->IsDo()) {
        const auto found = m_positions.find(conclusion.source->member.member);
        if (found != m_positions.end() && !found->second.empty()) {
            const uint32_t q = found->second.back();
            if (m_chain[q].node->step.certain && !ClearedBetween(q, length, conclusion))
                pairs.emplace_back(q, length);
        }
    }
    // Findings are written as they are added, so this sets the output order: by earlier item, then
    // later. Steps gathered as (2,3), (0,4) are checked as (0,4), (2,3), the same order CheckT0
    // uses.
    std::sort(pairs.begin(), pairs.end());
    CInspectionProgress &work = GetInspectionProgress();
    work.CountPairs(pairs.size());
    for (const auto &[q, r] : pairs) {
        CheckPair(ItemAt(q), r == length ? conclusion : ItemAt(r), false);
        work.CountWork(1 + m_rules->pairs.size());
    }
    if (!m_semanticRelations)
        return;
    const std::shared_ptr<const stProgress> &progress = length ? m_chain.back().progress : m_rules->start;
    for (std::size_t i = 0; i < m_rules->relations.size(); ++i) {
        const stRelation &relation = m_rules->relations[i];
        const std::vector<uint32_t> &matched = progress->matched[i];
        const bool concluded = RelationMatches(relation.last, *conclusion.source);
        // The conclusion can supply one missing literal, the last. With three literals, two
        // matched steps and a fitting conclusion give 3 and are reported; one matched step gives 2
        // and is not.
        if (matched.size() + (concluded ? 1 : 0) < relation.literals.size())
            continue;
        std::vector<stInspectionTarget> targets;
        for (uint32_t position : matched)
            targets.push_back(stInspectionTarget::FromSource(*ItemAt(position).source));
        if (concluded)
            targets.push_back(stInspectionTarget::FromConclusion(*path.conclusion));
        m_result.AddMessage(
            std::make_shared<CInspectionMessageSemqnticRelation>(std::move(targets), relation.message));
    }
}

// Needs no earlier path, so calls may come in any order. Steps count as strong and certain, and
// pairs are neither limited to the nearest step nor tested for a clearing action between.
void CWithinPathChecker::CheckT0(const CInspectionPathT0 &path)
{
    std::vector<stItem> items;
    items.reserve(path.steps.size() + 1);
    for (const CInspectionPathStep &step : path.steps)
        items.push_back({true, true, true, step.source.get(), nullptr});
    const stItem conclusion{false, false, true, &path.conclusion->Place(), path.conclusion.get()};
    // A copy, because CheckRelations needs the steps without the conclusion, which it tests
    // separately and for every kind of conclusion.
    std::vector<stItem> checked = items;
    if (path.conclusion->IsDo())
        checked.push_back(conclusion);
    CInspectionProgress &progress = GetInspectionProgress();
    uint32_t examined = 0;
    for (std::size_t q = 0; q < checked.size(); ++q) {
        // Quadratic in the path: four steps and a Do make five items and ten pairs.
        for (std::size_t r = q + 1; r < checked.size(); ++r) {
            CheckPair(checked[q], checked[r], true);
            ++examined;
            progress.CountWork(1 + m_rules->pairs.size());
        }
    }
    GetInspectionProgress().CountPairs(examined);
    if (m_semanticRelations)
        CheckRelations(items, conclusion);
}

void CWithinPathChecker::CheckRelations(const std::vector<stItem> &items, const stItem &conclusion) const
{
    for (const stRelation &relation : m_rules->relations) {
        std::vector<stInspectionTarget> targets;
        for (const stItem &item : items) {
            // As in Push, the number of targets found is the index of the next literal to look
            // for.
            if (targets.size() < relation.literals.size() &&
                RelationMatches(relation.literals[targets.size()], *item.source))
                targets.push_back(stInspectionTarget::FromSource(*item.source));
        }
        const bool concluded = RelationMatches(relation.last, *conclusion.source);
        if (targets.size() + (concluded ? 1 : 0) < relation.literals.size())
            continue;
        if (concluded)
            targets.push_back(stInspectionTarget::FromConclusion(*conclusion.conclusion));
        m_result.AddMessage(
            std::make_shared<CInspectionMessageSemqnticRelation>(std::move(targets), relation.message));
    }
}

void CWithinPathChecker::CheckPair(const stItem &q, const stItem &r, bool t0) const
{
    // The implication runs from the earlier item to the later, so the later is the redundant one.
    // Outside t0 a later step must be strong, while a conclusion is accepted as it is.
    if (m_redundancy && (t0 || (q.isStep && (r.strong || !r.isStep))) &&
        LiteralImplies(q.source->member, q.source->state, r.source->member, r.source->state))
        Report(CInspectionMessageTwoTargets::Redundancy, q, r);
    if (m_contradiction)
        CheckContradiction(q, r, t0);
}

void CWithinPathChecker::CheckContradiction(const stItem &q, const stItem &r, bool t0) const
{
    // A conclusion is never reported as contradicting an earlier condition; a state it changes is
    // no clash.
    if (!r.isStep || (!t0 && !r.strong))
        return;
    const stPathStepSource &earlier = *q.source;
    const stPathStepSource &later = *r.source;
    if (earlier.member.member != later.member.member)
        return;
    // Two existential conditions can hold for different elements, so differing states do not
    // exclude each other.
    if (earlier.member.quantifier == stQuantifiedMember::kExistential &&
        later.member.quantifier == stQuantifiedMember::kExistential)
        return;
    // Outside t0, clearance rules do not count here: Check has already left out the pairs whose
    // clearing action was found.
    if (m_rules->Excuses(later.member.member, earlier.state, later.state, t0))
        return;
    // The same text with opposite signs is a contradiction, and two different positive texts a
    // likely one. Two negated states, or opposite signs on different texts, give nothing.
    if (earlier.state.positive != later.state.positive && earlier.state.text == later.state.text)
        Report(CInspectionMessageTwoTargets::Contradiction, q, r);
    else if (earlier.state.positive && later.state.positive && earlier.state.text != later.state.text)
        Report(CInspectionMessageTwoTargets::LikelyContradiction, q, r);
}

void CWithinPathChecker::Report(int kind, const stItem &earlier, const stItem &later) const
{
    const auto target = [](const stItem &item) {
        return item.conclusion ? stInspectionTarget::FromConclusion(*item.conclusion)
                               : stInspectionTarget::FromSource(*item.source);
    };
    // The later item goes first, as in the between-path checks, which pass true where this passes
    // false.
    m_result.AddMessage(
        std::make_shared<CInspectionMessageTwoTargets>(kind, false, target(later), target(earlier)));
}

void CInspectionPath::CheckWithinPath(CInspectionResult &result, bool redundancy, bool contradiction,
                                      const CInspectionPath &previous) const
{
    // Reads the rule lists again on every call; a loop over many paths should share one checker,
    // as InspectIntraPath does.
    CWithinPathChecker checker(result, redundancy, contradiction, false);
    checker.Follow(previous);
    checker.Check(*this);
}

void CInspectionPath::CheckSemanticRelations(CInspectionResult &result) const
{
    // With an empty chain at the start, relation progress is built from the path's first step.
    // Both pair flags are off, so pairs yield no findings.
    CWithinPathChecker checker(result, false, false, true);
    checker.Check(*this);
}

void CInspectionPathT0::CheckWithinPath(CInspectionResult &result, bool redundancy, bool contradiction) const
{
    CWithinPathChecker(result, redundancy, contradiction, false).CheckT0(*this);
}

void CInspectionPathT0::CheckSemanticRelations(CInspectionResult &result) const
{
    CWithinPathChecker(result, false, false, true).CheckT0(*this);
}
