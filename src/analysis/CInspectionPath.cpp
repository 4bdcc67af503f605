/*
 * Implements the linked list that holds a path's steps and the chains that tell which constructs
 * enclose a row. Both link from the newest or innermost element back to the first, so paths and
 * rows can share their common beginning. Sizes and the shortcut to the nearest strong step are
 * fixed when a link is made, which lets later walks skip or align links without counting them.
 */
#include "analysis/CInspectionPath.h"

#include <algorithm>

CInspectionPathSteps::stNode::stNode(CInspectionPathStep s, std::shared_ptr<const stNode> p)
    : step(std::move(s)), parent(std::move(p))
{
    size = parent ? parent->size + 1 : 1;
    // The raw pointer stays valid because it names this node or an ancestor that the parent link
    // keeps alive. For strong A, weak B, strong C, the values are A, A and C.
    lastStrong = step.strong ? this : (parent ? parent->lastStrong : nullptr);
}

CInspectionPathSteps::stNode::~stNode()
{
    // Released link by link: a long path must not unwind one destructor per step on the stack.
    std::shared_ptr<const stNode> next = std::move(parent);
    // A use count above 1 means another path still holds the node, so the release stops there.
    while (next && next.use_count() == 1) {
        // The parent is taken out first, so the node destroyed by the next assignment has no chain
        // left to release.
        std::shared_ptr<const stNode> after = std::move(const_cast<stNode &>(*next).parent);
        next = std::move(after);
    }
}

CInspectionPathSteps::CInspectionPathSteps(const PathStepVector &steps)
{
    Append(steps);
}

void CInspectionPathSteps::Append(CInspectionPathStep step)
{
    // The old tail becomes the new node's parent; copies of this list keep their own tail and
    // don't see the new step.
    m_tail = std::make_shared<const stNode>(std::move(step), std::move(m_tail));
}

void CInspectionPathSteps::Append(const PathStepVector &steps)
{
    for (const CInspectionPathStep &step : steps)
        Append(step);
}

PathStepVector CInspectionPathSteps::ToVector() const
{
    PathStepVector steps;
    steps.reserve(Size());
    for (const stNode *node = m_tail.get(); node; node = node->parent.get())
        steps.push_back(node->step);
    std::reverse(steps.begin(), steps.end());
    return steps;
}

PathStepVector CInspectionPathSteps::StrongSteps() const
{
    PathStepVector steps;
    // The walk continues from the parent's shortcut, since a strong node's own shortcut is itself
    // and would loop forever. For strong A, weak B, strong C, weak D it visits C, then A.
    for (const stNode *node = m_tail ? m_tail->lastStrong : nullptr; node;
         node = node->parent ? node->parent->lastStrong : nullptr)
        steps.push_back(node->step);
    std::reverse(steps.begin(), steps.end());
    return steps;
}

EnclosingSet EnclosingWith(const EnclosingSet &set, const void *construct)
{
    auto chain = std::make_shared<stEnclosingChain>();
    chain->construct = construct;
    chain->outer = set;
    chain->size = set ? set->size + 1 : 1;
    return chain;
}

uint32_t CommonEnclosingCount(const EnclosingSet &a, const EnclosingSet &b)
{
    // Both chains are first cut to equal length, then walked outwards together. For 1-2-3-4 and
    // 1-2-5, construct 4 is dropped, 3 and 5 differ, and 2 matches at size 2, the result.
    const stEnclosingChain *x = a.get();
    const stEnclosingChain *y = b.get();
    while (x && y && x->size > y->size)
        x = x->outer.get();
    while (x && y && y->size > x->size)
        y = y->outer.get();
    // The same construct can stand in two chain links (a for row and its body), so compare constructs.
    while (x && y && x->construct != y->construct) {
        x = x->outer.get();
        y = y->outer.get();
    }
    return x ? x->size : 0;
}

CInspectionPathConclusionEmptySequence::CInspectionPathConclusionEmptySequence(uint32_t firstRow)
    : CInspectionPathConclusion(Kind::EmptySequence, [firstRow] {
          // The base class takes a finished record, so it is built inside the initialiser. Its
          // function stays null, which users of the place must expect.
          auto place = std::make_shared<stPathStepSource>();
          place->row = firstRow;
          place->lineIndex = 0xFFFFFFFFu;
          return place;
      }())
{
}
