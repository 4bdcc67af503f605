#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

// Holds the records of every function holder in large blocks of their own.
// The refresh reads a few fields of each record; allocated one by one, the
// records lie scattered among their logic lines, every one on a memory page
// of its own, and on a large document the processor spends more time finding
// the pages than reading the fields. Here they lie side by side, each on
// whole cache lines, in blocks that the system may back with large pages.
// Freed places are taken again by the next records; the blocks stay.
class CRecordArena
{
  public:
    static void *Allocate(size_t size);
    static void Free(void *place, size_t size);
};

// The allocator that places single objects in the arena; arrays go to the heap.
template <typename T> class RecordAllocator
{
  public:
    using value_type = T;

    RecordAllocator() = default;
    template <typename U> RecordAllocator(const RecordAllocator<U> &) {}

    T *allocate(size_t count)
    {
        if (count != 1)
            return std::allocator<T>().allocate(count);
        return static_cast<T *>(CRecordArena::Allocate(sizeof(T)));
    }
    void deallocate(T *place, size_t count)
    {
        if (count != 1) {
            std::allocator<T>().deallocate(place, count);
            return;
        }
        CRecordArena::Free(place, sizeof(T));
    }

    template <typename U> bool operator==(const RecordAllocator<U> &) const { return true; }
};

// Records by id, their nodes in the arena.
template <typename T>
using RecordMap = std::map<uint64_t, T, std::less<uint64_t>, RecordAllocator<std::pair<const uint64_t, T>>>;
