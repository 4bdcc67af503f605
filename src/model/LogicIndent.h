#pragma once

class CDocumentData;

// The indent width of the block constructs (if, else, switch, case, elsw,
// loop, while, for), which the logic lines carry in their offsets.
namespace LogicIndent {
inline constexpr int kMinimum = 1;
inline constexpr int kMaximum = 16;
inline constexpr int kDefault = 4;

// The indent of the if construct; 0 when the table has none.
int Current(const CDocumentData &data);
// The indent the display page offers: the current one when it is in range, else the default.
int Offered(const CDocumentData &data);
// Gives the block constructs the new width and moves every logic line's
// offsets with it: Top and Next scaled by new / old, rounded half up, and
// Home, Home2 and End moved by the change of Top. A width outside 1-16 is
// refused (false, nothing changed); an old width of 0 gives no nesting to
// scale, so only the constructs change. True when anything changed.
bool Rescale(CDocumentData &data, int newIndent);
} // namespace LogicIndent
