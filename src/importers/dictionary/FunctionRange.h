#pragma once

#include <vector>

class CFunctionHolder;
class CZupFunction;

// The unit functions a dictionary or signal command works on.
enum class FunctionRange { Current, CurrentAndDescendants, All };

// The unit functions of the range in walk order: a unit function before its
// children, the children in the order of its children list. A child from which
// its parent can be reached through Fn lines is not entered, and a unit
// function called from several places is taken once, at its first place.
std::vector<CZupFunction *> CollectRangeFunctions(CZupFunction &current, CZupFunction *root,
                                                  FunctionRange range,
                                                  const CFunctionHolder *holder = nullptr);
