#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class CZupFunction;

// One condition or statement of the condition/conclusion list and the line it
// stands for.
struct stCorrespondenceItem
{
    QString text;
    const CZupFunction *function = nullptr;
    uint32_t index = 0;
};

using CorrespondenceItems = std::vector<stCorrespondenceItem>;

// One path of the current-function list. Closed: an exitlp ended it inside a
// loop body, so the rest of that body does not extend it.
struct stCorrespondencePath
{
    CorrespondenceItems items;
    bool closed = false;
};

using CorrespondencePaths = std::vector<stCorrespondencePath>;

// One statement of the all-functions list with what leads to it.
struct stCorrespondenceEntry
{
    static constexpr int32_t kDo = 0;
    static constexpr int32_t kFn = 1;

    CorrespondenceItems conditions;
    stCorrespondenceItem conclusion;
    int32_t kind = kDo;
};

using CorrespondenceEntries = std::vector<stCorrespondenceEntry>;

// The size of a path list without the list: the numbers of open and closed
// paths and of the items they hold, saturating at the largest value, so that
// a list too long to build can be refused before it is built.
struct stPathShape
{
    uint64_t open = 0;
    uint64_t closed = 0;
    uint64_t openItems = 0;
    uint64_t closedItems = 0;

    static stPathShape OneOpen(uint64_t items) { return {1, 0, items, 0}; }
    // Every path of this shape with n more items.
    stPathShape WithItems(uint64_t n) const;
    // Both lists, one after the other.
    stPathShape Plus(const stPathShape &other) const;
    // Every path made open.
    stPathShape Opened() const;
    // Every open path continued by every path of the member, as a sequence does.
    stPathShape ComposedWith(const stPathShape &member) const;
    uint64_t Paths() const;
    uint64_t Items() const;
};

// Thrown when the all-functions list would grow past its limit.
class CCorrespondenceLimitExceeded
{
};

// Counts the items the all-functions collection copies and stops it at the limit; counts them
// as the inspections' work too, so that an armed cancellation stops the collection.
class CCorrespondenceBudget
{
  public:
    explicit CCorrespondenceBudget(uint64_t limit) : m_limit(limit) {}
    void Charge(uint64_t items);

  private:
    uint64_t m_limit;
    uint64_t m_used = 0;
};
