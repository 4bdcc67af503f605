#include "output/CallTreeEntries.h"

#include "model/CReachabilityMemo.h"
#include "model/CZupFunction.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// The children whose entries follow the function's own: the child that reaches the
// function again is left out with everything below it. No entry reaches one above it.
template <typename Visit>
void ForEachCallTreeChild(const CFunctionHolder &holder, CZupFunction *function, Visit visit)
{
    for (CZupFunction *child : function->Children) {
        if (child && !IsFunctionReachable(child, function, &holder))
            visit(child);
    }
}

bool CollectCallTreeEntries(const CFunctionHolder &holder, CZupFunction *function,
                            std::vector<CZupFunction *> &out, size_t limit, const CallTreeGoOn &goOn)
{
    if (out.size() >= limit || (goOn && !goOn()))
        return false;
    out.push_back(function);
    bool whole = true;
    ForEachCallTreeChild(holder, function, [&](CZupFunction *child) {
        whole = whole && CollectCallTreeEntries(holder, child, out, limit, goOn);
    });
    return whole;
}

// False once goOn stopped the walk.
bool CollectCallTreeOnce(const CFunctionHolder &holder, CZupFunction *function,
                         std::unordered_set<const CZupFunction *> &seen, std::vector<CZupFunction *> &out,
                         const CallTreeGoOn &goOn)
{
    // A function met again was walked whole before: it lies above none of the current walk.
    if (!seen.insert(function).second)
        return true;
    if (goOn && !goOn())
        return false;
    out.push_back(function);
    bool going = true;
    ForEachCallTreeChild(holder, function, [&](CZupFunction *child) {
        going = going && CollectCallTreeOnce(holder, child, seen, out, goOn);
    });
    return going;
}

uint64_t CountCallTreeEntriesOf(const CFunctionHolder &holder, CZupFunction *function, uint64_t cap,
                                std::unordered_map<const CZupFunction *, uint64_t> &counts)
{
    if (const auto found = counts.find(function); found != counts.end())
        return found->second;
    uint64_t count = 1;
    ForEachCallTreeChild(holder, function, [&](CZupFunction *child) {
        const uint64_t below = CountCallTreeEntriesOf(holder, child, cap, counts);
        count = below >= cap - count ? cap : count + below;
    });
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
    return CollectCallTreeEntries(holder, function, out, limit, goOn);
}

std::vector<CZupFunction *> CollectCallTreeFunctions(const CFunctionHolder &holder, CZupFunction *function,
                                                     const CallTreeGoOn &goOn)
{
    std::vector<CZupFunction *> functions;
    if (!function)
        return functions;
    const CReachabilityMemo memo;
    std::unordered_set<const CZupFunction *> seen;
    CollectCallTreeOnce(holder, function, seen, functions, goOn);
    return functions;
}

uint64_t CountCallTreeEntries(const CFunctionHolder &holder, CZupFunction *function, uint64_t cap)
{
    if (!function || cap == 0)
        return 0;
    const CReachabilityMemo memo;
    std::unordered_map<const CZupFunction *, uint64_t> counts;
    return std::min(cap, CountCallTreeEntriesOf(holder, function, cap, counts));
}
