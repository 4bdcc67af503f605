/*
 * Walks the tree of unit functions depth first from the current one or the root and lists each
 * function it enters once.
 */
#include "importers/dictionary/FunctionRange.h"

#include "model/CZupFunction.h"

#include <unordered_set>

std::vector<CZupFunction *> CollectRangeFunctions(CZupFunction &current, CZupFunction *root,
                                                  FunctionRange range, const CFunctionHolder *holder)
{
    if (range == FunctionRange::Current)
        return {&current};
    // Without a root, the whole range starts at the current unit function.
    CZupFunction *start = range == FunctionRange::All && root ? root : &current;
    std::vector<CZupFunction *> functions;
    std::unordered_set<const CZupFunction *> taken;
    // An explicit stack: a deep tree must not exhaust the call stack.
    std::vector<CZupFunction *> pending{start};
    while (!pending.empty()) {
        CZupFunction *function = pending.back();
        pending.pop_back();
        // Several parents can push the same child before it is popped, so the test made when
        // pushing is not enough.
        if (!taken.insert(function).second)
            continue;
        functions.push_back(function);
        // Pushed last to first, children A and B are popped A first, and all below A is listed
        // before B.
        for (auto child = function->Children.crbegin(); child != function->Children.crend(); ++child) {
            if (*child && !taken.contains(*child) && !IsFunctionReachable(*child, function, holder))
                pending.push_back(*child);
        }
    }
    return functions;
}
