#pragma once

#include <cstddef>

// Walks that expand `Fn` calls in place (inspection, decision tables, test specifications)
// repeat a callee once per call, so a small document with shared callees can expand to
// billions of lines. Every such walk counts the lines it produces and gives up at this
// many, with a message naming the unit function it started from.
inline constexpr std::size_t MaxExpandedLines = 1'000'000;
