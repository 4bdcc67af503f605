#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CFunctionHolder;
class CZupFunction;

// The entries of a call tree: the unit function and, in call order and depth first, each
// child that does not reach its parent again, with its own entries. A shared callee is an
// entry once per call, so that the entries may be many more than the unit functions.

// A walk asks goOn, when given, at each entry it takes and ends where it answers false, so
// that a long walk can report its progress and stop at a Cancel.
using CallTreeGoOn = std::function<bool()>;

// The entries, at most `limit`; false when there are more or goOn stopped the walk.
bool CollectCallTree(const CFunctionHolder &holder, CZupFunction *function, std::vector<CZupFunction *> &out,
                     size_t limit, const CallTreeGoOn &goOn = {});
// Each unit function of the entries once, in the order the entries first reach it; those
// taken before goOn stopped the walk.
std::vector<CZupFunction *> CollectCallTreeFunctions(const CFunctionHolder &holder, CZupFunction *function,
                                                     const CallTreeGoOn &goOn = {});
// How many entries there are, at most `cap`: counted per unit function, not per entry.
uint64_t CountCallTreeEntries(const CFunctionHolder &holder, CZupFunction *function, uint64_t cap);
