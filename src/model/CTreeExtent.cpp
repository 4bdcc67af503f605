#include "model/CTreeExtent.h"

#include "model/CFunctionIndex.h"

#include <algorithm>
#include <utility>

namespace {
constexpr size_t kNone = CFunctionIndex::kNone;

// Every figure stops one above its limit, so sums and products of saturated
// figures stay far from overflow.
constexpr uint64_t kPlacementCap = TreeLimits::Placements + 1;
constexpr uint64_t kDepthCap = TreeLimits::Depth + 1;
constexpr uint64_t kLevelCap = TreeLimits::OutlineLevels + 1;
// No node of the tree stands for more than two steps of the walks, so more
// steps than this mean more placements than the limit.
constexpr uint64_t kStepCap = 2 * kPlacementCap;

uint64_t Saturated(uint64_t value, uint64_t cap)
{
    return std::min(value, cap);
}
} // namespace

TreeLimit CTreeExtent::Measure(const CFunctionIndex &index, const CZupFunction *root)
{
    const size_t rootNumber = root ? index.NumberOf(root) : kNone;
    if (rootNumber != kNone)
        LookUpChildren(index);
    return Measure(m_lookedUp, rootNumber);
}

TreeLimit CTreeExtent::Measure(const ChildLists &lists, size_t root)
{
    m_lists = &lists;
    const TreeLimit exceeded = MeasureFrom(root < Count() ? root : kNone);
    m_lists = nullptr;
    return exceeded;
}

// The children are looked up once here; every later pass reads their numbers.
void CTreeExtent::LookUpChildren(const CFunctionIndex &index)
{
    m_lookedUp.firstChild.clear();
    m_lookedUp.children.clear();
    for (const CZupFunction *function : index.InIdOrder()) {
        m_lookedUp.firstChild.push_back(m_lookedUp.children.size());
        for (const CZupFunction *child : std::as_const(function->Children)) {
            const size_t number = index.NumberOf(child);
            if (number != kNone)
                m_lookedUp.children.push_back(number);
        }
    }
    m_lookedUp.firstChild.push_back(m_lookedUp.children.size());
}

TreeLimit CTreeExtent::MeasureFrom(size_t root)
{
    m_total = Extent();
    m_exceeded = TreeLimit::None;
    m_cycleSteps = 0;
    if (root == kNone)
        return m_exceeded;
    const size_t count = Count();
    m_extents.assign(count, Extent());
    m_onPath.assign(count, 0);
    m_measured.assign(count, 0);
    FindComponents(root);
    size_t first = 0;
    for (size_t end : m_componentEnds) {
        MeasureComponent(first, end);
        if (m_exceeded != TreeLimit::None)
            return m_exceeded;
        first = end;
    }
    if (!m_measured[root])
        MeasureEntry(root);
    if (m_exceeded == TreeLimit::None)
        m_total = m_extents[root];
    return m_exceeded;
}

// Tarjan's search for strongly connected components over the children lists,
// with an explicit stack.
void CTreeExtent::FindComponents(size_t root)
{
    const size_t count = Count();
    m_component.assign(count, kNone);
    m_order.assign(count, kNone);
    m_low.assign(count, 0);
    m_onStack.assign(count, 0);
    // Every function reached is a member, most often of a component of its
    // own, and a chain puts every one on the stacks: reserved at once, these
    // grow no copies on a long document.
    m_open.clear();
    m_open.reserve(count);
    m_members.clear();
    m_members.reserve(count);
    m_componentEnds.clear();
    m_componentEnds.reserve(count);
    m_frames.clear();
    m_frames.reserve(count);
    size_t visited = 0;
    const auto enter = [&](size_t function) {
        m_order[function] = m_low[function] = visited++;
        m_open.push_back(function);
        m_onStack[function] = 1;
        m_frames.push_back({function, FirstChild(function), 0});
    };
    enter(root);
    while (!m_frames.empty()) {
        Frame &frame = m_frames.back();
        const size_t function = frame.function;
        if (frame.next < EndChild(function)) {
            const size_t child = m_lists->children[frame.next++];
            if (m_order[child] == kNone)
                enter(child);
            else if (m_onStack[child])
                m_low[function] = std::min(m_low[function], m_order[child]);
            continue;
        }
        m_frames.pop_back();
        if (!m_frames.empty())
            m_low[m_frames.back().function] = std::min(m_low[m_frames.back().function], m_low[function]);
        if (m_low[function] != m_order[function])
            continue;
        const size_t component = m_componentEnds.size();
        size_t member = kNone;
        do {
            member = m_open.back();
            m_open.pop_back();
            m_onStack[member] = 0;
            m_component[member] = component;
            m_members.push_back(member);
        } while (member != function);
        m_componentEnds.push_back(m_members.size());
    }
}

// Components come after every component their members lead to. Before a
// component is done, the subtrees it enters elsewhere are measured; a lone
// function is measured at once, while a cycle is measured only from the
// members that something outside it enters, when that caller comes to it.
void CTreeExtent::MeasureComponent(size_t first, size_t end)
{
    for (size_t i = first; i < end; ++i) {
        const size_t member = m_members[i];
        for (size_t next = FirstChild(member); next < EndChild(member); ++next) {
            const size_t child = m_lists->children[next];
            if (m_component[child] != m_component[member] && !m_measured[child])
                MeasureEntry(child);
            if (m_exceeded != TreeLimit::None)
                return;
        }
    }
    if (end - first == 1)
        MeasureEntry(m_members[first]);
}

// Follows every path inside the entry's component, as the tree unrolls it;
// a subtree that leaves the component is taken as measured, and a member met
// again on the path is a node without children.
void CTreeExtent::MeasureEntry(size_t entry)
{
    static constexpr Extent kOneNode{1, 0, 0};
    const size_t component = m_component[entry];
    Extent extent = kOneNode;
    m_frames.assign(1, {entry, FirstChild(entry), 0});
    m_onPath[entry] = 1;
    while (!m_frames.empty()) {
        Frame &frame = m_frames.back();
        if (frame.next == EndChild(frame.function)) {
            m_onPath[frame.function] = 0;
            m_frames.pop_back();
            continue;
        }
        const size_t child = m_lists->children[frame.next++];
        const uint64_t depth = frame.depth + 1;
        const bool inside = m_component[child] == component;
        if (!AddChild(extent, inside ? kOneNode : m_extents[child], depth))
            return;
        if (++m_cycleSteps > kStepCap) {
            m_exceeded = TreeLimit::Placements;
            return;
        }
        if (inside && !m_onPath[child]) {
            m_onPath[child] = 1;
            m_frames.push_back({child, FirstChild(child), depth});
        }
    }
    m_extents[entry] = extent;
    m_measured[entry] = 1;
}

bool CTreeExtent::AddChild(Extent &extent, const Extent &child, uint64_t depth)
{
    extent.placements = Saturated(extent.placements + child.placements, kPlacementCap);
    extent.depth = Saturated(std::max(extent.depth, depth + child.depth), kDepthCap);
    extent.levels = Saturated(extent.levels + child.levels + depth * child.placements, kLevelCap);
    return !Passed(extent);
}

bool CTreeExtent::Passed(const Extent &extent)
{
    if (m_exceeded != TreeLimit::None)
        return true;
    if (extent.placements >= kPlacementCap)
        m_exceeded = TreeLimit::Placements;
    else if (extent.depth >= kDepthCap)
        m_exceeded = TreeLimit::Depth;
    else if (extent.levels >= kLevelCap)
        m_exceeded = TreeLimit::OutlineLevels;
    return m_exceeded != TreeLimit::None;
}
