/*
 * Hands out fixed-size places from large blocks, with one shelf for each rounded size. A request
 * takes the last freed place of its shelf, or else cuts the next one from the newest block, and a
 * new block is made when that is used up. One mutex guards all shelves, so records may be made and
 * freed on different threads.
 */
#include "model/CRecordArena.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZUP_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define ZUP_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define ZUP_POISON(address, size) ((void)(address), (void)(size))
#define ZUP_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

constexpr size_t kBlockSize = size_t(2) << 20; // the size of a large page
constexpr size_t kArenaCacheLine = 64;

size_t PlaceSize(size_t size)
{
    // Rounds up to whole cache lines: 64 bytes stay 64, while 65 become 128.
    return (size + kArenaCacheLine - 1) / kArenaCacheLine * kArenaCacheLine;
}

// Places of one size: the freed ones, then the rest of the newest block.
struct Shelf
{
    size_t size = 0;
    void *freed = nullptr; // a list through the freed places' first bytes
    char *next = nullptr;
    char *end = nullptr;
};

class Arena
{
  public:
    void *Allocate(size_t size)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        Shelf &shelf = ShelfFor(size);
        void *place = shelf.freed;
        if (place) {
            ZUP_UNPOISON(place, shelf.size);
            shelf.freed = *static_cast<void **>(place);
            return place;
        }
        // A new shelf has two null pointers, so its room is 0 and the first request makes a block.
        // A tail too small for a place is given up: 192-byte places leave 128 bytes of a 2 MiB
        // block.
        if (size_t(shelf.end - shelf.next) < shelf.size)
            NewBlock(shelf);
        place = shelf.next;
        shelf.next += shelf.size;
        ZUP_UNPOISON(place, shelf.size);
        return place;
    }

    void Free(void *place, size_t size)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The size must round to the same shelf as at allocation, or the place would be handed out
        // again for records of another size.
        Shelf &shelf = ShelfFor(size);
        *static_cast<void **>(place) = shelf.freed;
        shelf.freed = place;
        // The first bytes stay readable because they hold the link to the next freed place.
        ZUP_POISON(static_cast<char *>(place) + sizeof(void *), shelf.size - sizeof(void *));
    }

  private:
    Shelf &ShelfFor(size_t size)
    {
        const size_t placeSize = PlaceSize(size);
        for (Shelf &shelf : m_shelves) {
            if (shelf.size == placeSize)
                return shelf;
        }
        m_shelves.push_back({placeSize});
        return m_shelves.back();
    }

    void NewBlock(Shelf &shelf)
    {
        // aligned_alloc is given a multiple of its alignment: a 3 MiB place gets a 4 MiB block.
        const size_t size = std::max(kBlockSize, (shelf.size + kBlockSize - 1) / kBlockSize * kBlockSize);
        void *block = std::aligned_alloc(kBlockSize, size);
        if (!block)
            throw std::bad_alloc();
        // Only a hint: if the system declines it, the block works with ordinary pages.
        madvise(block, size, MADV_HUGEPAGE);
        ZUP_POISON(block, size);
        m_blocks.push_back(block);
        shelf.next = static_cast<char *>(block);
        shelf.end = shelf.next + size;
    }

    std::mutex m_mutex;
    std::vector<Shelf> m_shelves;
    std::vector<void *> m_blocks; // kept for the life of the process
};

Arena &TheArena()
{
    static Arena *arena = new Arena; // never destroyed: records may outlive static objects
    return *arena;
}

} // namespace

void *CRecordArena::Allocate(size_t size)
{
    return TheArena().Allocate(size);
}

void CRecordArena::Free(void *place, size_t size)
{
    TheArena().Free(place, size);
}
