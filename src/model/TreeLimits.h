#pragma once

#include <QString>

#include <cstdint>

// The limits that keep the index tree, and every walk over it, bounded. Shared
// children multiply the places below them, so a file of a few lines can name
// more placements than the machine can hold; a document whose tree would pass
// a limit is refused at open, and so is an edit that would carry it past one.
// Every placement costs the program one to four kilobytes and some
// microseconds (its node, its outline number, its entries in the panes, and
// the record of a unit function placed once), and every level of an outline
// number some tens of bytes: the values keep the largest tree a document may
// hold to about 250 megabytes and a second to open.
namespace TreeLimits {
// Nodes of the index tree, the root's included.
inline constexpr uint64_t Placements = 50'000;
// Positions of the longest outline number.
inline constexpr uint64_t Depth = 1'000;
// Positions of all outline numbers together: every placement stores its path
// twice (its node and its function's positions), so this bounds their memory.
inline constexpr uint64_t OutlineLevels = 2'000'000;
// Unit functions of a document, placed in the tree or not: each costs its
// record, its index entries and its texts whether the tree shows it or not.
inline constexpr uint64_t UnitFunctions = 80'000;
} // namespace TreeLimits

enum class TreeLimit { None, Placements, Depth, OutlineLevels, UnitFunctions };

// The refusal of a tree that would pass the limit, naming it; empty for None.
QString TreeLimitMessage(TreeLimit limit);
