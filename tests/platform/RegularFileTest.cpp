/*
 * Exercises ReadRegularFile with regular files, links, FIFOs, devices, a folder and a missing
 * name, and checks the status that tells a whole read from each kind of refusal. The helpers build
 * what a test needs in a temporary folder of its own, while devices and /proc are used where the
 * system has them.
 */
#include "platform/core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class RegularFileTest : public ::testing::Test
{
  protected:
    QString Path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    QString WriteFile(const char *name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        // The bytes reach the disk when the file closes on return, so the caller can read them
        // back at once.
        return file.fileName();
    }

    QString MakeFifo(const char *name) const
    {
        const QString path = Path(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }

    QString LinkTo(const char *name, const QString &target) const
    {
        const QString path = Path(name);
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(RegularFileTest, ReadsARegularFileWholeAlsoThroughALink)
{
    const QByteArray bytes = QByteArray("<Zup/>").repeated(30000);
    const QString path = WriteFile("doc.zup", bytes);
    for (const QString &name : {path, LinkTo("link.zup", path)}) {
        const stFileContents read = ReadRegularFile(name);
        EXPECT_EQ(read.status, FileReadStatus::Read);
        EXPECT_EQ(read.bytes, bytes);
    }
    // An empty file is a success without bytes, so callers must go by the status and not by
    // whether bytes came back.
    const stFileContents empty = ReadRegularFile(WriteFile("empty.zup", {}));
    EXPECT_EQ(empty.status, FileReadStatus::Read);
    EXPECT_TRUE(empty.bytes.isEmpty());
}

// A FIFO would block the open until a writer comes; a device would never end.
TEST_F(RegularFileTest, RefusesWhatIsNotARegularFileWithoutReading)
{
    const QString fifo = MakeFifo("fifo.zup");
    // /dev/null would end at once like an empty file, so only a look at its kind can refuse it.
    const QString paths[] = {fifo, LinkTo("fifo-link.zup", fifo), LinkTo("zero.zup", "/dev/zero"),
                             QStringLiteral("/dev/null"), m_dir.path()};
    for (const QString &path : paths) {
        const stFileContents read = ReadRegularFile(path);
        EXPECT_EQ(read.status, FileReadStatus::NotRegularFile) << path.toStdString();
        EXPECT_TRUE(read.bytes.isEmpty());
    }
}

TEST_F(RegularFileTest, RefusesAFileOverTheCapBeforeReading)
{
    const QString path = WriteFile("small.zup", "12345");
    // The cap is inclusive: five bytes pass a cap of 5 and are refused at 4.
    EXPECT_EQ(ReadRegularFile(path, 5).status, FileReadStatus::Read);
    EXPECT_EQ(ReadRegularFile(path, 4).status, FileReadStatus::TooLarge);

    // A sparse file takes no room on disk; reading it would take a gigabyte.
    QFile huge(Path("huge.zup"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(kMaxWholeFileBytes + 1));
    huge.close();
    const stFileContents read = ReadRegularFile(huge.fileName());
    EXPECT_EQ(read.status, FileReadStatus::TooLarge);
    EXPECT_TRUE(read.bytes.isEmpty());
}

TEST_F(RegularFileTest, AMissingFileCannotBeOpenedAndSaysWhy)
{
    const stFileContents read = ReadRegularFile(Path("missing.zup"));
    EXPECT_EQ(read.status, FileReadStatus::CannotOpen);
    EXPECT_FALSE(read.systemError.isEmpty());
}

// A file that reports no size (as those under /proc do) is read to its end all the same.
TEST_F(RegularFileTest, AFileWithoutASizeIsReadToItsEnd)
{
    const stFileContents read = ReadRegularFile(QStringLiteral("/proc/self/status"));
    ASSERT_EQ(read.status, FileReadStatus::Read);
    EXPECT_TRUE(read.bytes.contains("Name:"));
    // The reported size is 0 here, which is under any cap, so the cap has to hold for the bytes
    // really read as well.
    EXPECT_EQ(ReadRegularFile(QStringLiteral("/proc/self/status"), 10).status, FileReadStatus::TooLarge);
}
