// Printing into a PDF file on a disk that fills up: the program says it failed, in
// either language, and the file printed there before is left whole.

#include "app/CPrintRouting.h"
#include "app/PrinterSetup.h"
#include "catalogue/CMessageCatalog.h"
#include "model/stPrintSettings.h"
#include "support/FileBytes.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QPrintDialog>
#include <QPrinter>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A folder whose file system has no room left once Fill is called. Where this process
// may mount one, the folder is a small memory file system filled to the brim; elsewhere
// (no administrator's rights) a limit on file sizes makes every write past its first
// bytes fail the same way, until the folder goes.
class CFullFolder
{
  public:
    enum class Kind { MountedAndFilled, FileSizeLimit };

    explicit CFullFolder(Kind kind) : m_kind(kind)
    {
        m_path = m_holder.filePath(QStringLiteral("disk"));
        QDir().mkpath(m_path);
        if (kind == Kind::MountedAndFilled)
            m_mounted = mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                              "size=8m,mode=0700") == 0;
    }
    ~CFullFolder()
    {
        Release();
        if (m_mounted)
            umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    CFullFolder(const CFullFolder &) = delete;
    CFullFolder &operator=(const CFullFolder &) = delete;

    // False where this kind cannot be had.
    bool IsReady() const { return m_holder.isValid() && (m_kind == Kind::FileSizeLimit || m_mounted); }
    QString FilePath(const QString &name) const { return m_path + u'/' + name; }
    static QString FillerName() { return QStringLiteral("filler"); }

    bool Fill()
    {
        if (m_kind == Kind::FileSizeLimit) {
            getrlimit(RLIMIT_FSIZE, &m_oldLimit);
            m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, m_oldLimit.rlim_max};
            m_limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
            return m_limited;
        }
        const int fd = open(QFile::encodeName(FilePath(FillerName())).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(64 * 1024, 'x');
        int code = 0;
        for (;;) {
            if (write(fd, block.constData(), size_t(block.size())) < 0) {
                code = errno;
                break;
            }
        }
        // Blocks the last writes left part-used.
        while (write(fd, "x", 1) == 1) {
        }
        close(fd);
        return code == ENOSPC;
    }

    void Release()
    {
        if (!m_limited)
            return;
        setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        std::signal(SIGXFSZ, m_oldSignal);
        m_limited = false;
    }

    // Room again, as when the user has made some.
    void MakeRoom()
    {
        Release();
        QFile::remove(FilePath(FillerName()));
    }

    QStringList Entries() const { return QDir(m_path).entryList(QDir::Files | QDir::Hidden | QDir::System); }

  private:
    Kind m_kind;
    QTemporaryDir m_holder;
    QString m_path;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_oldLimit{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

class PrintToFullDiskEndToEndTest : public ShellSessionTest
{
  protected:
    void TearDown() override
    {
        ApplicationPrinter().setOutputFileName(QString());
        GetPrintTargetChoice() = m_savedChoice;
        ShellSessionTest::TearDown();
    }

    // Prints the target into the file through the print dialog; the messages the program showed.
    QStringList PrintInto(const QString &file, int target, CFullFolder *fullAfterDialog = nullptr)
    {
        GetPrintTargetChoice() = {CPrintRouting::Notes, 1 << target};
        ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);
        ApplicationPrinter().setOutputFileName(file);
        ModalScript script;
        script.Then([fullAfterDialog](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            if (fullAfterDialog)
                ASSERT_TRUE(fullAfterDialog->Fill());
            dialog->accept();
        });
        script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(MainCommand::Print);
        EXPECT_TRUE(WaitFor([&script] { return script.Done(); }));
        if (fullAfterDialog)
            fullAfterDialog->Release();
        return script.messages;
    }

    stPrintTargetChoice m_savedChoice = GetPrintTargetChoice();
};

} // namespace

TEST_F(PrintToFullDiskEndToEndTest, AFailedPrintSaysSoAndLeavesTheFilePrintedBefore)
{
    struct Case
    {
        CFullFolder::Kind kind;
        int language;
        int target;
    };
    const Case cases[] = {
        {CFullFolder::Kind::MountedAndFilled, kLanguageJapanese, CPrintRouting::Functions},
        {CFullFolder::Kind::FileSizeLimit, kLanguageJapanese, CPrintRouting::Functions},
        {CFullFolder::Kind::FileSizeLimit, kLanguageEnglish, CPrintRouting::HierarchicalIndex},
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    int ran = 0;
    for (const Case &c : cases) {
        CFullFolder folder(c.kind);
        if (!folder.IsReady())
            continue;
        ++ran;
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", target " << c.target);
        GetMessageCatalog().SetLanguage(c.language);
        const QString pdf = folder.FilePath(QStringLiteral("printed.pdf"));
        const QStringList printed = PrintInto(pdf, c.target);
        ASSERT_EQ(printed, QStringList{GetMessageCatalog().PrintedToFile(pdf)})
            << printed.join(u'|').toStdString();
        const QByteArray before = ReadAll(pdf);
        ASSERT_TRUE(before.startsWith("%PDF") && before.trimmed().endsWith("%%EOF"));

        const QStringList messages = PrintInto(pdf, c.target, &folder);
        const CMessageCatalog &catalog = GetMessageCatalog();
        EXPECT_EQ(messages, QStringList{catalog.CannotPrintToFile(pdf, catalog.PrintedFileCutShort())})
            << messages.join(u'|').toStdString();
        EXPECT_EQ(ReadAll(pdf), before) << "the file printed before";
        QStringList expected{QStringLiteral("printed.pdf")};
        if (c.kind == CFullFolder::Kind::MountedAndFilled)
            expected.prepend(CFullFolder::FillerName());
        EXPECT_EQ(folder.Entries(), expected) << "no part-printed file is left";

        // With room again the same print goes through whole: the failure did not stay with the printer.
        folder.MakeRoom();
        EXPECT_EQ(PrintInto(pdf, c.target), QStringList{catalog.PrintedToFile(pdf)});
        EXPECT_TRUE(ReadAll(pdf).trimmed().endsWith("%%EOF"));
    }
    EXPECT_GE(ran, 2);
    // The texts say what happened in the language they are in.
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    EXPECT_EQ(
        GetMessageCatalog().CannotPrintToFile(u"/d/a.pdf"_qs, u"理由。"_qs),
        u"ファイル \"/d/a.pdf\" に印刷できませんでした。\n理由。\n以前からあったファイルはそのまま残っています。"_qs);
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    EXPECT_EQ(
        GetMessageCatalog().CannotPrintToFile(u"/d/a.pdf"_qs, u"Why."_qs),
        u"Could not print to the file \"/d/a.pdf\".\nWhy.\nA file that was there before is left as it was."_qs);
    ASSERT_NO_FATAL_FAILURE(Close());
}
