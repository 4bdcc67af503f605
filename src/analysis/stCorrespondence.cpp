/*
 * Computes how many paths and items a list would hold, without building it, and keeps the budget
 * of a collection that is being built. Sums and products stick at the largest value instead of
 * wrapping, so a huge list cannot pass for a small one.
 */
#include "analysis/stCorrespondence.h"

#include "analysis/CInspectionProgress.h"

#include <limits>

namespace {

constexpr uint64_t kSaturated = std::numeric_limits<uint64_t>::max();

uint64_t Add(uint64_t a, uint64_t b)
{
    uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kSaturated : sum;
}

uint64_t Mul(uint64_t a, uint64_t b)
{
    uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kSaturated : product;
}

} // namespace

stPathShape stPathShape::WithItems(uint64_t n) const
{
    return {open, closed, Add(openItems, Mul(open, n)), Add(closedItems, Mul(closed, n))};
}

stPathShape stPathShape::Plus(const stPathShape &other) const
{
    return {Add(open, other.open), Add(closed, other.closed), Add(openItems, other.openItems),
            Add(closedItems, other.closedItems)};
}

stPathShape stPathShape::Opened() const
{
    return {Add(open, closed), 0, Add(openItems, closedItems), 0};
}

stPathShape stPathShape::ComposedWith(const stPathShape &member) const
{
    // Closed paths are kept once and not extended. Composing 2 open paths (4 items) and 1 closed
    // (3 items) with 3 open paths (6 items) gives 6 open paths with 3*4 + 2*6 = 24 items, and
    // still 1 closed path with 3.
    stPathShape result;
    result.open = Mul(open, member.open);
    result.closed = Add(closed, Mul(open, member.closed));
    result.openItems = Add(Mul(member.open, openItems), Mul(open, member.openItems));
    result.closedItems = Add(closedItems, Add(Mul(member.closed, openItems), Mul(open, member.closedItems)));
    return result;
}

uint64_t stPathShape::Paths() const
{
    return Add(open, closed);
}

uint64_t stPathShape::Items() const
{
    return Add(openItems, closedItems);
}

void CCorrespondenceBudget::Charge(uint64_t items)
{
    GetInspectionProgress().CountWork(items);
    m_used = Add(m_used, items);
    // Using the limit exactly is allowed; the first item beyond it throws.
    if (m_used > m_limit)
        throw CCorrespondenceLimitExceeded();
}
