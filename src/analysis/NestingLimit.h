#pragma once

#include "model/stLogicLine.h"

#include <algorithm>

// The readers that walk logic block by block (the inspection's parser and its path walks,
// the decision tables, the test specification, the state-transition table) keep one step
// per nesting level. They refuse logic nested deeper than this before they start, with a
// message: far beyond any written specification, and well within a worker's stack.
inline constexpr int MaxLogicNesting = 500;

// How deep the blocks of the lines nest, 0 for none; kindOf gives a line's kind.
template <typename Lines, typename KindOf> int LogicNestingDepth(const Lines &lines, KindOf kindOf)
{
    int depth = 0;
    int deepest = 0;
    for (const auto &line : lines) {
        const int kind = kindOf(line);
        if (OpensBlockKind(kind))
            deepest = std::max(deepest, ++depth);
        else if (ClosesBlockKind(kind))
            depth = std::max(depth - 1, 0);
    }
    return deepest;
}
