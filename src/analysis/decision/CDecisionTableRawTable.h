#pragma once

#include "analysis/decision/CDecisionTableMakerAntecedent.h"
#include "analysis/decision/TableMakerSteps.h"
#include "model/stQuantifier.h"

#include <QList>
#include <QString>

#include <memory>
#include <set>
#include <vector>

class CFunctionHolder;
class CZupFunction;
struct stLogicLine;

struct CDecisionTableConsequent
{
    QString member;
    stLiteral literal;
    std::set<int> positions;
};

struct CDecisionTableRawRule
{
    AntecedentSet antecedents;
    CDecisionTableConsequent consequent;
    const CZupFunction *function = nullptr;
};

// The first stage of the decision-table maker: one walk over the logic lines in line
// order, making one rule per action line with the conditions and former actions that
// hold there. Every condition and action met gets the next position number. The walk
// expects the block structure checked (BlockStructure.h); it counts the lines it visits,
// reports them to the progress and throws CTableMakerError TooLarge past the expansion cap
// (Cancelled when the progress says stop).
class CDecisionTableRawTable
{
  public:
    CDecisionTableRawTable(const CFunctionHolder &holder, const QList<stQuantifier> &quantifiers,
                           bool expandFn, TableMakerProgress progress = {});
    CDecisionTableRawTable(const CDecisionTableRawTable &) = delete;
    CDecisionTableRawTable &operator=(const CDecisionTableRawTable &) = delete;

    // Walks from the line at index until the end of the lines or a middle or closing line
    // of a block, where index is left.
    void CollectRules(const CZupFunction &function, qsizetype &index, AntecedentSet &antecedents);

    const std::vector<CDecisionTableRawRule> &Rules() const { return m_rules; }
    // The rules, handed over; the antecedents they point to stay with the table.
    std::vector<CDecisionTableRawRule> TakeRules() { return std::move(m_rules); }

  private:
    void CollectAction(const CZupFunction &function, qsizetype index, AntecedentSet &antecedents,
                       int memberPart, int statePart);
    void CollectIf(const CZupFunction &function, qsizetype &index, const AntecedentSet &antecedents);
    void CollectLoopCondition(const CZupFunction &function, qsizetype &index,
                              const AntecedentSet &antecedents, int memberPart, int statePart);
    void CollectSwitch(const CZupFunction &function, qsizetype &index, const AntecedentSet &antecedents);
    void CollectCallee(const stLogicLine &line, AntecedentSet &antecedents);
    // A new assumption of the member and state text at the next position.
    CDecisionTableMakerAntecedent *NewAssumption(const QString &member, const QString &state);
    // The negation of an assumption, sharing its positions.
    CDecisionTableMakerAntecedent *NegatedCopy(const CDecisionTableMakerAntecedent &assumption);
    template <class T> T *Register(std::unique_ptr<T> antecedent);

    const CFunctionHolder &m_holder;
    const QList<stQuantifier> &m_quantifiers;
    std::vector<CDecisionTableRawRule> m_rules;
    std::vector<std::unique_ptr<CDecisionTableMakerAntecedent>> m_registry;
    int m_nextPosition = 0;
    bool m_expandFn = false;
    std::size_t m_walkedLines = 0;
    TableMakerProgress m_progress;
};

// Changes the assumption into its negation: the member's quantifier becomes the dual one
// and the polarity turns; the mark count, state text and positions stay.
void NegateAntecedent(CDecisionTableMakerAntecedent &assumption, const QList<stQuantifier> &quantifiers);
