#pragma once

#include "model/TreeLimits.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CFunctionIndex;
class CZupFunction;

// The size of the index tree that the children lists give from the root,
// measured without building it. The subtree below a function that lies on no
// cycle is the same at every place, so it is counted once per function in an
// order where children come first; inside a cycle the paths are followed one
// by one, as the tree unrolls them, but every step there is a node of the tree,
// so the count stops as soon as it passes a limit. Every figure saturates one
// above its limit; nothing recurses, so any depth of document is measured.
// One object can measure again and again: its working arrays keep their
// memory, so a refresh does not fetch fresh pages from the system each time.
class CTreeExtent
{
  public:
    // Children lists by function number, for a tree whose records are not
    // built yet: the children of function n are children[firstChild[n]] up to
    // children[firstChild[n + 1]], each a number below firstChild.size() - 1.
    struct ChildLists
    {
        std::vector<size_t> firstChild;
        std::vector<size_t> children;
    };

    // Measures the tree from the root; returns the first limit found passed, or None.
    TreeLimit Measure(const CFunctionIndex &index, const CZupFunction *root);
    // The same measure over plain lists, read only during the call; a root
    // past the last number is no tree.
    TreeLimit Measure(const ChildLists &lists, size_t root);

    TreeLimit ExceededLimit() const { return m_exceeded; }
    uint64_t Placements() const { return m_total.placements; }
    uint64_t Depth() const { return m_total.depth; }
    uint64_t OutlineLevels() const { return m_total.levels; }

  private:
    // A function's subtree where it is entered from outside its cycle, with
    // depths counted from the function itself.
    struct Extent
    {
        uint64_t placements = 0;
        uint64_t depth = 0;
        uint64_t levels = 0;
    };

    struct Frame
    {
        size_t function;
        size_t next; // place of the next child in m_children
        uint64_t depth;
    };

    void LookUpChildren(const CFunctionIndex &index);
    TreeLimit MeasureFrom(size_t root);
    size_t Count() const { return m_lists->firstChild.empty() ? 0 : m_lists->firstChild.size() - 1; }
    size_t FirstChild(size_t function) const { return m_lists->firstChild[function]; }
    size_t EndChild(size_t function) const { return m_lists->firstChild[function + 1]; }
    void FindComponents(size_t root);
    void MeasureComponent(size_t first, size_t end);
    void MeasureEntry(size_t entry);
    // Adds a child's subtree standing at the depth below the parent; false once past a limit.
    bool AddChild(Extent &extent, const Extent &child, uint64_t depth);
    bool Passed(const Extent &extent);

    std::vector<size_t> m_order;
    std::vector<size_t> m_low;
    std::vector<uint8_t> m_onStack;
    std::vector<size_t> m_open;
    // The lists being measured, during the measure only.
    const ChildLists *m_lists = nullptr;
    ChildLists m_lookedUp;
    std::vector<size_t> m_component;
    // Functions grouped by component, in the order in which the search closed
    // the components: every component after the ones its members lead to.
    std::vector<size_t> m_members;
    std::vector<size_t> m_componentEnds;
    std::vector<uint8_t> m_measured;
    std::vector<uint8_t> m_onPath;
    std::vector<Extent> m_extents;
    std::vector<Frame> m_frames;
    // Steps of the walks inside cycles; each stands for a node of the tree,
    // and no node for more than two.
    uint64_t m_cycleSteps = 0;
    Extent m_total;
    TreeLimit m_exceeded = TreeLimit::None;
};
