/*
 * Answers from a bit list per parent, filled on the first question about that parent; a position
 * past its Fn lines counts as not provisional.
 */
#include "model/CPlacementFlags.h"

#include "model/CZupFunction.h"

bool CPlacementFlags::IsProvisional(const CZupFunction &parent, size_t position)
{
    auto [found, added] = m_flags.try_emplace(&parent);
    std::vector<bool> &flags = found->second;
    if (added) {
        for (const stLogicLine &line : parent.Lines) {
            if (line.ConstNo == LineKind::Fn)
                flags.push_back(line.ProvisionalPlacement != 0);
        }
    }
    return position < flags.size() && flags[position];
}
