#include "docfile/SafeSave.h"

#include "DocfileTestSupport.h"
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "support/CRecordingServices.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

// Files written by this process may not grow past the limit while it lives.
class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {bytes, m_previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

  private:
    struct rlimit m_previous
    {
    };
    void (*m_previousHandler)(int) = nullptr;
};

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
