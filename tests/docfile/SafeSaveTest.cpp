#include "docfile/SafeSave.h"

#include "DocfileTestSupport.h"
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "support/CRecordingServices.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct stat StatusOf(const QString &path)
{
    struct stat status
    {
    };
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    return status;
}

bool WriteText(const QString &path, const QByteArray &text)
{
    QString error;
    return SaveFileAtomically(
        path, [&text](QIODevice &device) { return device.write(text) == text.size(); }, &error);
}

} // namespace

// Every save makes a new file: it must not take away another user's file or
// its group, nor open up a file its owner had closed.
TEST(SafeSaveTest, NewFileTakesTheModeGroupAndOwnerOfTheOneItReplaces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spec.zup"));
    ASSERT_TRUE(WriteAll(path, "before"));
    const bool root = geteuid() == 0;
    // Root gives the file away; others keep it and change only the mode.
    const uid_t owner = root ? 65534 : geteuid();
    const gid_t group = root ? 65534 : getegid();
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), owner, group), 0);
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);

    ASSERT_TRUE(WriteText(path, "after"));
    EXPECT_EQ(ReadAll(path), QByteArray("after"));
    const struct stat status = StatusOf(path);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
}

// Names whose temporary name beside them would pass the file system's limit:
// the save writes under a short name and renames it; the file keeps its mode
// and nothing else is left in the folder.
TEST(SafeSaveTest, NamesUpToTheFileSystemsLimitAreSaved)
{
    const QString names[] = {
        QString(245, u'a') + QStringLiteral(".zup"),         // 249 bytes
        QString(251, u'b') + QStringLiteral(".zup"),         // 255 bytes
        QString(82, QChar(0x540D)) + QStringLiteral(".zup"), // 250 bytes
        QString(83, QChar(0x540D)) + QStringLiteral(".zup"), // 253 bytes
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        ASSERT_TRUE(WriteText(path, "first"));
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0600), 0);
        ASSERT_TRUE(WriteText(path, "second"));
        EXPECT_EQ(ReadAll(path), QByteArray("second"));
        EXPECT_EQ(StatusOf(path).st_mode & 07777, 0600u);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{name});
    }
}

// A name the file system cannot take is refused with the reason in the user's
// language, and the save leaves nothing behind.
TEST(SafeSaveTest, NameLongerThanTheFileSystemAllowsIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    QString error;
    const bool saved = SaveFileAtomically(
        dir.filePath(QString(256, u'c')), [](QIODevice &device) { return device.write("x") == 1; }, &error);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, GetMessageCatalog().FileNameTooLong());
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The box says what the system said, in the user's language, below the
// message that the file could not be written; the file stays as it was.
TEST(SafeSaveTest, FailedWriteShowsItsReasonInTheBoxInTheUsersLanguage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spec.zup"));
    ASSERT_TRUE(WriteAll(path, "previous content"));
    CMessageCatalog &catalog = GetMessageCatalog();
    const int language = catalog.GetLanguage();
    for (const int shown : {kLanguageJapanese, kLanguageEnglish}) {
        catalog.SetLanguage(shown);
        CRecordingServices services;
        ResetDocument document;
        CXmlSerializer serializer(document.data);
        {
            const FileSizeLimit limit(512);
            EXPECT_FALSE(serializer.WriteDocument(path));
        }
        EXPECT_EQ(ReadAll(path), QByteArray("previous content"));
        ASSERT_EQ(services.messages.size(), 1);
        const QString expected =
            FillPlaceholders(catalog.FileCannotWrite(), {path}) + u'\n' + catalog.FileSizeLimitExceeded();
        EXPECT_EQ(services.messages[0].text.toStdString(), expected.toStdString());
    }
    catalog.SetLanguage(language);
}

// A write its caller withdraws just before the rename (the file changed
// meanwhile) leaves the file as it was and nothing beside it, and says
// nothing: the caller tells why.
TEST(SafeSaveTest, AWriteWithdrawnBeforeItsRenameLeavesTheFileAndSaysNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spec.zup"));
    ASSERT_TRUE(WriteAll(path, "previous content"));
    CRecordingServices services;
    ResetDocument document;
    CXmlSerializer serializer(document.data);
    serializer.SetReplaceCheck([] { return false; });
    EXPECT_FALSE(serializer.WriteDocument(path));
    EXPECT_TRUE(serializer.WasWithdrawn());
    EXPECT_TRUE(serializer.ErrorString().isEmpty());
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(ReadAll(path), QByteArray("previous content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("spec.zup")});

    serializer.SetReplaceCheck([] { return true; });
    EXPECT_TRUE(serializer.WriteDocument(path));
    EXPECT_FALSE(serializer.WasWithdrawn());
    EXPECT_NE(ReadAll(path), QByteArray("previous content"));
}

namespace {

// A file of the program's own pattern beside the target, as a write killed by kill -9
// leaves it; aged by the seconds given.
QString LeaveFileBeside(const QString &folder, const QString &name, int ageSeconds)
{
    const QString path = folder + u'/' + name;
    EXPECT_TRUE(WriteAll(path, "part of a print"));
    const timespec times[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
    EXPECT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    return path;
}

QStringList FolderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

// A write killed by kill -9 leaves its file beside the target; the next write there removes
// it. Files of other names, files still locked by a live write (of this or another
// instance) and files touched moments ago stay.
TEST(SafeSaveTest, TheNextWriteBesideRemovesOnlyTheProgramsOwnLeftovers)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    constexpr int kOld = 3600;
    LeaveFileBeside(folder, QStringLiteral(".~zup0123456789abcdef"), kOld);
    const QString locked = LeaveFileBeside(folder, QStringLiteral(".~zup1111111111111111"), kOld);
    LeaveFileBeside(folder, QStringLiteral(".~zup2222222222222222"), 0);
    const QStringList others = {
        QStringLiteral(".~zup0123456789ABCDEF"),  // not the program's spelling
        QStringLiteral(".~zup0123456789abcde"),   // too short
        QStringLiteral(".~zup0123456789abcdef0"), // too long
        QStringLiteral("printed.pdf.Ab12Cd"),     // another program's temporary file
        QStringLiteral("~$printed.pdf"),
    };
    for (const QString &name : others)
        LeaveFileBeside(folder, name, kOld);
    // A link of the pattern is nobody's leftover: neither it nor what it names goes.
    const QString named = LeaveFileBeside(folder, QStringLiteral("named.txt"), kOld);
    ASSERT_EQ(symlink("named.txt",
                      QFile::encodeName(folder + QStringLiteral("/.~zup3333333333333333")).constData()),
              0);
    QFile holder(locked);
    ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
    ASSERT_EQ(flock(holder.handle(), LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(WriteText(folder + QStringLiteral("/printed.pdf"), "whole"));
    QStringList expected = others;
    expected << QStringLiteral(".~zup1111111111111111") << QStringLiteral(".~zup2222222222222222")
             << QStringLiteral(".~zup3333333333333333") << QStringLiteral("named.txt")
             << QStringLiteral("printed.pdf");
    expected.sort();
    QStringList entries = FolderEntries(folder);
    entries.sort();
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(ReadAll(named), QByteArray("part of a print"));

    // Once the live write has ended its file is a leftover like any other.
    holder.close();
    ASSERT_TRUE(WriteText(folder + QStringLiteral("/printed.pdf"), "whole again"));
    EXPECT_FALSE(QFileInfo::exists(locked));
}

namespace {

// Whether the folder's file system makes unnamed files.
bool MakesUnnamedFiles(const QString &folder)
{
    const int fd = open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// Saves the bytes at path in a child process that the file-size limit kills in the middle of
// its write, as kill -9 would: the signal that ended it.
int SaveKilledMidWrite(const QString &path, const QByteArray &bytes)
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{64, 64};
        std::signal(SIGXFSZ, SIG_DFL);
        if (setrlimit(RLIMIT_FSIZE, &limit) == 0)
            WriteText(path, bytes);
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFSIGNALED(status))
        return 0;
    return WTERMSIG(status);
}

} // namespace

// A save killed in the middle of its write leaves the old file whole. Where the file system
// has no unnamed files (FAT, SMB, NFS version 3) it leaves one file of the program's own
// pattern, which a later save there removes once nobody's live write can be holding it;
// with unnamed files it leaves nothing at all.
TEST(SafeSaveTest, AKilledSaveLeavesNothingALaterSaveDoesNotRemove)
{
    for (const bool unnamed : {false, true}) {
        SCOPED_TRACE(unnamed ? "unnamed files" : "no unnamed files");
        QTemporaryDir dir;
        if (unnamed && !MakesUnnamedFiles(dir.path()))
            continue;
        const QString path = dir.filePath(QStringLiteral("spec.zup"));
        ASSERT_TRUE(WriteAll(path, "old content"));
        UseUnnamedNewFiles(unnamed);
        const int signal = SaveKilledMidWrite(path, QByteArray(64 * 1024, 'n'));
        UseUnnamedNewFiles(true);
        ASSERT_EQ(signal, SIGXFSZ);
        EXPECT_EQ(ReadAll(path), QByteArray("old content"));
        QStringList left = FolderEntries(dir.path());
        left.removeOne(QStringLiteral("spec.zup"));
        if (unnamed) {
            EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
            continue;
        }
        ASSERT_EQ(left.size(), 1);
        EXPECT_TRUE(IsOwnFileBesideName(left.constFirst())) << left.constFirst().toStdString();
        const timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(left.constFirst())).constData(), old, 0),
                  0);
        UseUnnamedNewFiles(false);
        EXPECT_TRUE(WriteText(path, "new content"));
        UseUnnamedNewFiles(true);
        EXPECT_EQ(ReadAll(path), QByteArray("new content"));
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("spec.zup")});
    }
}

// Every writer and print follows a symbolic link to the file it names, also one still
// missing: the link stays a link.
TEST(SafeSaveTest, ASaveThroughALinkWritesTheFileItNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "link to a file" : "dangling link");
        const QString named =
            dir.filePath(existing ? QStringLiteral("real/a.csv") : QStringLiteral("real/b.csv"));
        const QString link = dir.filePath(existing ? QStringLiteral("a-link") : QStringLiteral("b-link"));
        if (existing)
            ASSERT_TRUE(WriteAll(named, "old"));
        ASSERT_EQ(symlink(existing ? "real/a.csv" : "real/b.csv", QFile::encodeName(link).constData()), 0);
        EXPECT_EQ(FileAWriteReplaces(link), named);
        for (const bool unnamed : {true, false}) {
            UseUnnamedNewFiles(unnamed);
            EXPECT_TRUE(WriteText(link, unnamed ? "through the link" : "again"));
            UseUnnamedNewFiles(true);
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_EQ(ReadAll(named), QByteArray(unnamed ? "through the link" : "again"));
        }
    }
    EXPECT_EQ(FolderEntries(dir.filePath(QStringLiteral("real"))),
              (QStringList{QStringLiteral("a.csv"), QStringLiteral("b.csv")}));
}

// The door on a full disk: the user is told once, in the interface language, which file and
// why; the old file stays, nothing is left beside it, and the next write with room is whole.
TEST(SafeSaveTest, AWholeFileWriteOnAFullDiskIsToldOnceAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.txt"));
    ASSERT_TRUE(WriteAll(path, "old content"));
    const QByteArray bytes(64 * 1024, 'n');
    CMessageCatalog &catalog = GetMessageCatalog();
    const int language = catalog.GetLanguage();
    for (const int shown : {kLanguageJapanese, kLanguageEnglish}) {
        catalog.SetLanguage(shown);
        CRecordingServices services;
        {
            const FileSizeLimit limit(512);
            EXPECT_FALSE(WriteWholeFile(path, bytes));
        }
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text,
                  catalog.CannotWriteToFile(path, catalog.FileSizeLimitExceeded()));
        EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Warning);
        EXPECT_EQ(ReadAll(path), QByteArray("old content"));
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("export.txt")});
    }
    catalog.SetLanguage(kLanguageEnglish);
    EXPECT_EQ(catalog.CannotWriteToFile(u"/d/a.csv"_qs, catalog.NoSpaceOnDisk()),
              u"Could not write the file \"/d/a.csv\".\nThere is not enough space on the disk.\n"
              u"A file that was there before is left as it was."_qs);
    catalog.SetLanguage(kLanguageJapanese);
    EXPECT_EQ(catalog.CannotWriteToFile(u"/d/a.csv"_qs, catalog.NoSpaceOnDisk()),
              u"ファイル \"/d/a.csv\" に書き込めませんでした。\nディスクの空き領域が足りません。\n"
              u"以前からあったファイルはそのまま残っています。"_qs);
    catalog.SetLanguage(language);

    CRecordingServices services;
    ASSERT_TRUE(WriteWholeFile(path, bytes));
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(ReadAll(path), bytes);
}

// A writer whose write fails without saying so (it ignores what write returned) is caught
// by the door all the same.
TEST(SafeSaveTest, AFailedWriteTheWriterIgnoredStillFailsTheSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.txt"));
    ASSERT_TRUE(WriteAll(path, "old content"));
    QString error;
    {
        const FileSizeLimit limit(512);
        EXPECT_FALSE(SaveFileAtomically(
            path,
            [](QIODevice &device) {
                for (int i = 0; i < 64; ++i)
                    device.write(QByteArray(1024, 'x'));
                return true;
            },
            &error));
    }
    EXPECT_EQ(error, GetMessageCatalog().FileSizeLimitExceeded());
    EXPECT_EQ(ReadAll(path), QByteArray("old content"));
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("export.txt")});
}
