#pragma once

#include "analysis/decision/CDecisionTableRule.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A table: rows of cell texts, all rows of one length; the first row is the header.
using DecisionTableCells = QList<QStringList>;

struct stDecisionTableLayout
{
    int consequentOrder = DecisionTableOrder::Positional;
    int antecedentOrder = DecisionTableOrder::Positional;
    bool conclusionsLast = false;
    bool traceability = false;
    // Members tested only through former actions get no column.
    bool ifOnly = false;
};

// The last stage of the decision-table maker: one table per consequent member, with a
// header row that names the traceability columns, the conclusion column and one column
// per member tested in that member's rules, then one row per rule.
class CDecisionTableMakerPhase3
{
  public:
    // ruleVisited is called for every rule twice: as its table's columns are gathered and
    // after its row is made.
    CDecisionTableMakerPhase3(const stDecisionTableLayout &layout, std::function<void()> ruleVisited = {});

    // Hands the tables over in output order, one at a time, and lets each member's rules go
    // once its table is made, so that only one table is held at any time.
    void MakeTables(DecisionTableGrouping &grouping,
                    const std::function<void(DecisionTableCells &&table)> &tableMade) const;

  private:
    using StateRules = std::map<QString, std::vector<CDecisionTableRule>>;

    DecisionTableCells BuildMemberTable(const QString &member, const StateRules &states) const;
    QStringList BuildHeaderRow(const QString &member, const QStringList &columns) const;
    QStringList BuildRuleRow(const QString &state, const CDecisionTableRule &rule,
                             const QStringList &columns) const;
    // The members that get a column, in the antecedent order.
    QStringList CollectConditionMembers(const StateRules &states) const;

    // The consequent members in the order of their tables.
    QStringList OrderMembers(const DecisionTableGrouping &grouping) const;

    stDecisionTableLayout m_layout;
    std::function<void()> m_ruleVisited;
};

// The table turned by 90 degrees: the header becomes the first column.
DecisionTableCells TransposeTable(const DecisionTableCells &table);
