// Reading a large document asks for large pages inside the process; the
// program never starts itself again for them.

#include "platform/core/LargeMemoryPages.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

bool BuiltWithAddressChecker()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

bool SystemGivesHugePagesOnRequest()
{
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return setting.open(QIODevice::ReadOnly) && setting.readAll().contains("[madvise]");
}

// The address ranges of the mappings whose flags ask for huge pages, as the kernel
// lists them: a mapping's first line gives its range in lower-case hexadecimal, its
// attributes follow, its flags last.
std::vector<std::pair<uintptr_t, uintptr_t>> HugePageMappings()
{
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return ranges;
    std::pair<uintptr_t, uintptr_t> current{0, 0};
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (!line.isEmpty() && std::isxdigit(static_cast<unsigned char>(line.at(0))) &&
            !std::isupper(line.at(0)) && dash > 0 && space > dash) {
            current = {line.left(dash).toULongLong(nullptr, 16),
                       line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16)};
        } else if (line.startsWith("VmFlags:") && line.contains(" hg")) {
            ranges.push_back(current);
        }
    }
    return ranges;
}

bool OnHugePages(const std::vector<std::pair<uintptr_t, uintptr_t>> &ranges, const void *address)
{
    const auto at = reinterpret_cast<uintptr_t>(address);
    return std::any_of(ranges.begin(), ranges.end(),
                       [at](const auto &range) { return range.first <= at && at < range.second; });
}

TEST(LargeMemoryPagesTest, ASmallDocumentKeepsTheUsualPages)
{
    CLargeMemoryPages::ShareOneHeap();
    EXPECT_FALSE(CLargeMemoryPages(0).Advised());
    EXPECT_FALSE(CLargeMemoryPages((int64_t(4) << 20) - 1).Advised());
}

TEST(LargeMemoryPagesTest, TheRecordsOfALargeDocumentLieOnPagesThatAskForHugePages)
{
    if (BuiltWithAddressChecker() || !SystemGivesHugePagesOnRequest())
        GTEST_SKIP() << "the allocator is the memory checker's, or the system gives no huge pages on request";
    CLargeMemoryPages::ShareOneHeap();
    const CLargeMemoryPages largePages(int64_t(16) << 20);
    ASSERT_TRUE(largePages.Advised());
    // Records of a few lines each, as the reading makes thousands of them. Where each one
    // falls is the allocator's choice (the first may come from below the advised pages):
    // what holds is that most of them lie on pages that ask for huge pages.
    constexpr int kRecords = 2000;
    constexpr size_t kRecordBytes = 20 * 1024;
    std::vector<std::unique_ptr<char[]>> records;
    for (int i = 0; i < kRecords; ++i)
        records.emplace_back(new char[kRecordBytes]);
    const auto ranges = HugePageMappings();
    const auto onHugePages = std::count_if(records.begin(), records.end(),
                                           [&ranges](const auto &record) { return OnHugePages(ranges, record.get()); });
    EXPECT_GT(onHugePages, kRecords / 2) << onHugePages << " of " << kRecords;
}

} // namespace
