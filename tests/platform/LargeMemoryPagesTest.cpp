// Reading a large document asks for large pages inside the process; the
// program never starts itself again for them.

#include "platform/core/LargeMemoryPages.h"

#include <QFile>
#include <QString>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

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

// The flags of the mapping that holds this address, as the kernel lists them:
// a mapping's first line gives its range in lower-case hexadecimal, its
// attributes follow, its flags last.
QByteArray MappingFlags(const void *address)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (!line.isEmpty() && std::isxdigit(static_cast<unsigned char>(line.at(0))) &&
            !std::isupper(line.at(0)) && dash > 0 && space > dash) {
            const uintptr_t from = line.left(dash).toULongLong(nullptr, 16);
            const uintptr_t to = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            inside = from <= at && at < to;
        } else if (inside && line.startsWith("VmFlags:")) {
            return line;
        }
    }
    return {};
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
    // A record of a few lines, as the reading makes thousands of them.
    const std::unique_ptr<char[]> record(new char[20 * 1024]);
    EXPECT_TRUE(MappingFlags(record.get()).contains(" hg")) << MappingFlags(record.get()).constData();
}

} // namespace
