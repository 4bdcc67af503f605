#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

class CZupFunction;

// Whether the Fn line that places an index node is provisional, found from the node's parent
// and its position among the parent's children (the n-th child is placed by the n-th Fn line).
// Each unit function's lines are read once, so that a drawing or printing that asks about
// every child of a large parent stays linear. Valid while the Fn lines do not change.
class CPlacementFlags
{
  public:
    bool IsProvisional(const CZupFunction &parent, size_t position);

  private:
    std::unordered_map<const CZupFunction *, std::vector<bool>> m_flags;
};
