#pragma once

#include "model/CZupFunction.h"

#include <vector>

class CDocumentData;

// The bulk deletion of the placements ticked in the table of contents: asks
// once, removes every ticked placement with its subordinate items, rebuilds the
// outline and the index tree, refreshes the views and marks the document
// modified. The paths are those of the tree as it stands, in tree order.
// Nothing ticked gets an error box; false when nothing was deleted.
bool DeleteCheckedIndexItems(CDocumentData &document, const std::vector<OutlinePath> &paths);
