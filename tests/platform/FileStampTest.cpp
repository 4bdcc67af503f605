/*
 * Checks how a stamp taken from an open file is later judged against whatever lies at the same
 * path. Each case writes a fresh file, stamps it, applies one change and compares the verdict of
 * CompareWithDisk with the expected one. Both tests share this runner: with the stamp's hash kept
 * the content decides, with it cleared only size and times are left to go by.
 */
#include "platform/core/FileStamp.h"

#include "support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kOriginal = "<Zup>original</Zup>";

stFileStamp StampOf(const QString &path)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
    std::optional<stFileStamp> stamp = FileStampOf(fd);
    close(fd);
    return stamp.value_or(stFileStamp());
}

// Sets the modification time of the file to the one of the stamp, or a minute later.
void SetModified(const QString &path, const stFileStamp &stamp, bool later)
{
    // The int64_t factor keeps the product, 60,000,000,000, from overflowing a 32-bit int.
    const int64_t ns = stamp.modifiedNs + (later ? int64_t(60) * 1000000000 : 0);
    // UTIME_OMIT leaves the access time alone. The nanoseconds are split for timespec:
    // 1,500,000,000 becomes 1 second and 500,000,000 nanoseconds.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(ns / 1000000000), long(ns % 1000000000)}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

struct stChangeCase
{
    const char *change;
    std::function<void(const QString &path, const stFileStamp &stamp)> apply;
    FileOnDisk expected;
};

void ExpectCases(const std::vector<stChangeCase> &cases, bool hashed)
{
    for (const stChangeCase &c : cases) {
        // A new folder for each case, so a renamed or deleted file cannot affect the next one.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("spec.zup"));
        ASSERT_TRUE(WriteAll(path, kOriginal));
        stFileStamp stamp = StampOf(path);
        // Without a hash here the hashed cases would silently run like the unhashed ones.
        ASSERT_EQ(stamp.hash.isEmpty(), false);
        if (!hashed)
            stamp.hash.clear();
        c.apply(path, stamp);
        EXPECT_EQ(CompareWithDisk(path, stamp), c.expected) << c.change;
    }
}

} // namespace

TEST(FileStampTest, SmallFileIsComparedByItsContentWhenAnythingMoved)
{
    ExpectCases(
        {
            {"nothing", [](const QString &, const stFileStamp &) {}, FileOnDisk::Unchanged},
            {"touched only",
             [](const QString &path, const stFileStamp &stamp) { SetModified(path, stamp, true); },
             FileOnDisk::Unchanged},
            {"rewritten in place, size and modification time kept",
             [](const QString &path, const stFileStamp &stamp) {
                 // Eight letters replace eight, so the size stays, and the next line puts the old
                 // time back: only the content tells this from a mere touch.
                 ASSERT_TRUE(WriteAll(path, QByteArray(kOriginal).replace("original", "theirs!!")));
                 SetModified(path, stamp, false);
             },
             FileOnDisk::Changed},
            {"replaced by a rename",
             [](const QString &path, const stFileStamp &) {
                 ASSERT_TRUE(WriteAll(path + QStringLiteral(".new"), "<Zup>theirs</Zup>"));
                 ASSERT_EQ(
                     ::rename(QFile::encodeName(path + QStringLiteral(".new")), QFile::encodeName(path)), 0);
             },
             FileOnDisk::Changed},
            {"deleted", [](const QString &path, const stFileStamp &) { ASSERT_TRUE(QFile::remove(path)); },
             FileOnDisk::Missing},
        },
        true);
}

TEST(FileStampTest, LargeFileWithoutHashGoesByItsSizeAndTimes)
{
    ExpectCases(
        {
            {"permissions changed",
             [](const QString &path, const stFileStamp &) {
                 // chmod moves the status change time but neither the size nor the modification
                 // time; that alone must not count as a change.
                 ASSERT_EQ(chmod(QFile::encodeName(path), 0600), 0);
             },
             FileOnDisk::Unchanged},
            {"touched only",
             [](const QString &path, const stFileStamp &stamp) { SetModified(path, stamp, true); },
             FileOnDisk::Changed},
        },
        false);
}
