#include "platform/core/Registry.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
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
        SetRegistryTroubleHandler([&](RegistryTrouble trouble, const QString &name) {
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
