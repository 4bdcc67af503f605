#pragma once

#include "analysis/decision/TableMakerSteps.h"
#include "analysis/testitems/stTestItem.h"
#include "model/stQuantifier.h"

#include <QList>

#include <memory>
#include <vector>

class CFunctionHolder;
class CZupFunction;
struct stLogicLine;

// Walks the logic from the root once per call path, making one test item per action line
// with the conditions that hold there. The walk expects the block structure checked
// (BlockStructure.h); it counts the lines it visits and throws CTableMakerError TooLarge
// past the expansion cap. Every so many lines it tells the progress how many it visited,
// which throws CTableMakerError Cancelled when the user stopped the run.
class CTestSpecificationWalk
{
  public:
    // The conditions that hold at a point of the walk, the innermost first, each link
    // shared by every point below it: a level adds one link, not a copy of the list.
    struct stConditionLink;
    using ConditionChain = std::shared_ptr<const stConditionLink>;
    struct stConditionLink
    {
        stTestCondition condition;
        ConditionChain outer;
    };

    CTestSpecificationWalk(const CFunctionHolder &holder, const QList<stQuantifier> &quantifiers,
                           TableMakerProgress progress = {});

    // Walks from the line at index until the end of the lines or a middle or closing line
    // of a block, where index is left.
    void CollectTestItems(const CZupFunction &function, qsizetype &index, const ConditionChain &conditions);

    const std::vector<stTestItem> &Items() const { return m_items; }

  private:
    void AddItem(const CZupFunction &function, qsizetype index, const ConditionChain &conditions);
    void CollectIf(const CZupFunction &function, qsizetype &index, const ConditionChain &conditions);
    void CollectLoopBody(const CZupFunction &function, qsizetype &index, const ConditionChain &conditions,
                         int memberPart, int statePart);
    void CollectSwitch(const CZupFunction &function, qsizetype &index, const ConditionChain &conditions);
    stTestCondition Negated(stTestCondition condition) const;

    const CFunctionHolder &m_holder;
    const QList<stQuantifier> &m_quantifiers;
    TableMakerProgress m_progress;
    std::vector<stTestItem> m_items;
    std::size_t m_walkedLines = 0;
};

// The negation: the member's quantifier becomes the dual one and the polarity turns.
void NegateTestCondition(stTestCondition &condition, const QList<stQuantifier> &quantifiers);
