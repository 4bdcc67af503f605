#pragma once

#include "model/stLogicLine.h"

#include <cstdint>

// Index of the text part that holds a column of the rendered line, -1 when none does.
int GetPartIndexAtOffset(const stLogicLine &line, int64_t offset);
// Recomputes Home2 and End from the part texts, for lines changed outside the editor.
void UpdateLineOffsets(stLogicLine &line);
// 1 when the kinds differ or a part that the kind uses differs, else 0.
int LinesDiffer(const stLogicLine &a, const stLogicLine &b);
