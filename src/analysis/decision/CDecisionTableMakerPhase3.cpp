/*
 * Turns rules grouped by concluded member and state into tables of text cells, one table per
 * member. MakeTables orders the members and, for each, BuildMemberTable first collects the
 * condition columns from all its rules, then writes a header row and one row per rule. Header and
 * rule rows are built separately but must place their cells in the same order, since nothing else
 * ties a cell to its column. The layout given at construction decides ordering, traceability
 * cells, the side of the conclusion and which conditions get a column.
 */
#include "analysis/decision/CDecisionTableMakerPhase3.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CZupFunction.h"
#include "model/TextUtilities.h"

#include <algorithm>
#include <unordered_set>

namespace {

const QString kConclusionMark = QStringLiteral("\u25CF");
const QString kNoCondition = QStringLiteral("-");

// Keys in their map's code-unit order, stably sorted by their position sets when the
// order is positional (equal sets keep code-unit order; an empty set comes first).
QStringList OrderKeys(const std::map<QString, std::set<int>> &positions, int order)
{
    // Copied into a vector because a map cannot be reordered by its values.
    std::vector<std::pair<QString, std::set<int>>> entries(positions.begin(), positions.end());
    // Position sets compare element by element from the smallest: {2, 9} comes before {3}, and {2}
    // before {2, 9}.
    if (order == DecisionTableOrder::Positional)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto &a, const auto &b) { return a.second < b.second; });
    QStringList keys;
    for (const auto &entry : entries)
        keys.append(entry.first);
    return keys;
}

std::set<int> RulePositions(const std::vector<CDecisionTableRule> &rules)
{
    std::set<int> all;
    for (const CDecisionTableRule &rule : rules)
        all.insert(rule.positions.begin(), rule.positions.end());
    return all;
}

// Keeps empty texts visible, so that line n of the label, name and unique label cells belongs to
// the same function.
QString OrDash(const QString &text)
{
    return text.isEmpty() ? kNoCondition : text;
}

// The four traceability cells of a rule: labels, names, unique labels (one line per unit
// function, in label order) and the requirement ids of them all.
QStringList TraceabilityCells(const std::set<const CZupFunction *> &functions)
{
    // The incoming set is ordered by address, which can differ from run to run, so the functions
    // are sorted by label.
    std::vector<const CZupFunction *> ordered(functions.begin(), functions.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const CZupFunction *a, const CZupFunction *b) {
        return a->GetLabel() < b->GetLabel();
    });
    QStringList labels, names, uniqueLabels;
    // Being a set, it lists a requirement shared by several functions once; its lines therefore do
    // not match the function lines of the other three cells.
    std::set<QString> requirements;
    for (const CZupFunction *function : ordered) {
        labels.append(OrDash(function->GetLabel()));
        names.append(OrDash(function->Name));
        uniqueLabels.append(OrDash(function->UniqueLabel));
        requirements.insert(function->EffectiveRequirements.begin(), function->EffectiveRequirements.end());
    }
    return {labels.join(u'\n'), names.join(u'\n'), uniqueLabels.join(u'\n'), JoinStringSet(requirements)};
}

} // namespace

// The callback may be empty. Otherwise it is called twice for each rule of a table, once while the
// columns are collected and once when the row is written, so a progress total has to allow for
// both.
CDecisionTableMakerPhase3::CDecisionTableMakerPhase3(const stDecisionTableLayout &layout,
                                                     std::function<void()> ruleVisited)
    : m_layout(layout), m_ruleVisited(std::move(ruleVisited))
{
}

// A member is placed by the positions of all its rules, whatever state they conclude.
QStringList CDecisionTableMakerPhase3::OrderMembers(const DecisionTableGrouping &grouping) const
{
    std::map<QString, std::set<int>> memberPositions;
    for (const auto &[member, states] : grouping) {
        std::set<int> &positions = memberPositions[member];
        for (const auto &[state, rules] : states) {
            for (const CDecisionTableRule &rule : rules)
                positions.insert(rule.positions.begin(), rule.positions.end());
        }
    }
    return OrderKeys(memberPositions, m_layout.consequentOrder);
}

// Uses up the grouping: the member keys remain, but their rules are gone afterwards, so it cannot
// serve for a second run.
void CDecisionTableMakerPhase3::MakeTables(DecisionTableGrouping &grouping,
                                           const std::function<void(DecisionTableCells &&)> &tableMade) const
{
    for (const QString &member : OrderMembers(grouping)) {
        StateRules &states = grouping.at(member);
        DecisionTableCells table = BuildMemberTable(member, states);
        // Swapping with an empty temporary frees the member's rules before the table is handed on,
        // so rules already turned into cells do not occupy memory while later tables are made. The
        // table must be complete by this point.
        StateRules().swap(states);
        tableMade(std::move(table));
    }
}

DecisionTableCells CDecisionTableMakerPhase3::BuildMemberTable(const QString &member,
                                                               const StateRules &states) const
{
    // The columns are fixed before any row is written, as each row needs a cell for every
    // condition used by any rule of the member.
    const QStringList columns = CollectConditionMembers(states);
    DecisionTableCells table{BuildHeaderRow(member, columns)};
    std::map<QString, std::set<int>> statePositions;
    for (const auto &[state, rules] : states)
        statePositions[state] = RulePositions(rules);
    for (const QString &state : OrderKeys(statePositions, m_layout.consequentOrder)) {
        // Within one state the rules keep the order in which they were grouped.
        for (const CDecisionTableRule &rule : states.at(state)) {
            table.append(BuildRuleRow(state, rule, columns));
            if (m_ruleVisited)
                m_ruleVisited();
        }
    }
    return table;
}

// With traceability and two condition columns a row has seven cells: four for traceability, two
// conditions and the conclusion, which stands before or after the conditions.
QStringList CDecisionTableMakerPhase3::BuildHeaderRow(const QString &member, const QStringList &columns) const
{
    QStringList row;
    if (m_layout.traceability) {
        const CMessageCatalog &catalog = GetMessageCatalog();
        row << catalog.OutlineNumber() << catalog.FunctionName() << catalog.UniqueLabel()
            << catalog.RequirementPlural();
    }
    const QString conclusion = kConclusionMark + member;
    if (!m_layout.conclusionsLast)
        row.append(conclusion);
    row.append(columns);
    if (m_layout.conclusionsLast)
        row.append(conclusion);
    return row;
}

QStringList CDecisionTableMakerPhase3::BuildRuleRow(const QString &state, const CDecisionTableRule &rule,
                                                    const QStringList &columns) const
{
    QStringList row;
    if (m_layout.traceability)
        row.append(TraceabilityCells(rule.functions));
    if (!m_layout.conclusionsLast)
        row.append(state);
    for (const QString &member : columns) {
        // A rule that says nothing about a column's member gets a dash, which keeps the later
        // cells under their headings. The ifOnly setting is not consulted here: once a column
        // exists, a rule's former actions on that member are shown too.
        const auto found = rule.conditions.find(member);
        row.append(found == rule.conditions.end()
                       ? kNoCondition
                       : JoinAlternatives(found->second, m_layout.antecedentOrder));
    }
    if (m_layout.conclusionsLast)
        row.append(state);
    return row;
}

QStringList CDecisionTableMakerPhase3::CollectConditionMembers(const StateRules &states) const
{
    std::map<QString, std::set<int>> members;
    // Rules share the positions of their common antecedents: each shared set is added once.
    // A set belongs to one member's antecedent; only the empty one is shared among members,
    // and it adds nothing.
    std::unordered_set<const std::set<int> *> added;
    for (const auto &[state, rules] : states) {
        for (const CDecisionTableRule &rule : rules) {
            if (m_ruleVisited)
                m_ruleVisited();
            for (const auto &[member, alternatives] : rule.conditions) {
                // A single alternative with an assumption is enough to count the member as tested
                // in this rule. With ifOnly, a member that no rule tests gets no column.
                const bool tested =
                    std::any_of(alternatives.begin(), alternatives.end(),
                                [](const auto &conjunction) { return conjunction.hasAssumption; });
                if (m_layout.ifOnly && !tested)
                    continue;
                // Creates the column even when no position is added below, because the key alone
                // makes the column.
                std::set<int> &column = members[member];
                for (const CDecisionTableConjunction &conjunction : alternatives) {
                    for (const auto &entry : conjunction.texts) {
                        // Sets are recognised by address, which holds because the rules are not
                        // changed during this walk.
                        if (added.insert(&entry.second.Get()).second)
                            column.insert(entry.second.begin(), entry.second.end());
                    }
                }
            }
        }
    }
    return OrderKeys(members, m_layout.antecedentOrder);
}

// The first row sets the width: two rows of three cells become three rows of two. A shorter row
// gives empty cells where it ends, and cells beyond the first row's width are left out.
DecisionTableCells TransposeTable(const DecisionTableCells &table)
{
    DecisionTableCells turned;
    if (table.isEmpty())
        return turned;
    for (qsizetype column = 0; column < table.first().size(); ++column) {
        QStringList row;
        for (const QStringList &source : table)
            row.append(source.value(column));
        turned.append(row);
    }
    return turned;
}
