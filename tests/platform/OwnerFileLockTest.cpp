#include "platform/core/COwnerFileLock.h"
#include "platform/core/UserName.h"
#include "support/FileBytes.h"
#include "support/InstanceHelperProcess.h"
#include "support/PatientWait.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Status = COwnerFileLock::Status;

QByteArray Utf16LittleEndian(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

class OwnerFileLockTest : public InstanceProcessFixture
{
  protected:
    QString Document(const QString &name = QStringLiteral("spec.zup")) const
    {
        return documents.filePath(name);
    }
    QString OwnerFile(const QString &name = QStringLiteral("spec.zup")) const
    {
        return documents.filePath(QStringLiteral("~$") + name);
    }
    // A helper that holds the document's lock and listens.
    CInstanceHelperProcess &StartHolder()
    {
        CInstanceHelperProcess &holder =
            StartHelper({QStringLiteral("--lock"), Document(), QStringLiteral("--join"), Document(),
                         QStringLiteral("1")});
        EXPECT_EQ(holder.WaitFor(QStringLiteral("lock")), QStringLiteral("lock acquired"));
        EXPECT_TRUE(holder.Ready());
        return holder;
    }
};

TEST_F(OwnerFileLockTest, OwnerFileExistsExactlyWhileTheLockIsHeld)
{
    EXPECT_EQ(COwnerFileLock::OwnerFilePath(Document()), OwnerFile());
    COwnerFileLock lock;
    EXPECT_FALSE(QFile::exists(OwnerFile()));
    EXPECT_EQ(lock.TryAcquire(Document()).status, Status::Acquired);
    EXPECT_TRUE(lock.IsHeld());
    // The login name as UTF-16LE, without byte-order mark or terminator.
    EXPECT_EQ(ReadAll(OwnerFile()), Utf16LittleEndian(CurrentUserName()));
    // Asking again for the held document keeps the lock.
    EXPECT_EQ(lock.TryAcquire(Document()).status, Status::Acquired);

    // Taking another document lets the first go.
    EXPECT_EQ(lock.TryAcquire(Document(QStringLiteral("other.zup"))).status, Status::Acquired);
    EXPECT_FALSE(QFile::exists(OwnerFile()));
    EXPECT_TRUE(QFile::exists(OwnerFile(QStringLiteral("other.zup"))));

    COwnerFileLock moved = std::move(lock);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_TRUE(QFile::exists(OwnerFile(QStringLiteral("other.zup"))));
    moved.Release();
    EXPECT_FALSE(moved.IsHeld());
    EXPECT_FALSE(QFile::exists(OwnerFile(QStringLiteral("other.zup"))));
}

TEST_F(OwnerFileLockTest, HeldFileShowsTheHoldersNameUntilTheHolderReleases)
{
    COwnerFileLock own;
    ASSERT_EQ(own.TryAcquire(Document(QStringLiteral("own.zup"))).status, Status::Acquired);
    CInstanceHelperProcess &holder = StartHolder();
    EXPECT_TRUE(QFile::exists(OwnerFile()));

    const COwnerFileLock::stResult result = own.TryAcquire(Document());
    EXPECT_EQ(result.status, Status::HeldElsewhere);
    EXPECT_EQ(result.holder, CurrentUserName());
    EXPECT_EQ(COwnerFileLock::HolderName(Document()), CurrentUserName());
    // A refused lock leaves the one held so far.
    EXPECT_EQ(own.DocumentPath(), Document(QStringLiteral("own.zup")));
    EXPECT_TRUE(QFile::exists(OwnerFile(QStringLiteral("own.zup"))));

    ASSERT_TRUE(Ask(holder, InstanceRequest::Close));
    EXPECT_TRUE(holder.EndsCleanly());
    EXPECT_FALSE(QFile::exists(OwnerFile()));
    EXPECT_EQ(own.TryAcquire(Document()).status, Status::Acquired);
}

// A symbolic link leads to the owner file beside the file itself; a hard
// link, whose owner file is its own, finds the document file itself locked.
TEST_F(OwnerFileLockTest, LinksToAHeldDocumentFindItHeld)
{
    ASSERT_TRUE(WriteAll(Document(), "<Zup/>"));
    const QString symbolic = Document(QStringLiteral("symbolic.zup"));
    const QString hard = Document(QStringLiteral("hard.zup"));
    ASSERT_TRUE(QFile::link(Document(), symbolic));
    ASSERT_EQ(link(QFile::encodeName(Document()).constData(), QFile::encodeName(hard).constData()), 0);
    EXPECT_EQ(COwnerFileLock::OwnerFilePath(symbolic), OwnerFile());
    CInstanceHelperProcess &holder = StartHolder();

    COwnerFileLock lock;
    const COwnerFileLock::stResult viaSymbolic = lock.TryAcquire(symbolic);
    EXPECT_EQ(viaSymbolic.status, Status::HeldElsewhere);
    EXPECT_EQ(viaSymbolic.holder, CurrentUserName());
    EXPECT_EQ(lock.TryAcquire(hard).status, Status::HeldElsewhere);
    EXPECT_FALSE(QFile::exists(OwnerFile(QStringLiteral("hard.zup"))))
        << "a refused lock leaves no owner file";
    EXPECT_FALSE(lock.IsHeld());

    ASSERT_TRUE(Ask(holder, InstanceRequest::Close));
    EXPECT_TRUE(holder.EndsCleanly());
    EXPECT_EQ(lock.TryAcquire(hard).status, Status::Acquired);
    // Held through the hard link, the document is held under its first name too.
    COwnerFileLock other;
    EXPECT_EQ(other.TryAcquire(Document()).status, Status::HeldElsewhere);
    EXPECT_FALSE(QFile::exists(OwnerFile()));
}

TEST_F(OwnerFileLockTest, StaleOwnerFileNamesItsWriterAndIsTakenOver)
{
    EXPECT_EQ(COwnerFileLock::HolderName(Document()), QStringLiteral("Unknown"));
    ASSERT_TRUE(WriteAll(OwnerFile(), {}));
    EXPECT_EQ(COwnerFileLock::HolderName(Document()), QStringLiteral("Unknown"));
    ASSERT_TRUE(WriteAll(OwnerFile(), Utf16LittleEndian(QStringLiteral("高橋 一郎"))));
    EXPECT_EQ(COwnerFileLock::HolderName(Document()), QStringLiteral("高橋 一郎"));

    COwnerFileLock lock;
    EXPECT_EQ(lock.TryAcquire(Document()).status, Status::Acquired);
    EXPECT_EQ(ReadAll(OwnerFile()), Utf16LittleEndian(CurrentUserName()));
}

TEST_F(OwnerFileLockTest, APipeInTheOwnerFilesPlaceNamesNoHolderAndHoldsNothingUp)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(OwnerFile()).constData(), 0600), 0);
    EXPECT_EQ(COwnerFileLock::HolderName(Document()), QStringLiteral("Unknown"));
}

TEST_F(OwnerFileLockTest, KilledHoldersOwnerFileIsTakenOver)
{
    CInstanceHelperProcess &holder = StartHolder();
    holder.Kill();
    EXPECT_TRUE(QFile::exists(OwnerFile()));

    COwnerFileLock lock;
    EXPECT_EQ(lock.TryAcquire(Document()).status, Status::Acquired);
    EXPECT_EQ(ReadAll(OwnerFile()), Utf16LittleEndian(CurrentUserName()));
}

TEST_F(OwnerFileLockTest, NotifyRetryAcquiresAtItsFirstAttemptAfterTheRelease)
{
    CInstanceHelperProcess &holder = StartHolder();
    COwnerFileLock lock;
    ASSERT_EQ(lock.TryAcquire(Document()).status, Status::HeldElsewhere);

    // The notify poll: one attempt a second, as the frame's timer makes it. Attempts
    // are counted, not seconds, so that a busy machine's late ticks change nothing.
    QTimer poll;
    poll.setInterval(1000);
    bool released = false;
    int attemptsAfterRelease = 0;
    bool acquired = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        attemptsAfterRelease += released;
        if (lock.TryAcquire(Document()).status != Status::Acquired)
            return;
        acquired = true;
        poll.stop();
    });
    poll.start();
    ASSERT_TRUE(Ask(holder, InstanceRequest::Close));
    ASSERT_TRUE(holder.EndsCleanly());
    released = true;
    ASSERT_TRUE(WaitFor([&acquired] { return acquired; }));
    EXPECT_LE(attemptsAfterRelease, 1);
}

// Where "~$" in front would pass the file system's limit, the owner file's
// name is cut and ends in a hash of the whole name: it stays within the limit,
// every instance finds the same one, and names that differ only at their end
// keep owner files of their own.
TEST_F(OwnerFileLockTest, OwnerFileOfANameNearTheLimitStaysWithinIt)
{
    const QString name = QString(250, u'a') + QStringLiteral(".zup");               // 254 bytes
    const QString sibling = QString(249, u'a') + QStringLiteral("b.zup");           // 255 bytes
    const QString japanese = QString(83, QChar(0x540D)) + QStringLiteral("xx.zup"); // 255 bytes
    for (const QString &document : {name, sibling, japanese}) {
        SCOPED_TRACE(document.toStdString());
        ASSERT_TRUE(WriteAll(Document(document), "<Zup/>"));
        const QFileInfo owner(COwnerFileLock::OwnerFilePath(Document(document)));
        EXPECT_TRUE(owner.fileName().startsWith(QStringLiteral("~$")));
        EXPECT_LE(QFile::encodeName(owner.fileName()).size(), 255);
        COwnerFileLock lock;
        ASSERT_EQ(lock.TryAcquire(Document(document)).status, Status::Acquired);
        EXPECT_TRUE(owner.exists());
        EXPECT_EQ(COwnerFileLock::HolderName(Document(document)), CurrentUserName());
        COwnerFileLock other;
        EXPECT_EQ(other.TryAcquire(Document(document)).status, Status::HeldElsewhere);
        lock.Release();
        EXPECT_FALSE(QFile::exists(owner.filePath()));
    }
    EXPECT_NE(COwnerFileLock::OwnerFilePath(Document(name)),
              COwnerFileLock::OwnerFilePath(Document(sibling)));
    // A name with room for "~$" keeps the plain form other instances look for.
    const QString fitting = QString(253, u'c');
    EXPECT_EQ(COwnerFileLock::OwnerFilePath(Document(fitting)), OwnerFile(fitting));
}

// A save's stamp is what the save wrote: a change another program makes
// between the rename and the save's bookkeeping is found at the next check.
TEST_F(OwnerFileLockTest, AChangeRightAfterASavesRenameIsNotTakenForTheSave)
{
    ASSERT_TRUE(WriteAll(Document(), "<Zup>first</Zup>"));
    COwnerFileLock lock;
    ASSERT_EQ(lock.TryAcquire(Document()).status, Status::Acquired);
    const auto save = [this, &lock](const QByteArray &bytes, const std::function<void()> &meanwhile) {
        const QString written = documents.filePath(QStringLiteral("written.tmp"));
        const int fd =
            open(QFile::encodeName(written).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ASSERT_TRUE(lock.LockReplacement(fd));
        ASSERT_EQ(rename(QFile::encodeName(written).constData(), QFile::encodeName(Document()).constData()),
                  0);
        meanwhile();
        lock.AdoptReplacement();
        close(fd);
    };
    save("<Zup>ours</Zup>", [this] { ASSERT_TRUE(WriteAll(Document(), "<Zup>a watcher's own</Zup>")); });
    std::optional<stFileStamp> stamp = lock.DocumentStamp();
    ASSERT_TRUE(stamp);
    EXPECT_EQ(CompareWithDisk(Document(), *stamp), FileOnDisk::Changed);

    save("<Zup>ours again</Zup>", [] {});
    stamp = lock.DocumentStamp();
    ASSERT_TRUE(stamp);
    EXPECT_EQ(CompareWithDisk(Document(), *stamp), FileOnDisk::Unchanged);
}

} // namespace
