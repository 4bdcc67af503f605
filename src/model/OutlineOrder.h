#pragma once

#include <vector>

class CZupFunction;

// Sorts stably by CZupFunction::PrecedesInOutline.
void SortInOutlineOrder(std::vector<const CZupFunction *> &functions);
