#include "model/RequirementIdSets.h"

#include "model/CZupFunction.h"

#include <unordered_set>
#include <vector>

void ClearRequirementIdSets(CZupFunction *function)
{
    // Visited functions are remembered: shared callees, and a cycle that a damaged file might hold.
    std::unordered_set<const CZupFunction *> cleared;
    std::vector<CZupFunction *> pending;
    if (function)
        pending.push_back(function);
    while (!pending.empty()) {
        CZupFunction *next = pending.back();
        pending.pop_back();
        if (!cleared.insert(next).second)
            continue;
        next->Requirements.clear();
        next->EffectiveRequirements.clear();
        for (CZupFunction *child : next->Children) {
            if (child)
                pending.push_back(child);
        }
    }
}
