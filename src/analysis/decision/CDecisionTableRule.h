#pragma once

#include "analysis/decision/CDecisionTablePositions.h"
#include "analysis/decision/CDecisionTableRawTable.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

// The orders of tables, rows, columns and literals.
namespace DecisionTableOrder {
inline constexpr int Positional = 0;
inline constexpr int Lexicological = 1;
} // namespace DecisionTableOrder

// The literals of one member that hold together in a rule, each text with its positions.
struct CDecisionTableConjunction
{
    std::map<QString, CDecisionTablePositions> texts;
    int hasAssumption = 0;

    // The texts joined by " ∧ ", by their positions or in code-unit order.
    QString Join(int antecedentOrder) const;
    std::set<int> GetPositions() const;
};

// By the list of texts alone: positions and hasAssumption do not tell conjunctions apart.
struct ConjunctionLess
{
    bool operator()(const CDecisionTableConjunction &a, const CDecisionTableConjunction &b) const;
};

// Any one of the conjunctions holds.
using DecisionTableAlternatives = std::set<CDecisionTableConjunction, ConjunctionLess>;

// The positions and the text of each antecedent, once for all the rules that hold it.
struct stDecisionTableSharedAntecedent
{
    CDecisionTablePositions positions;
    QString text;
};
using DecisionTableSharedPositions =
    std::unordered_map<const CDecisionTableMakerAntecedent *, stDecisionTableSharedAntecedent>;

// One row of a table before it is laid out: the conditions by member, the unit functions
// whose lines made it and the positions of its consequent.
class CDecisionTableRule
{
  public:
    // With ifOnly, former actions keep their texts but bring no positions. The rules made
    // with one shared map share the positions of the antecedents they have in common.
    CDecisionTableRule(const CDecisionTableRawRule &raw, bool ifOnly,
                       DecisionTableSharedPositions *shared = nullptr);

    // Takes the other rule's alternatives of every member where they differ, and its
    // functions and positions.
    void Merge(const CDecisionTableRule &other);

    std::map<QString, DecisionTableAlternatives> conditions;
    std::set<const CZupFunction *> functions;
    std::set<int> positions;
};

// Consequent member -> consequent state text -> rules in walk order.
using DecisionTableGrouping = std::map<QString, std::map<QString, std::vector<CDecisionTableRule>>>;

// reached tells how many raw rules have been filed. Each raw rule's antecedents are let go
// once it is filed, so that the raw rules and the grouping are not held in full together.
DecisionTableGrouping GroupRawRules(std::vector<CDecisionTableRawRule> rules, bool ifOnly,
                                    const std::function<void(std::size_t reached)> &reached = {});
void AddToMemberConjunction(DecisionTableAlternatives &alternatives, const QString &text,
                            const CDecisionTablePositions &positions, bool isAssumption);
// Two rules may merge when they test the same members and their alternatives differ in
// at most one of them; two unconditional rules always may.
bool AreMergeable(const CDecisionTableRule &q, const CDecisionTableRule &p);
// Merges, again and again, the first pair of rules in their order that may merge, the
// later into the earlier. reached tells how many rules the reduction has passed. Returns
// the pairs of rules whose conditions it compared.
uint64_t OmitRedundancy(std::vector<CDecisionTableRule> &rules,
                        const std::function<void(std::size_t reached)> &reached = {});
// The cell text of a member: one conjunction alone, or "(a) ∨ (b)".
QString JoinAlternatives(const DecisionTableAlternatives &alternatives, int antecedentOrder);
std::set<int> GetAlternativesPositions(const DecisionTableAlternatives &alternatives);
