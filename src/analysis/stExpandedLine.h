#pragma once

#include <cstdint>
#include <vector>

class CZupFunction;
struct stLogicLine;

// One entry of the line list an inspection parses: the line itself (never a
// copy), the unit function that owns it and its index there. A row is a
// position in the list, a line index a position within the owning function.
struct stExpandedLine
{
    const stLogicLine *line = nullptr;
    const CZupFunction *function = nullptr;
    uint32_t index = 0;
};

using ExpandedLines = std::vector<stExpandedLine>;
