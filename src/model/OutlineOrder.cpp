#include "model/OutlineOrder.h"

#include "model/CDocumentData.h"

#include <algorithm>
#include <compare>
#include <span>

void SortInOutlineOrder(std::vector<const CZupFunction *> &functions)
{
    // The place that orders a function is read once: a sort compares each
    // function many times, and its record lies elsewhere on the heap each time.
    struct stKey
    {
        const CZupFunction *function;
        bool placed;
        int32_t unplacedNumber;
        std::span<const uint32_t> path; // the primary position or the first one
    };
    const bool primary = GetDocumentData().environment.DistinguishPrimaryOutlineNumber;
    std::vector<stKey> keys;
    keys.reserve(functions.size());
    for (const CZupFunction *function : functions) {
        if (function->OutlinePositions.empty()) {
            keys.push_back({function, false, function->UnplacedNumber, {}});
            continue;
        }
        const OutlinePath &path =
            primary ? function->PrimaryOutlinePosition : *function->OutlinePositions.begin();
        keys.push_back({function, true, 0, path});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const stKey &a, const stKey &b) {
        if (!a.placed)
            return !b.placed && a.unplacedNumber < b.unplacedNumber;
        if (!b.placed)
            return true;
        const auto order = std::lexicographical_compare_three_way(a.path.begin(), a.path.end(),
                                                                  b.path.begin(), b.path.end());
        // A place belongs to one function; where two agree the full comparison decides.
        return order == 0 ? a.function->PrecedesInOutline(*b.function) : order < 0;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        functions[i] = keys[i].function;
}
