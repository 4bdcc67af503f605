/*
 * Tests the table in shared memory that lists the running instances, and the sockets over which
 * they ask each other to close or come to the front. The test process uses the table itself and
 * starts helper processes that join it, so entries come from processes that can end cleanly or be
 * killed. Helpers report on what happens to them in lines of text, and a test waits for such a
 * line or for the helper's end before it looks at the table again. Entries are compared in table
 * order, which is the order of joining.
 */
#include "platform/core/CInstanceChannel.h"
#include "platform/core/CInstanceTable.h"
#include "support/InstanceHelperProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

qint64 OwnProcessId()
{
    return QCoreApplication::applicationPid();
}

// Keeps the order of the entries, so a comparison with an expected list checks the order as well
// as the members.
QList<qint64> ProcessIds(const QList<stInstanceEntry> &entries)
{
    QList<qint64> ids;
    for (const stInstanceEntry &entry : entries)
        ids.append(entry.processId);
    return ids;
}

// The shared memory name begins with a slash, so it can be appended to the folder as it is.
QString SharedMemoryPath()
{
    return QStringLiteral("/dev/shm") + CInstanceTable::SharedMemoryName();
}

// Creates a missing file and empties an existing one; the handle closes on return.
bool Touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

class InstanceTableTest : public InstanceProcessFixture
{
  protected:
    // Enters this test process in the table. With mode 0 it takes part without holding a file;
    // with mode 1 it holds the path.
    bool JoinSelf(const QString &path, int mode)
    {
        return table->AppendInstanceEntry({OwnProcessId(), path, QStringLiteral("self"), mode, {}});
    }
    // Reduces a lookup to the holder's process id, with nullopt for a file nobody holds, so that a
    // test can compare it in one line.
    std::optional<qint64> Holder(const QString &path) const
    {
        const auto entry = table->FindInstanceHoldingFile(path);
        return entry ? std::optional(entry->processId) : std::nullopt;
    }
};

TEST_F(InstanceTableTest, LookupComparesFullCanonicalPathsCaseSensitively)
{
    const QDir folder(documents.path());
    ASSERT_TRUE(folder.mkpath(QStringLiteral("specs")) && folder.mkpath(QStringLiteral("other")));
    const QString path = folder.filePath(QStringLiteral("specs/Spec.zup"));
    // The second name differs from the held one only in case, the third only in its folder. All
    // three files exist, so a miss below cannot come from a missing file.
    for (const QString &name : {QStringLiteral("specs/Spec.zup"), QStringLiteral("specs/spec.zup"),
                                QStringLiteral("other/Spec.zup")})
        ASSERT_TRUE(Touch(folder.filePath(name)));
    ASSERT_TRUE(
        QFile::link(folder.filePath(QStringLiteral("specs")), folder.filePath(QStringLiteral("link"))));
    ASSERT_TRUE(JoinSelf(path, 1));
    EXPECT_TRUE(table->IsFirstInstance());

    EXPECT_EQ(Holder(path), OwnProcessId());
    EXPECT_EQ(Holder(folder.filePath(QStringLiteral("link/Spec.zup"))), OwnProcessId());
    EXPECT_EQ(Holder(folder.filePath(QStringLiteral("specs/../specs/Spec.zup"))), OwnProcessId());
    EXPECT_EQ(Holder(folder.filePath(QStringLiteral("specs/spec.zup"))), std::nullopt);
    EXPECT_EQ(Holder(folder.filePath(QStringLiteral("other/Spec.zup"))), std::nullopt);
    EXPECT_EQ(Holder(QString()), std::nullopt);

    // A path beyond the old 259-character cut is kept whole; its first 259
    // characters name another file.
    const QString deep =
        folder.filePath(QString(120, u'a') + u'/' + QString(120, u'b') + u'/' + QString(60, u'c'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString longPath = deep + QStringLiteral("/long.zup");
    ASSERT_TRUE(Touch(longPath));
    ASSERT_GT(longPath.size(), 259);
    // Replaces the path in this process's existing entry; the process does not join a second time.
    ASSERT_TRUE(table->StoreInstanceEntry(OwnProcessId(), {OwnProcessId(), longPath, {}, 1, {}}));
    EXPECT_EQ(Holder(longPath), OwnProcessId());
    EXPECT_EQ(Holder(longPath.left(259)), std::nullopt);
}

TEST_F(InstanceTableTest, OnlyTheEditableReadOnlyAndNotifyModesHoldAFile)
{
    const QString path = documents.filePath(QStringLiteral("spec.zup"));
    ASSERT_TRUE(JoinSelf({}, 0));
    // Runs one mode past each end of the range: 0 and 4 must not hold the file, 1 to 3 must. The
    // file is never created, so the lookup also has to work for a path with nothing behind it.
    for (int mode = 0; mode <= 4; ++mode) {
        ASSERT_TRUE(table->StoreInstanceEntry(OwnProcessId(), {OwnProcessId(), path, {}, mode, {}}));
        EXPECT_EQ(Holder(path).has_value(), mode >= 1 && mode <= 3) << mode;
    }
    // Storing only updates an entry that is already there; an id that never joined is refused, not
    // added.
    EXPECT_FALSE(table->StoreInstanceEntry(OwnProcessId() + 1, {OwnProcessId() + 1, path, {}, 1, {}}));
    EXPECT_TRUE(table->RemoveInstanceEntry(OwnProcessId()));
    EXPECT_TRUE(table->Entries().isEmpty());
}

TEST_F(InstanceTableTest, SecondStartOnTheSamePathFindsTheFirstAndBringsItToFront)
{
    const QString path = documents.filePath(QStringLiteral("spec.zup"));
    ASSERT_TRUE(Touch(path));
    CInstanceHelperProcess &first = StartJoined(path, 1);

    // The lookup comes before this process joins, as a starting instance must know of a holder
    // before it opens the file itself.
    const auto entry = table->FindInstanceHoldingFile(path);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->processId, first.ProcessId());
    EXPECT_EQ(entry->title, QStringLiteral("helper"));
    ASSERT_TRUE(JoinSelf({}, 0));
    EXPECT_FALSE(table->IsFirstInstance());

    // The return value tells the sender's side only; the line awaited next shows that the request
    // reached the helper.
    EXPECT_TRUE(BringInstanceToFront(*entry));
    EXPECT_EQ(first.WaitFor(QStringLiteral("front")), QStringLiteral("front"));
}

// A hard link has a canonical path of its own; the file behind it is the same.
TEST_F(InstanceTableTest, HardLinkFindsTheInstanceHoldingTheFile)
{
    const QString path = documents.filePath(QStringLiteral("spec.zup"));
    const QString hard = documents.filePath(QStringLiteral("hard.zup"));
    const QString copy = documents.filePath(QStringLiteral("copy.zup"));
    ASSERT_TRUE(Touch(path) && Touch(copy));
    // Both names now lead to one inode though their canonical paths differ, so the match must rest
    // on the file's identity. The copy is just as empty but has an inode of its own, and must not
    // match.
    ASSERT_EQ(link(QFile::encodeName(path).constData(), QFile::encodeName(hard).constData()), 0);
    CInstanceHelperProcess &first = StartJoined(path, 1);

    EXPECT_EQ(Holder(hard), first.ProcessId());
    EXPECT_EQ(Holder(copy), std::nullopt);
}

TEST_F(InstanceTableTest, SeventeenthJoinIsRefusedAndEndedInstancesMakeRoom)
{
    for (int i = 0; i < CInstanceTable::MaxInstances; ++i)
        StartJoined();
    // Collected before the refused start, whose id must never appear in the table.
    QList<qint64> expected;
    for (const auto &helper : helpers)
        expected.append(helper->ProcessId());
    ASSERT_EQ(ProcessIds(table->Entries()), expected);

    CInstanceHelperProcess &seventeenth =
        StartHelper({QStringLiteral("--join"), QString(), QStringLiteral("0"), QStringLiteral("--exit")});
    EXPECT_EQ(seventeenth.WaitFor(QStringLiteral("refused")), QStringLiteral("refused"));
    EXPECT_FALSE(JoinSelf({}, 0));
    // JoinSelf gives only false; the outcome tells a full table from one that cannot be used.
    EXPECT_EQ(table->Join({OwnProcessId(), {}, QStringLiteral("self"), 0, {}}),
              CInstanceTable::JoinOutcome::Full);

    // An instance in the middle ends: the later ones move down in their order
    // and the next start is appended last.
    ASSERT_TRUE(Ask(*helpers[7], InstanceRequest::Close));
    // The helper must be gone before the table is read, or its entry could still be there.
    ASSERT_TRUE(helpers[7]->EndsCleanly());
    // With sixteen entries, those at 8 to 15 move to 7 to 14, and the next start takes place 15.
    expected.removeAt(7);
    EXPECT_EQ(ProcessIds(table->Entries()), expected);
    expected.append(StartJoined().ProcessId());
    EXPECT_EQ(ProcessIds(table->Entries()), expected);

    // A killed instance leaves its entry behind, which the next access drops.
    helpers[2]->Kill();
    // Index 2 still means the same process in both lists, because the entry removed earlier stood
    // behind it, at 7.
    expected.removeAt(2);
    EXPECT_EQ(ProcessIds(table->Entries()), expected);
    EXPECT_TRUE(JoinSelf({}, 0));
}

TEST_F(InstanceTableTest, KilledInstancesEntryBlocksNothing)
{
    const QString path = documents.filePath(QStringLiteral("spec.zup"));
    ASSERT_TRUE(Touch(path));
    CInstanceHelperProcess &crashed = StartJoined(path, 1);
    // Read while the helper still runs, so that the check after the kill does not depend on what
    // an ended process reports as its id.
    const qint64 crashedId = crashed.ProcessId();
    ASSERT_TRUE(Holder(path).has_value());

    crashed.Kill();
    // The lookup itself has to drop the dead entry; nothing else has touched the table since the
    // kill.
    EXPECT_EQ(Holder(path), std::nullopt);
    EXPECT_FALSE(ProcessIds(table->Entries()).contains(crashedId));
    ASSERT_TRUE(JoinSelf(path, 1));
    EXPECT_TRUE(table->IsFirstInstance());
}

TEST_F(InstanceTableTest, TableOutlivesTheInstanceThatMadeIt)
{
    CInstanceHelperProcess &first = StartJoined();
    // This process made the shared objects; it leaves first.
    table.reset();
    CInstanceHelperProcess &second = StartJoined();
    // A new table object only opens the shared memory. This process does not join in this test, so
    // just the two helpers are listed.
    table.emplace();
    ASSERT_TRUE(table->Open());
    EXPECT_EQ(ProcessIds(table->Entries()), (QList<qint64>{first.ProcessId(), second.ProcessId()}));

    ASSERT_TRUE(Ask(first, InstanceRequest::Close));
    ASSERT_TRUE(first.EndsCleanly());
    EXPECT_EQ(ProcessIds(table->Entries()), QList<qint64>{second.ProcessId()});
    // The second made the objects anew, so its clean end removes them.
    ASSERT_TRUE(Ask(second, InstanceRequest::Close));
    EXPECT_TRUE(second.EndsCleanly());
}

TEST_F(InstanceTableTest, ExitClosesEveryOtherInstance)
{
    for (int i = 0; i < 3; ++i)
        StartJoined(documents.filePath(QStringLiteral("doc%1.zup").arg(i)), 1);
    // This process joins too, so that its own entry is there to be passed over: four entries, but
    // only three requests counted below.
    ASSERT_TRUE(JoinSelf({}, 0));

    EXPECT_EQ(CloseOtherInstances(*table, OwnProcessId()), 3);
    for (const auto &helper : helpers) {
        EXPECT_EQ(helper->WaitFor(QStringLiteral("closing")), QStringLiteral("closing"));
        EXPECT_TRUE(helper->EndsCleanly());
    }
    // The helpers took their entries out as they ended; the caller's own must survive.
    EXPECT_EQ(ProcessIds(table->Entries()), QList<qint64>{OwnProcessId()});
}

TEST_F(InstanceTableTest, SharedObjectsAndSocketsAreThisUsersAlone)
{
    CInstanceChannel channel;
    ASSERT_TRUE(channel.Listen());
    struct stat socketInfo
    {
    };
    ASSERT_EQ(stat(QFile::encodeName(channel.ServerName()).constData(), &socketInfo), 0);
    // Masks the group and other bits only; the owner's bits may be anything. The folder below is
    // checked for its exact mode.
    EXPECT_EQ(socketInfo.st_mode & 077, 0u);
    struct stat folderInfo
    {
    };
    ASSERT_EQ(stat(QFile::encodeName(QFileInfo(channel.ServerName()).path()).constData(), &folderInfo), 0);
    EXPECT_EQ(folderInfo.st_mode & 0777, 0700u);

    // The table's memory: this user's alone.
    ASSERT_TRUE(JoinSelf({}, 0));
    struct stat memoryInfo
    {
    };
    ASSERT_EQ(stat(QFile::encodeName(SharedMemoryPath()).constData(), &memoryInfo), 0);
    EXPECT_EQ(memoryInfo.st_mode & 0777, 0600u);
    EXPECT_EQ(memoryInfo.st_uid, geteuid());
}

TEST_F(InstanceTableTest, TablesOfOtherUsersOrRuntimeFoldersNeverMeet)
{
    // Taken before the environment changes, because the name is derived from the runtime folder in
    // force at the time of the call.
    const QString name = CInstanceTable::SharedMemoryName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("/zup-instances-%1-").arg(geteuid()))) << name.toStdString();
    ASSERT_TRUE(JoinSelf({}, 0));

    QTemporaryDir otherRuntime;
    qputenv("XDG_RUNTIME_DIR", otherRuntime.path().toLocal8Bit());
    EXPECT_NE(CInstanceTable::SharedMemoryName(), name);
    {
        CInstanceTable other;
        // The same process id joins a second table here. The size of 1 below shows that this table
        // does not see the entry made in the first.
        EXPECT_EQ(other.Join({OwnProcessId(), {}, QStringLiteral("other"), 0, {}}),
                  CInstanceTable::JoinOutcome::Joined);
        EXPECT_EQ(other.Entries().size(), 1);
        EXPECT_TRUE(other.IsFirstInstance());
        // Taking out the last entry, together with the end of this scope, is what lets the shared
        // memory go. The check after it runs while the variable still names the other folder.
        ASSERT_TRUE(other.RemoveInstanceEntry(OwnProcessId()));
    }
    // Its last instance gone, the other folder's table is removed.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/shm") + CInstanceTable::SharedMemoryName()));
    // Back to the fixture's folder. The first table must have come through the other one's life
    // and removal unchanged.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    EXPECT_EQ(ProcessIds(table->Entries()), QList<qint64>{OwnProcessId()});
}

TEST_F(InstanceTableTest, TableThatCannotBeTrustedNeverRefusesAStart)
{
    // Lets go of the fixture's table first, so that it has no part in the memory prepared by hand
    // below.
    table.reset();
    const QByteArray name = QFile::encodeName(CInstanceTable::SharedMemoryName());
    const stInstanceEntry self{OwnProcessId(), {}, QStringLiteral("self"), 0, {}};
    // Memory of another layout, as an older build leaves it, is made anew.
    int descriptor = shm_open(name.constData(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(descriptor, 0);
    const QByteArray garbage(100, '\xff');
    ASSERT_EQ(write(descriptor, garbage.constData(), size_t(garbage.size())), garbage.size());
    close(descriptor);
    {
        CInstanceTable madeAnew;
        EXPECT_EQ(madeAnew.Join(self), CInstanceTable::JoinOutcome::Joined);
        EXPECT_EQ(ProcessIds(madeAnew.Entries()), QList<qint64>{OwnProcessId()});
        ASSERT_TRUE(madeAnew.RemoveInstanceEntry(OwnProcessId()));
    }
    // Memory that others may write is not used, and the start goes on without a table.
    descriptor = shm_open(name.constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(descriptor, 0);
    // Set explicitly because shm_open applies the umask to its mode: with 022, a requested 0666
    // would end as 0644 and others could not write.
    ASSERT_EQ(fchmod(descriptor, 0666), 0);
    close(descriptor);
    CInstanceTable openToOthers;
    // Unavailable, not Full: a caller can tell that it may start without a table from being one
    // instance too many.
    EXPECT_EQ(openToOthers.Join(self), CInstanceTable::JoinOutcome::Unavailable);
    EXPECT_FALSE(openToOthers.IsOpen());
    // Shared memory outlasts the process, so what the test made by hand it also removes by hand.
    shm_unlink(name.constData());
}

// Killed helpers cannot take out their own entries, so all places are still occupied when this
// process joins. The join has to drop the dead entries before it judges the table full.
TEST_F(InstanceTableTest, TableFullOfEndedInstancesTakesTheNextStart)
{
    for (int i = 0; i < CInstanceTable::MaxInstances; ++i)
        StartJoined();
    for (const auto &helper : helpers)
        helper->Kill();
    EXPECT_EQ(table->Join({OwnProcessId(), {}, QStringLiteral("self"), 0, {}}),
              CInstanceTable::JoinOutcome::Joined);
    EXPECT_EQ(ProcessIds(table->Entries()), QList<qint64>{OwnProcessId()});
}

// What a client of another user gets: 0 no answer, 1 accepted, 2 no connection.
int RequestAsUser(const QString &serverName, uid_t uid)
{
    // Encoded before the fork, so the child gets by with plain system calls and copies and never
    // enters Qt.
    const QByteArray path = QFile::encodeName(serverName);
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user id is given up, the process has no right left to
        // change its group.
        if (setgid(uid) != 0 || setuid(uid) != 0)
            _exit(3);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed above, which supplies the terminating null after the copied path.
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            _exit(2);
        if (write(fd, "close\n", 6) != 6)
            _exit(2);
        char answer[4] = {};
        // _exit skips the exit handlers and buffers inherited from the test process, which would
        // otherwise run twice. Anything but a full "ok" line, a closed connection included, counts
        // as no answer.
        _exit(read(fd, answer, 3) == 3 && std::memcmp(answer, "ok\n", 3) == 0 ? 1 : 0);
    }
    int status = 0;
    // The channel under test lives in this process, so its event loop must keep turning while the
    // child waits for an answer. A blocking waitpid would leave both waiting for each other.
    while (waitpid(child, &status, WNOHANG) == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // A child ended by a signal gives -1 and a failed change of user gives 3; neither matches a
    // result the test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(InstanceTableTest, RequestsOfAnotherUserAreRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    CInstanceChannel channel;
    ASSERT_TRUE(channel.Listen());
    int closeRequests = 0;
    QObject::connect(&channel, &CInstanceChannel::CloseRequested, [&] { ++closeRequests; });
    // Open the private folder and the socket, so that only the check of the
    // peer's user id stands in the way.
    const QString folder = QFileInfo(channel.ServerName()).path();
    // The folders need search permission for others and the socket needs write permission, or
    // connect would already fail.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(channel.ServerName()).constData(), 0777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(runtime.path()).constData(), 0755), 0);

    // The expected 0, as opposed to 2, shows that the connection was made and the request then
    // went unanswered.
    EXPECT_EQ(RequestAsUser(channel.ServerName(), 65534), 0);
    // Delivers anything still queued, so that a late close request would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(closeRequests, 0);

    // The counterpart: under the test's own user id the same request is accepted and counted once,
    // so the refusal above is due to the user and not to a channel that answers nobody.
    EXPECT_EQ(RequestAsUser(channel.ServerName(), 0), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(closeRequests, 1);
}

} // namespace
