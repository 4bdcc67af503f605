#include "output/CallTreeEntries.h"

#include "model/CReachabilityMemo.h"
#include "model/CZupFunction.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

const CZupFunction *CallTreeCalleeOf(const CFunctionHolder &holder, const stLogicLine &line)
{
    return line.ConstNo == LineKind::Fn ? holder.FindById(line.FunctionDescriptor) : nullptr;
}

// The groups of unit functions that call each other round through Fn lines, of every unit
// function the Fn lines reach from the top, found in one walk: a group's number is shared by
// its members alone.
std::unordered_map<const CZupFunction *, size_t> CallTreeGroups(const CFunctionHolder &holder,
                                                                const CZupFunction *top)
{
    struct stNode
    {
        size_t index;
        size_t low;
        bool open;
    };
    struct stFrame
    {
        const CZupFunction *function;
        qsizetype nextLine;
    };
    std::unordered_map<const CZupFunction *, stNode> nodes;
    std::unordered_map<const CZupFunction *, size_t> groups;
    std::vector<const CZupFunction *> open;
    std::vector<stFrame> walk;
    const auto enter = [&](const CZupFunction *function) {
        const size_t index = nodes.size();
        nodes.emplace(function, stNode{index, index, true});
        open.push_back(function);
        walk.push_back({function, 0});
    };
    enter(top);
    while (!walk.empty()) {
        stFrame &frame = walk.back();
        stNode &node = nodes.at(frame.function);
        if (frame.nextLine < frame.function->Lines.size()) {
            const CZupFunction *callee = CallTreeCalleeOf(holder, frame.function->Lines[frame.nextLine++]);
            if (!callee)
                continue;
            if (const auto met = nodes.find(callee); met == nodes.end())
                enter(callee);
            else if (met->second.open)
                node.low = std::min(node.low, met->second.index);
            continue;
        }
        const CZupFunction *finished = frame.function;
        const stNode done = node;
        walk.pop_back();
        if (!walk.empty()) {
            stNode &caller = nodes.at(walk.back().function);
            caller.low = std::min(caller.low, done.low);
        }
        if (done.low != done.index)
            continue;
        // The function heads a complete group: the open functions from it on.
        const CZupFunction *member = nullptr;
        do {
            member = open.back();
            open.pop_back();
            nodes.at(member).open = false;
            groups.emplace(member, done.index);
        } while (member != finished);
    }
    return groups;
}

// The children whose entries follow each unit function's own, worked out once per walk: the
// child that reaches the function again is left out with everything below it, so that no
// entry reaches one above it. A child the function calls through an Fn line reaches it again
// exactly when both lie in one group; a child without such a line is asked of the memo.
struct stCallTreeChildLists
{
    const CFunctionHolder &holder;
    std::unordered_map<const CZupFunction *, size_t> groups;
    // The lists stay where they are while more are added.
    std::unordered_map<const CZupFunction *, std::vector<CZupFunction *>> lists;
};

const std::vector<CZupFunction *> &CallTreeChildrenOf(stCallTreeChildLists &tree, CZupFunction *function)
{
    auto [at, added] = tree.lists.try_emplace(function);
    if (!added)
        return at->second;
    std::unordered_set<const CZupFunction *> called;
    // Read without a copy: the lists are shared with the document's other holders.
    for (const stLogicLine &line : std::as_const(function->Lines)) {
        if (const CZupFunction *callee = CallTreeCalleeOf(tree.holder, line))
            called.insert(callee);
    }
    const auto group = tree.groups.find(function);
    for (CZupFunction *child : std::as_const(function->Children)) {
        if (!child)
            continue;
        const auto childGroup = tree.groups.find(child);
        const bool grouped =
            called.count(child) && group != tree.groups.end() && childGroup != tree.groups.end();
        const bool reachesBack = grouped ? childGroup->second == group->second
                                         : IsFunctionReachable(child, function, &tree.holder);
        if (!reachesBack)
            at->second.push_back(child);
    }
    return at->second;
}

bool CollectCallTreeEntries(stCallTreeChildLists &children, CZupFunction *function,
                            std::vector<CZupFunction *> &out, size_t limit, const CallTreeGoOn &goOn)
{
    if (out.size() >= limit || (goOn && !goOn()))
        return false;
    out.push_back(function);
    for (CZupFunction *child : CallTreeChildrenOf(children, function)) {
        if (!CollectCallTreeEntries(children, child, out, limit, goOn))
            return false;
    }
    return true;
}

// False once goOn stopped the walk.
bool CollectCallTreeOnce(stCallTreeChildLists &children, CZupFunction *function,
                         std::unordered_set<const CZupFunction *> &seen, std::vector<CZupFunction *> &out,
                         const CallTreeGoOn &goOn)
{
    // A function met again was walked whole before: it lies above none of the current walk.
    if (!seen.insert(function).second)
        return true;
    if (goOn && !goOn())
        return false;
    out.push_back(function);
    for (CZupFunction *child : CallTreeChildrenOf(children, function)) {
        if (!CollectCallTreeOnce(children, child, seen, out, goOn))
            return false;
    }
    return true;
}

uint64_t CountCallTreeEntriesOf(stCallTreeChildLists &children, CZupFunction *function, uint64_t cap,
                                std::unordered_map<const CZupFunction *, uint64_t> &counts)
{
    if (const auto found = counts.find(function); found != counts.end())
        return found->second;
    uint64_t count = 1;
    for (CZupFunction *child : CallTreeChildrenOf(children, function)) {
        const uint64_t below = CountCallTreeEntriesOf(children, child, cap, counts);
        count = below >= cap - count ? cap : count + below;
    }
    counts.emplace(function, count);
    return count;
}

} // namespace

bool CollectCallTree(const CFunctionHolder &holder, CZupFunction *function, std::vector<CZupFunction *> &out,
                     size_t limit, const CallTreeGoOn &goOn)
{
    if (!function)
        return true;
    const CReachabilityMemo memo;
    stCallTreeChildLists children{holder, CallTreeGroups(holder, function), {}};
    return CollectCallTreeEntries(children, function, out, limit, goOn);
}

std::vector<CZupFunction *> CollectCallTreeFunctions(const CFunctionHolder &holder, CZupFunction *function,
                                                     const CallTreeGoOn &goOn)
{
    std::vector<CZupFunction *> functions;
    if (!function)
        return functions;
    const CReachabilityMemo memo;
    stCallTreeChildLists children{holder, CallTreeGroups(holder, function), {}};
    std::unordered_set<const CZupFunction *> seen;
    CollectCallTreeOnce(children, function, seen, functions, goOn);
    return functions;
}

uint64_t CountCallTreeEntries(const CFunctionHolder &holder, CZupFunction *function, uint64_t cap)
{
    if (!function || cap == 0)
        return 0;
    const CReachabilityMemo memo;
    stCallTreeChildLists children{holder, CallTreeGroups(holder, function), {}};
    std::unordered_map<const CZupFunction *, uint64_t> counts;
    return std::min(cap, CountCallTreeEntriesOf(children, function, cap, counts));
}
