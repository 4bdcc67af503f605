/*
 * Turns raw rules into table rows grouped by consequent, merges rows and writes their cell texts.
 * While a rule is built, the antecedents of one member gather in a single conjunction; further
 * alternatives come only from merging, so building must be finished before OmitRedundancy runs.
 * That function drives the reduction, which calls back into AreMergeable and Merge.
 * JoinAlternatives and Join then make the text, ordered by position or by the text itself.
 */
#include "analysis/decision/CDecisionTableRule.h"

#include "analysis/decision/CDecisionTableReduction.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kAnd = QStringLiteral(" \u2227 ");
// Holds the inner brackets as well, so that joining the parts and adding one outer pair gives
// every alternative its own brackets.
const QString kOr = QStringLiteral(") \u2228 (");

bool EqualAlternatives(const DecisionTableAlternatives &a, const DecisionTableAlternatives &b)
{
    const ConjunctionLess less;
    // Conjunctions have no equality of their own: two are equal when neither sorts before the
    // other, so positions do not count. Both sets are sorted, which lets them be compared in step,
    // and different lengths give false.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&less](const auto &x, const auto &y) { return !less(x, y) && !less(y, x); });
}

// The positions and the text of the antecedent as a rule keeps them, made once per shared map.
stDecisionTableSharedAntecedent SharedAntecedent(const CDecisionTableMakerAntecedent &antecedent,
                                                 DecisionTableSharedPositions *shared)
{
    if (!shared)
        return {CDecisionTablePositions(antecedent.positions), antecedent.GetText()};
    // The address of the antecedent is the key, so the antecedents must stay alive while the map
    // is in use. Set and text are made only on first sight; later rules get the same shared set.
    const auto [entry, made] = shared->try_emplace(&antecedent);
    if (made)
        entry->second = {CDecisionTablePositions(antecedent.positions), antecedent.GetText()};
    return entry->second;
}

} // namespace

QString CDecisionTableConjunction::Join(int antecedentOrder) const
{
    std::vector<std::pair<QString, CDecisionTablePositions>> entries(texts.begin(), texts.end());
    // The entries start in text order, and the stable sort keeps that order for equal positions.
    // With "a" at 4 and "b" at 2 the positional result is b before a. Texts without positions come
    // first, as an empty set sorts before any other.
    if (antecedentOrder == DecisionTableOrder::Positional)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto &a, const auto &b) { return a.second < b.second; });
    QStringList parts;
    for (const auto &entry : entries)
        parts.append(entry.first);
    return parts.join(kAnd);
}

std::set<int> CDecisionTableConjunction::GetPositions() const
{
    std::set<int> all;
    for (const auto &entry : texts)
        all.insert(entry.second.begin(), entry.second.end());
    return all;
}

bool ConjunctionLess::operator()(const CDecisionTableConjunction &a, const CDecisionTableConjunction &b) const
{
    // A shorter list that begins a longer one sorts first: {a} comes before {a, b}.
    return std::lexicographical_compare(a.texts.begin(), a.texts.end(), b.texts.begin(), b.texts.end(),
                                        [](const auto &x, const auto &y) { return x.first < y.first; });
}

CDecisionTableRule::CDecisionTableRule(const CDecisionTableRawRule &raw, bool ifOnly,
                                       DecisionTableSharedPositions *shared)
    : functions{raw.function}, positions(raw.consequent.positions)
{
    for (const CDecisionTableMakerAntecedent *antecedent : raw.antecedents) {
        const bool assumption = antecedent->IsAssumption();
        const stDecisionTableSharedAntecedent kept = SharedAntecedent(*antecedent, shared);
        // Under ifOnly a former action still adds its text, so it counts when rules are compared,
        // but its empty positions leave no trace in the position sets.
        AddToMemberConjunction(conditions[antecedent->member], kept.text,
                               ifOnly && !assumption ? CDecisionTablePositions() : kept.positions,
                               assumption);
    }
}

// Walks only this rule's members, so a member found only in the other rule would be lost. Callers
// must check AreMergeable first, which ensures equal member sets.
void CDecisionTableRule::Merge(const CDecisionTableRule &other)
{
    for (auto &[member, alternatives] : conditions) {
        const auto found = other.conditions.find(member);
        // Merging {a} with {b} gives {a}, {b}. A conjunction whose texts are already there is not
        // inserted again, so the one held by this rule keeps its own positions.
        if (found != other.conditions.end() && !EqualAlternatives(alternatives, found->second))
            alternatives.insert(found->second.begin(), found->second.end());
    }
    functions.insert(other.functions.begin(), other.functions.end());
    positions.insert(other.positions.begin(), other.positions.end());
}

DecisionTableGrouping GroupRawRules(std::vector<CDecisionTableRawRule> rules, bool ifOnly,
                                    const std::function<void(std::size_t)> &reached)
{
    DecisionTableGrouping grouping;
    // Lives only for this call; the rules keep the position sets alive through their own shared
    // pointers and hold no pointer to an antecedent.
    DecisionTableSharedPositions shared;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        CDecisionTableRawRule &raw = rules[i];
        grouping[raw.consequent.member][raw.consequent.literal.GetText()].emplace_back(raw, ifOnly, &shared);
        // Must follow the construction above, which reads the set. The swap moves the contents
        // into a temporary that is destroyed at the end of the statement.
        AntecedentSet().swap(raw.antecedents);
        if (reached)
            reached(i + 1);
    }
    return grouping;
}

void AddToMemberConjunction(DecisionTableAlternatives &alternatives, const QString &text,
                            const CDecisionTablePositions &positions, bool isAssumption)
{
    // Expects at most one conjunction in the set, as is the case before any merge: only the first
    // is taken over, and the clear below drops the rest. The new text always joins with "and",
    // never as an alternative.
    CDecisionTableConjunction conjunction;
    // Taken out rather than copied: a rule adds its antecedents of one member one by one.
    if (!alternatives.empty())
        conjunction = std::move(alternatives.extract(alternatives.begin()).value());
    const auto [entry, added] = conjunction.texts.try_emplace(text, positions);
    if (!added && !entry->second.SameAs(positions)) {
        // Other rules may share the old set, so the union goes into a new one. The same text at 1
        // and at 4 ends up with positions {1, 4}.
        std::set<int> both = entry->second;
        both.insert(positions.begin(), positions.end());
        entry->second = CDecisionTablePositions(std::move(both));
    }
    // The mark is never taken back: one assumption is enough, whatever former actions come before
    // or after it.
    if (isAssumption)
        conjunction.hasAssumption = 1;
    alternatives.clear();
    alternatives.insert(std::move(conjunction));
}

bool AreMergeable(const CDecisionTableRule &q, const CDecisionTableRule &p)
{
    // With equal counts, finding each of q's members in p proves the member sets equal, so no
    // check the other way is needed.
    if (q.conditions.size() != p.conditions.size())
        return false;
    int differences = 0;
    for (const auto &[member, alternatives] : q.conditions) {
        const auto found = p.conditions.find(member);
        if (found == p.conditions.end())
            return false;
        // One difference can be joined exactly: (x and y1) or (x and y2) is x and (y1 or y2). With
        // two, the merged row would also cover mixtures such as x1 with y2 that neither rule
        // states.
        if (!EqualAlternatives(alternatives, found->second) && ++differences > 1)
            return false;
    }
    return true;
}

uint64_t OmitRedundancy(std::vector<CDecisionTableRule> &rules,
                        const std::function<void(std::size_t)> &reached)
{
    CDecisionTableReduction reduction(rules);
    reduction.Run(reached);
    // Must be read after Run, as the count grows during it.
    return reduction.PairsCompared();
}

QString JoinAlternatives(const DecisionTableAlternatives &alternatives, int antecedentOrder)
{
    if (alternatives.empty())
        return QString();
    // A single alternative stays without brackets.
    if (alternatives.size() < 2)
        return alternatives.begin()->Join(antecedentOrder);
    // Pointers spare copying the conjunctions; they stay valid because the set is not changed
    // here.
    std::vector<const CDecisionTableConjunction *> ordered;
    for (const CDecisionTableConjunction &conjunction : alternatives)
        ordered.push_back(&conjunction);
    // Alternatives are ordered by all their positions together: "a" at 5 and "b" at 2 give "(b) ∨
    // (a)". Otherwise the set's text order stands.
    if (antecedentOrder == DecisionTableOrder::Positional)
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto *a, const auto *b) { return a->GetPositions() < b->GetPositions(); });
    QStringList texts;
    for (const CDecisionTableConjunction *conjunction : ordered)
        texts.append(conjunction->Join(antecedentOrder));
    return u'(' + texts.join(kOr) + u')';
}

// Alternatives that share a position add it once, and an empty set of alternatives gives an empty
// result.
std::set<int> GetAlternativesPositions(const DecisionTableAlternatives &alternatives)
{
    std::set<int> all;
    for (const CDecisionTableConjunction &conjunction : alternatives) {
        const std::set<int> positions = conjunction.GetPositions();
        all.insert(positions.begin(), positions.end());
    }
    return all;
}
