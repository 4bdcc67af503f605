#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class CFunctionIndex;
class CZupFunction;

// The limits that keep the index tree, and every walk over it, bounded. Shared
// children multiply the places below them, so a file of a few lines can name
// more placements than the machine can hold; a document whose tree would pass
// a limit is refused at open, and so is an edit that would carry it past one.
namespace TreeLimits {
// Nodes of the index tree, the root's included.
inline constexpr uint64_t Placements = 1'000'000;
// Positions of the longest outline number.
inline constexpr uint64_t Depth = 1'000;
// Positions of all outline numbers together: every placement stores its path
// twice (its node and its function's positions), so this bounds their memory.
inline constexpr uint64_t OutlineLevels = 20'000'000;
} // namespace TreeLimits

enum class TreeLimit { None, Placements, Depth, OutlineLevels };

// The size of the index tree that the children lists give from the root,
// measured without building it. The subtree below a function that lies on no
// cycle is the same at every place, so it is counted once per function in an
// order where children come first; inside a cycle the paths are followed one
// by one, as the tree unrolls them, but every step there is a node of the tree,
// so the count stops as soon as it passes a limit. Every figure saturates one
// above its limit; nothing recurses, so any depth of document is measured.
class CTreeExtent
{
  public:
    CTreeExtent(const CFunctionIndex &index, const CZupFunction *root);

    // The first limit found passed, or None.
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

    void FindComponents(size_t root);
    void MeasureComponent(size_t first, size_t end);
    void MeasureEntry(size_t entry);
    // Adds a child's subtree standing at the depth below the parent; false once past a limit.
    bool AddChild(Extent &extent, const Extent &child, uint64_t depth);
    bool Passed(const Extent &extent);

    const CFunctionIndex &m_index;
    // Each reached function's children by number: m_children from
    // m_firstChild up to m_endChild.
    std::vector<size_t> m_children;
    std::vector<size_t> m_firstChild;
    std::vector<size_t> m_endChild;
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

// The refusal of a tree that would pass the limit, naming it; empty for None.
QString TreeLimitMessage(TreeLimit limit);
