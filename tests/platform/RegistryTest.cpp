#include "platform/core/Registry.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/SystemErrorText.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace {

// The kind of what the path names itself, a link not followed.
mode_t FileKind(const QString &path)
{
    struct stat status
    {
    };
    return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

using ToldTroubles = QList<std::tuple<RegistryTrouble, QString, QString>>;

// The store in a folder of its own for one test, and what it tells.
class RegistryFolderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        SetRegistryFolder(m_folder.path());
        SetRegistryTroubleHandler(
            [this](RegistryTrouble trouble, const QString &name, const QString &reason) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_told.append({trouble, name, reason});
            });
    }
    void TearDown() override
    {
        SetRegistryTroubleHandler({});
        SetRegistryFolder(m_home);
    }
    ToldTroubles Told()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_told;
    }
    QString File() const { return m_folder.filePath(QStringLiteral("Kelmar/Zup.conf")); }
    // The file as a fresh QSettings reads it: a copy, which no store of this process has read.
    std::unique_ptr<QSettings> ReadBack(const QString &copyName = QStringLiteral("copy.conf")) const
    {
        const QString copy = m_folder.filePath(copyName);
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(File(), copy));
        return std::make_unique<QSettings>(copy, QSettings::IniFormat);
    }

    QTemporaryDir m_folder;
    QString m_home;
    std::mutex m_mutex;
    ToldTroubles m_told;
};

} // namespace

TEST(Registry, DwordDefaultsAndRoundTrip)
{
    EXPECT_EQ(GetRegistryDword("test/missing", 1), 1);
    ASSERT_TRUE(SetRegistryDword("test/language", 0));
    EXPECT_EQ(GetRegistryDword("test/language", 1), 0);
    ASSERT_TRUE(SetRegistryDword("test/negative", -5));
    EXPECT_EQ(GetRegistryDword("test/negative", 1), -5);
    ASSERT_TRUE(SetRegistryString("test/text", "abc"));
    EXPECT_EQ(GetRegistryDword("test/text", 7), 7) << "a text is not a 32-bit value";
}

TEST(Registry, StringDefaultsAndLimits)
{
    EXPECT_EQ(GetRegistryString("test/none", "dflt"), "dflt");
    ASSERT_TRUE(SetRegistryString("test/term", QStringLiteral("単位機能")));
    EXPECT_EQ(GetRegistryString("test/term", "x"), QStringLiteral("単位機能"));
    ASSERT_TRUE(SetRegistryString("test/long", QString(40000, 'a')));
    EXPECT_EQ(GetRegistryString("test/long", "short"), "short");
}

TEST(Registry, TheStoreFollowsAMoveToAnotherFolderAndBack)
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ASSERT_TRUE(SetRegistryDword("test/moved", 1));
    QTemporaryDir other;
    SetRegistryFolder(other.path());
    EXPECT_EQ(GetRegistryDword("test/moved", 7), 7);
    ASSERT_TRUE(SetRegistryDword("test/moved", 2));
    EXPECT_TRUE(RegistryFileName().startsWith(other.path())) << RegistryFileName().toStdString();
    SetRegistryFolder(home);
    EXPECT_EQ(GetRegistryDword("test/moved", 7), 1);
}

// A settings file whose lock is a folder or a FIFO, that is a folder, a FIFO or
// a link loop itself, that is far larger than the program's, or that does not
// parse is told once, with its name, and never
// waited for without end: writes fail at once from then on, the file keeps
// what it is and holds, and reads give what could be read, else the defaults.
TEST(Registry, ASettingsFileThatCannotBeLockedOrReadIsToldOnceAndNeverWaitedFor)
{
    const QByteArray readable("[General]\nlanguage=0\n");
    const QByteArray unparsed("[General\nlanguage=0\n\0\xff", 23);
    struct Case
    {
        const char *name;
        std::function<void(const QString &file)> prepare;
        RegistryTrouble trouble;
        int32_t language;
    };
    const Case cases[] = {
        {"lock is a folder",
         [&](const QString &file) {
             ASSERT_TRUE(WriteAll(file, readable));
             ASSERT_TRUE(QDir().mkpath(file + QStringLiteral(".lock")));
         },
         RegistryTrouble::Locked, 0},
        {"lock is a FIFO",
         [&](const QString &file) {
             ASSERT_TRUE(WriteAll(file, readable));
             ASSERT_EQ(mkfifo(QFile::encodeName(file + QStringLiteral(".lock")), 0600), 0);
         },
         RegistryTrouble::Locked, 0},
        {"file is larger than any settings file",
         [&](const QString &file) {
             ASSERT_TRUE(WriteAll(file, readable));
             ASSERT_TRUE(QFile::resize(file, RegistryFileLimitBytes() + 1));
         },
         RegistryTrouble::TooLarge, 1},
        {"file is a folder", [](const QString &file) { ASSERT_TRUE(QDir().mkpath(file)); },
         RegistryTrouble::Unreadable, 1},
        {"file does not parse", [&](const QString &file) { ASSERT_TRUE(WriteAll(file, unparsed)); },
         RegistryTrouble::Unreadable, 1},
        // Read as QSettings reads it, the list would first ask room for four billion values.
        {"file holds a list that claims four billion values",
         [&](const QString &file) {
             ASSERT_TRUE(WriteAll(file, readable + "big=@Variant(\\0\\0\\0\\t\\0\\xff\\xff\\xff\\xfe)\n"));
         },
         RegistryTrouble::Unreadable, 1},
        {"file is a FIFO", [](const QString &file) { ASSERT_EQ(mkfifo(QFile::encodeName(file), 0600), 0); },
         RegistryTrouble::Unreadable, 1},
        {"file is a link loop",
         [](const QString &file) { ASSERT_EQ(symlink("Zup.conf", QFile::encodeName(file)), 0); },
         RegistryTrouble::Unreadable, 1},
    };
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Kelmar"))));
        const QString file = folder.filePath(QStringLiteral("Kelmar/Zup.conf"));
        c.prepare(file);
        // Only a regular file is read here: a FIFO would block the test.
        const mode_t kind = FileKind(file);
        const QByteArray before = S_ISREG(kind) ? ReadAll(file) : QByteArray();
        SetRegistryFolder(folder.path());
        std::mutex mutex;
        QList<std::pair<RegistryTrouble, QString>> told;
        SetRegistryTroubleHandler([&](RegistryTrouble trouble, const QString &name, const QString &) {
            const std::lock_guard<std::mutex> lock(mutex);
            told.append({trouble, name});
        });
        // On a thread of its own, so that a wait without end fails the test instead of hanging it.
        struct stSeen
        {
            bool written = true;
            bool textWritten = true;
            int32_t language = -1;
            int32_t value = -1;
        };
        auto seen = std::make_shared<std::promise<stSeen>>();
        std::future<stSeen> result = seen->get_future();
        std::thread([seen] {
            stSeen got;
            got.written = SetRegistryDword(QStringLiteral("test/value"), 5);
            got.textWritten = SetRegistryString(QStringLiteral("test/text"), QStringLiteral("x"));
            got.language = GetRegistryDword(QStringLiteral("language"), 1);
            got.value = GetRegistryDword(QStringLiteral("test/value"), 7);
            seen->set_value(got);
        }).detach();
        ASSERT_EQ(result.wait_for(std::chrono::seconds(30)), std::future_status::ready)
            << "waits without end";
        const stSeen got = result.get();
        EXPECT_FALSE(got.written);
        EXPECT_FALSE(got.textWritten);
        EXPECT_EQ(got.language, c.language);
        EXPECT_EQ(got.value, 7);
        EXPECT_EQ(FileKind(file), kind);
        if (S_ISREG(kind))
            EXPECT_EQ(ReadAll(file), before);
        SetRegistryTroubleHandler({});
        const std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(told, (QList<std::pair<RegistryTrouble, QString>>{{c.trouble, file}}));
    }
    SetRegistryFolder(home);
}

// The store writes the whole file itself: every text and name comes back as QSettings reads
// it, and values the program did not write (another program's, an older one's) stay as they were.
TEST_F(RegistryFolderTest, EveryValueIsWrittenAsQSettingsReadsItAndOthersStay)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(File()).path()));
    {
        QSettings other(File(), QSettings::IniFormat);
        other.setValue(QStringLiteral("foreign/bytes"), QByteArray("\0\xff\x01"
                                                                   "abc",
                                                                   6));
        other.setValue(QStringLiteral("foreign/list"),
                       QStringList{QStringLiteral("a"), QStringLiteral("b, c")});
        other.setValue(QStringLiteral("foreign/rect"), QRect(1, 2, 3, 4));
        other.setValue(QStringLiteral("General/inner"), QStringLiteral("in a group named General"));
        other.setValue(QStringLiteral("number"), 12);
    }
    const QList<std::pair<QString, QString>> texts = {
        {QStringLiteral("empty"), QString()},
        {QStringLiteral("blanks"), QStringLiteral(" lead and trail ")},
        {QStringLiteral("separators"), QStringLiteral("a;b,c=d")},
        {QStringLiteral("at"), QStringLiteral("@ByteArray(not bytes)")},
        {QStringLiteral("escapes"), QStringLiteral("quote\" back\\slash\ttab\nline\rreturn")},
        {QStringLiteral("nul"), QString(QChar(0)) + QStringLiteral("1f") + QChar(0x1b) + QStringLiteral("a")},
        {QStringLiteral("japanese"), QStringLiteral("単位機能の「文言」")},
        {QStringLiteral("beyond"), QStringLiteral("😀 and ") + QChar(0x7f) + QChar(0xff)},
        {QStringLiteral("with space"), QStringLiteral("name with a blank")},
        {QStringLiteral("名前"), QStringLiteral("a name beyond ASCII")},
        {QStringLiteral("group/inner/name"), QStringLiteral("a name in groups")},
        {QStringLiteral("Message-Child-en-Singular"), QStringLiteral("kid")},
    };
    ASSERT_TRUE(SetRegistryStrings(texts));
    ASSERT_TRUE(SetRegistryDword(QStringLiteral("dword"), -5));
    const std::unique_ptr<QSettings> read = ReadBack();
    EXPECT_EQ(read->status(), QSettings::NoError);
    for (const auto &[name, text] : texts) {
        EXPECT_EQ(read->value(name).toString(), text) << name.toStdString();
        EXPECT_EQ(GetRegistryString(name, QStringLiteral("default")), text) << name.toStdString();
    }
    EXPECT_EQ(GetRegistryDword(QStringLiteral("dword"), 7), -5);
    EXPECT_EQ(read->value(QStringLiteral("foreign/bytes")).toByteArray(), QByteArray("\0\xff\x01"
                                                                                     "abc",
                                                                                     6));
    EXPECT_EQ(read->value(QStringLiteral("foreign/list")).toStringList(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b, c")}));
    EXPECT_EQ(read->value(QStringLiteral("foreign/rect")).toRect(), QRect(1, 2, 3, 4));
    EXPECT_EQ(read->value(QStringLiteral("General/inner")).toString(),
              QStringLiteral("in a group named General"));
    EXPECT_EQ(read->value(QStringLiteral("number")).toInt(), 12);
    EXPECT_EQ(read->allKeys().size(), texts.size() + 6);
    EXPECT_TRUE(Told().isEmpty());
}

// A settings write on a disk without room for the file, or even for its lock, fails, keeps
// the old file whole and is told once with the reason, not as a lock held by another; the
// writes go on, and the first once there is room again is whole.
TEST_F(RegistryFolderTest, AWriteThatCannotBeWholeKeepsTheFileIsToldOnceAndTheNextIsWhole)
{
    QList<std::pair<QString, QString>> before;
    for (int i = 0; i < 64; ++i)
        before.append(
            {QStringLiteral("RecentFile%1").arg(i), QStringLiteral("/home/user/仕様書/spec-%1.zup").arg(i)});
    ASSERT_TRUE(SetRegistryStrings(before));
    const QByteArray written = ReadAll(File());
    ASSERT_GT(written.size(), 2048);
    const struct
    {
        const char *name;
        rlim_t room;
    } cases[] = {{"room for the lock, not for the file", 2048}, {"no room even for the lock", 4}};
    int failures = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray kept = ReadAll(File());
        {
            const FileSizeLimit full(c.room);
            EXPECT_FALSE(SetRegistryString(QStringLiteral("Lost"), QStringLiteral("not written")));
            EXPECT_FALSE(SetRegistryDword(QStringLiteral("LostToo"), 1));
        }
        ++failures;
        EXPECT_EQ(ReadAll(File()), kept) << "the old file stays whole";
        EXPECT_EQ(Told().size(), failures) << "told once";
        const ToldTroubles told = Told();
        if (told.size() == failures) {
            const auto &[trouble, name, reason] = told.last();
            EXPECT_EQ(trouble, RegistryTrouble::NotWritten);
            EXPECT_EQ(name, File());
            EXPECT_EQ(reason, SystemErrorText(EFBIG));
        }
        EXPECT_EQ(GetRegistryString(QStringLiteral("RecentFile63"), QString()),
                  QStringLiteral("/home/user/仕様書/spec-63.zup"));
        EXPECT_FALSE(QFileInfo::exists(File() + QStringLiteral(".lock")));

        ASSERT_TRUE(SetRegistryString(QStringLiteral("After"), QString::fromLatin1(c.name)));
        const std::unique_ptr<QSettings> read = ReadBack();
        EXPECT_EQ(read->allKeys().size(), before.size() + 1);
        for (const auto &[key, value] : before)
            EXPECT_EQ(read->value(key).toString(), value);
        EXPECT_EQ(read->value(QStringLiteral("After")).toString(), QString::fromLatin1(c.name));
        EXPECT_FALSE(read->contains(QStringLiteral("Lost")));
        EXPECT_EQ(Told().size(), failures) << "a write that succeeds tells nothing";
        ASSERT_TRUE(SetRegistryStrings({{QStringLiteral("After"), QString()}}));
    }
}

// The size limit holds for a file that grows while the program runs: the store stops reading
// and writing it, tells it once, and never writes over it.
TEST_F(RegistryFolderTest, AFileThatGrowsPastTheLimitWhileRunningIsNeitherReadNorWritten)
{
    ASSERT_TRUE(SetRegistryDword(QStringLiteral("test/value"), 5));
    ASSERT_EQ(GetRegistryDword(QStringLiteral("test/value"), 7), 5);
    ASSERT_TRUE(QFile::resize(File(), RegistryFileLimitBytes() + 1));
    const QDateTime stamp = QFileInfo(File()).lastModified();
    EXPECT_EQ(GetRegistryDword(QStringLiteral("test/value"), 7), 7);
    EXPECT_FALSE(SetRegistryDword(QStringLiteral("test/value"), 6));
    EXPECT_EQ(GetRegistryDword(QStringLiteral("test/value"), 7), 7);
    EXPECT_EQ(QFileInfo(File()).size(), RegistryFileLimitBytes() + 1);
    EXPECT_EQ(QFileInfo(File()).lastModified(), stamp);
    EXPECT_EQ(Told(), (ToldTroubles{{RegistryTrouble::TooLarge, File(), QString()}}));
}

// Writes of the same size in the same millisecond are each read back: the store reads the
// file again whenever its size or time changed, and each write gives it a time of its own.
TEST_F(RegistryFolderTest, EachWriteIsReadBackEvenWithinTheSameMillisecond)
{
    for (const char *text : {"one", "two", "six", "ten"}) {
        ASSERT_TRUE(SetRegistryString(QStringLiteral("shared"), QString::fromLatin1(text)));
        EXPECT_EQ(GetRegistryString(QStringLiteral("shared"), QString()), QString::fromLatin1(text));
    }
}

// The store keeps what it read, but another writer's change, whether it puts a new file in
// place or writes the file over, is read by the next read and kept by the next write.
TEST_F(RegistryFolderTest, AnotherWritersChangeIsReadAgainAndKeptByTheNextWrite)
{
    ASSERT_TRUE(SetRegistryStrings({{QStringLiteral("mine"), QStringLiteral("one")},
                                    {QStringLiteral("theirs"), QStringLiteral("aaa")}}));
    ASSERT_EQ(GetRegistryString(QStringLiteral("theirs"), QString()), QStringLiteral("aaa"));
    {
        // Another process's QSettings puts a new file in place.
        const std::unique_ptr<QSettings> other = ReadBack();
        other->setValue(QStringLiteral("theirs"), QStringLiteral("bbb"));
        other->setValue(QStringLiteral("added"), QStringLiteral("new"));
        other->sync();
        ASSERT_EQ(std::rename(QFile::encodeName(other->fileName()), QFile::encodeName(File())), 0);
    }
    EXPECT_EQ(GetRegistryString(QStringLiteral("theirs"), QString()), QStringLiteral("bbb"));
    EXPECT_EQ(GetRegistryString(QStringLiteral("added"), QString()), QStringLiteral("new"));
    // Written over in place.
    QByteArray text = ReadAll(File());
    text.replace("theirs=bbb", "theirs=cccc");
    ASSERT_TRUE(WriteAll(File(), text));
    EXPECT_EQ(GetRegistryStrings({{QStringLiteral("theirs"), QString()}, {QStringLiteral("none"), QStringLiteral("-")}}),
              (QStringList{QStringLiteral("cccc"), QStringLiteral("-")}));

    ASSERT_TRUE(SetRegistryString(QStringLiteral("mine"), QStringLiteral("two")));
    const std::unique_ptr<QSettings> read = ReadBack();
    EXPECT_EQ(read->value(QStringLiteral("mine")).toString(), QStringLiteral("two"));
    EXPECT_EQ(read->value(QStringLiteral("theirs")).toString(), QStringLiteral("cccc"));
    EXPECT_EQ(read->value(QStringLiteral("added")).toString(), QStringLiteral("new"));
    EXPECT_TRUE(Told().isEmpty());
}

// While another process holds the file's lock a write neither waits nor fails: its values are
// kept, read back here at once, and later ones wait behind them. Another writer's change to the
// file meanwhile stays. Once the holder lets go, a thread of the store writes them all, nothing
// told; a change then is written at once again.
TEST_F(RegistryFolderTest, WritesUnderAnotherHoldersLockWaitAndAreWrittenOnceItIsLetGo)
{
    ASSERT_TRUE(SetRegistryString(QStringLiteral("mine"), QStringLiteral("zero")));
    auto holder = std::make_unique<QLockFile>(File() + QStringLiteral(".lock"));
    ASSERT_TRUE(holder->tryLock(0));
    EXPECT_TRUE(SetRegistryString(QStringLiteral("mine"), QStringLiteral("one")));
    EXPECT_TRUE(SetRegistryDword(QStringLiteral("count"), 1));
    EXPECT_TRUE(SetRegistryString(QStringLiteral("mine"), QStringLiteral("two")));
    EXPECT_TRUE(holder->isLocked()) << "every write returned with the lock still held";
    EXPECT_EQ(GetRegistryString(QStringLiteral("mine"), QString()), QStringLiteral("two"));
    EXPECT_EQ(GetRegistryDword(QStringLiteral("count"), 0), 1);
    EXPECT_EQ(ReadBack()->value(QStringLiteral("mine")).toString(), QStringLiteral("zero"));
    {
        // The holder writes its own value before it lets go.
        const std::unique_ptr<QSettings> other = ReadBack(QStringLiteral("other.conf"));
        other->setValue(QStringLiteral("theirs"), QStringLiteral("kept"));
        other->sync();
        ASSERT_EQ(std::rename(QFile::encodeName(other->fileName()), QFile::encodeName(File())), 0);
    }
    EXPECT_EQ(GetRegistryString(QStringLiteral("mine"), QString()), QStringLiteral("two"));
    holder.reset();

    const auto written = [this] { return ReadBack()->value(QStringLiteral("count")).toInt() == 1; };
    for (const QDeadlineTimer patience(std::chrono::seconds(30)); !written() && !patience.hasExpired();)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::unique_ptr<QSettings> read = ReadBack();
    EXPECT_EQ(read->value(QStringLiteral("mine")).toString(), QStringLiteral("two"));
    EXPECT_EQ(read->value(QStringLiteral("count")).toInt(), 1);
    EXPECT_EQ(read->value(QStringLiteral("theirs")).toString(), QStringLiteral("kept"));
    EXPECT_TRUE(FinishRegistryWrites());
    EXPECT_TRUE(SetRegistryString(QStringLiteral("mine"), QStringLiteral("three")));
    EXPECT_EQ(ReadBack()->value(QStringLiteral("mine")).toString(), QStringLiteral("three"));
    EXPECT_TRUE(Told().isEmpty());
}

// A run that ends while another process still holds the lock says so once, as StillLocked,
// and leaves the file as it was.
TEST_F(RegistryFolderTest, ARunThatEndsUnderAnotherHoldersLockSaysTheChangesAreNotSaved)
{
    ASSERT_TRUE(SetRegistryString(QStringLiteral("mine"), QStringLiteral("zero")));
    const QByteArray before = ReadAll(File());
    QLockFile holder(File() + QStringLiteral(".lock"));
    ASSERT_TRUE(holder.tryLock(0));
    EXPECT_TRUE(SetRegistryString(QStringLiteral("mine"), QStringLiteral("one")));
    EXPECT_FALSE(FinishRegistryWrites());
    EXPECT_EQ(ReadAll(File()), before);
    EXPECT_EQ(Told(), (ToldTroubles{{RegistryTrouble::StillLocked, File(), QString()}}));
}
