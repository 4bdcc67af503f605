#include "platform/core/LargeMemoryPages.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// A document file of this size becomes some 30 MB of records, where the page
// faults begin to cost more than growing the heap ahead does.
constexpr int64_t kLargeFileBytes = int64_t(4) << 20;
// The records of a document take about this many times the bytes of its file.
constexpr int64_t kRecordBytesPerFileByte = 8;
// The allocator's own defaults, to which a reading returns.
constexpr int kDefaultTopPad = 128 * 1024;
constexpr int kDefaultTrimThreshold = 128 * 1024;

bool BuiltWithMemoryChecker()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Valgrind runs its programs with this set and brings an allocator of its own.
bool UsesOwnAllocator()
{
    return BuiltWithMemoryChecker() || std::getenv("VALGRIND_LAUNCHER") != nullptr;
}

// Only memory that asks gets huge pages: where every mapping gets them, or
// none does, there is nothing to ask.
bool HugePagesOnRequest()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return modes.find("[madvise]") != std::string::npos;
}

bool Wanted()
{
    static const bool wanted = !UsesOwnAllocator() && HugePagesOnRequest();
    return wanted;
}

char *HeapEnd()
{
    return static_cast<char *>(sbrk(0));
}

// Grows the heap by about this many bytes in one step: blocks are taken from
// its free top until the heap has to grow, with the padding that then grows it
// by the whole amount, and are given back at once.
bool GrowHeap(size_t bytes)
{
    constexpr size_t kBlock = 64 * 1024;
    constexpr size_t kBlocksAtMost = 1024;
    std::array<void *, kBlocksAtMost> blocks{};
    size_t taken = 0;
    char *const before = HeapEnd();
    mallopt(M_TOP_PAD, int(std::min<size_t>(bytes, INT32_MAX)));
    while (HeapEnd() == before && taken < kBlocksAtMost && (blocks[taken] = std::malloc(kBlock)))
        ++taken;
    mallopt(M_TOP_PAD, kDefaultTopPad);
    for (size_t i = 0; i < taken; ++i)
        std::free(blocks[i]);
    return HeapEnd() != before;
}

// Asks for huge pages on the whole huge pages inside the heap's free top.
bool AdviseHeapTop()
{
    char *end = HeapEnd();
    const size_t top = mallinfo2().keepcost;
    const auto first = (reinterpret_cast<uintptr_t>(end - top) + kHugePage - 1) / kHugePage * kHugePage;
    const auto last = reinterpret_cast<uintptr_t>(end) / kHugePage * kHugePage;
    if (last <= first)
        return false;
    return madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE) == 0;
}

} // namespace

void CLargeMemoryPages::ShareOneHeap()
{
    if (!Wanted())
        return;
    // Threads would otherwise each take an arena of their own, mapped apart
    // from the heap and without large pages.
    mallopt(M_ARENA_MAX, 1);
}

CLargeMemoryPages::CLargeMemoryPages(int64_t fileBytes)
{
    if (fileBytes < kLargeFileBytes || !Wanted())
        return;
    const size_t records = size_t(fileBytes * kRecordBytesPerFileByte);
    // What the reading frees meanwhile stays in the heap for its next records,
    // and so does the grown top itself.
    mallopt(M_TRIM_THRESHOLD, int(std::min<size_t>(2 * records, INT32_MAX)));
    m_trimRaised = true;
    m_advised = GrowHeap(records) && AdviseHeapTop();
}

CLargeMemoryPages::~CLargeMemoryPages()
{
    if (m_trimRaised)
        mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
}
