// Printing and writing into a file on a disk that fills up: the program says it failed, in
// either language, with the file's name and the reason, and the file there before is left
// whole; once there is room again the next print or write is whole. Every print entry
// (the print dialog, the print previews' own Print) and every writer of a file (through
// the one door) is reached as a user reaches it where the way is practical.

#include "app/CDecisionTblMakeDlg.h"
#include "app/CPrintRouting.h"
#include "app/CTestSpecificationsDlg.h"
#include "app/PrinterSetup.h"
#include "app/TableMakerIds.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/SafeSave.h"
#include "editor/CRichEditCtrlEx.h"
#include "model/stPrintSettings.h"
#include "nlp/specconv/SpecTextFile.h"
#include "output/CRtfTableCollector.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CMessageSettingsPage.h"
#include "settings/CNaturalSentencePage.h"
#include "support/FileBytes.h"
#include "support/ShellSession.h"
#include "ui/CPrintPreviewWindow.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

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

    // limit: the largest file the file-size limit lets through.
    explicit CFullFolder(Kind kind, rlim_t limit = 4096) : m_kind(kind), m_limit(limit)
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
            const rlimit limit{m_limit, m_oldLimit.rlim_max};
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
    rlim_t m_limit;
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

    // Runs the preview command and prints into the file with the preview's own Print and
    // the print dialog it asks in; the messages the program showed.
    QStringList PreviewPrintInto(const QString &file, int command, CFullFolder *fullAfterDialog = nullptr)
    {
        ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);
        ApplicationPrinter().setOutputFileName(file);
        ModalScript script;
        script.Then([](QWidget *modal) {
            auto *preview = qobject_cast<CPrintPreviewWindow *>(modal);
            ASSERT_NE(preview, nullptr) << modal->metaObject()->className();
            QAction *print = preview->Command(QStringLiteral("printAction"));
            ASSERT_NE(print, nullptr);
            QTimer::singleShot(0, print, &QAction::trigger);
        });
        // The print dialog the preview's Print asks in, the file chosen before.
        script.Then([fullAfterDialog](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            if (fullAfterDialog)
                ASSERT_TRUE(fullAfterDialog->Fill());
            dialog->accept();
        });
        script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(command);
        EXPECT_TRUE(WaitFor([&script] { return script.Done(); }));
        if (fullAfterDialog)
            fullAfterDialog->Release();
        return script.messages;
    }

    stPrintTargetChoice m_savedChoice = GetPrintTargetChoice();
};

// Why a write into the folder failed, as the program says it.
QString FullReason(CFullFolder::Kind kind)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    return kind == CFullFolder::Kind::MountedAndFilled ? catalog.NoSpaceOnDisk()
                                                       : catalog.FileSizeLimitExceeded();
}

// Fills a table maker's dialog with the file name and presses its OK from the event loop.
template <class Dialog>
ModalScript::Handler FillTableMakerDialog(int fileNameId, const QString &path, CFullFolder *full)
{
    return [fileNameId, path, full](QWidget *modal) {
        auto *dialog = qobject_cast<Dialog *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        FindControl<QLineEdit>(dialog, fileNameId)->setText(path);
        if (full)
            ASSERT_TRUE(full->Fill());
        QTimer::singleShot(0, FindControl<QPushButton>(dialog, StandardControl::Ok), &QPushButton::click);
    };
}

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

// The print previews' own Print is the one safe print: on a full disk it says so, keeps the
// file printed before and leaves nothing beside it; with room again the next preview print
// in the same run is whole.
TEST_F(PrintToFullDiskEndToEndTest, ThePreviewsOwnPrintIsTheSafePrint)
{
    struct Case
    {
        CFullFolder::Kind kind;
        int language;
        int command;
    };
    const Case cases[] = {
        {CFullFolder::Kind::MountedAndFilled, kLanguageEnglish, MainCommand::PreviewFunctions},
        {CFullFolder::Kind::FileSizeLimit, kLanguageJapanese, MainCommand::PreviewFunctions},
        {CFullFolder::Kind::FileSizeLimit, kLanguageEnglish, MainCommand::PreviewIndentIndex},
        {CFullFolder::Kind::FileSizeLimit, kLanguageJapanese, MainCommand::PreviewHierarchicalIndex},
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    int ran = 0;
    for (const Case &c : cases) {
        CFullFolder folder(c.kind);
        if (!folder.IsReady())
            continue;
        ++ran;
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", command " << c.command);
        GetMessageCatalog().SetLanguage(c.language);
        const CMessageCatalog &catalog = GetMessageCatalog();
        const QString pdf = folder.FilePath(QStringLiteral("previewed.pdf"));
        ASSERT_EQ(PreviewPrintInto(pdf, c.command), QStringList{catalog.PrintedToFile(pdf)});
        const QByteArray before = ReadAll(pdf);
        ASSERT_TRUE(before.startsWith("%PDF") && before.trimmed().endsWith("%%EOF"));

        const QStringList messages = PreviewPrintInto(pdf, c.command, &folder);
        EXPECT_EQ(messages, QStringList{catalog.CannotPrintToFile(pdf, catalog.PrintedFileCutShort())})
            << messages.join(u'|').toStdString();
        EXPECT_EQ(ReadAll(pdf), before) << "the file printed before";
        QStringList expected{QStringLiteral("previewed.pdf")};
        if (c.kind == CFullFolder::Kind::MountedAndFilled)
            expected.prepend(CFullFolder::FillerName());
        EXPECT_EQ(folder.Entries(), expected) << "no part-printed file is left";

        folder.MakeRoom();
        EXPECT_EQ(PreviewPrintInto(pdf, c.command), QStringList{catalog.PrintedToFile(pdf)});
        const QByteArray after = ReadAll(pdf);
        EXPECT_TRUE(after.startsWith("%PDF") && after.trimmed().endsWith("%%EOF"));
    }
    EXPECT_GE(ran, 3);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// The writers of files as a user reaches them, on a full disk: each says once, in the
// interface language, which file it could not write and why; the file written there before
// is left as it was with nothing beside it, and the next write with room is whole.
TEST_F(PrintToFullDiskEndToEndTest, EveryWriterOnAFullDiskSaysSoAndKeepsTheOldFile)
{
    struct Writer
    {
        const char *name;
        // Writes the file; full, when given, is filled once the writer has all it asks for.
        // The messages shown, the questions answered as a user would.
        std::function<QStringList(const QString &path, CFullFolder *full)> write;
    };
    const auto command = [this](int id, ModalScript &script) {
        m_app->MainFrame()->OnCommand(id);
        EXPECT_TRUE(WaitFor([&script] { return script.Done(); }));
    };
    // A writer a dialog calls; informs: it says so when it has written the file.
    const auto direct = [](const std::function<void(const QString &)> &write, bool informs = false) {
        return [write, informs](const QString &path, CFullFolder *full) {
            ModalScript script;
            if (full)
                EXPECT_TRUE(full->Fill());
            if (full || informs)
                script.Press(QMessageBox::Ok);
            write(path);
            EXPECT_TRUE(WaitFor([&script] { return script.Done(); }));
            return script.messages;
        };
    };
    const std::vector<Writer> writers = {
        {"decision table (Logic-description plot > Decision table)",
         [&](const QString &path, CFullFolder *full) {
             ModalScript script;
             script.Then(FillTableMakerDialog<CDecisionTblMakeDlg>(DecisionTblDlg::FileName, path, full));
             // An existing file is replaced once the user agrees.
             const bool exists = QFileInfo::exists(path);
             if (exists)
                 script.Press(QMessageBox::Yes);
             script.Press(QMessageBox::Ok);
             command(MainCommand::DecisionTable, script);
             return script.messages.mid(exists ? 1 : 0);
         }},
        {"test specification",
         [&](const QString &path, CFullFolder *full) {
             ModalScript script;
             script.Then(
                 FillTableMakerDialog<CTestSpecificationsDlg>(TestSpecificationsDlg::FileName, path, full));
             // An existing file is replaced once the user agrees.
             const bool exists = QFileInfo::exists(path);
             if (exists)
                 script.Press(QMessageBox::Yes);
             script.Press(QMessageBox::Ok);
             command(MainCommand::TestSpecification, script);
             return script.messages.mid(exists ? 1 : 0);
         }},
        {"natural sentences into a text file",
         [&](const QString &path, CFullFolder *full) {
             stNaturalSentenceSettings &settings = GetDocumentData().naturalSentence;
             settings.Output = 2;
             settings.Scope = 2;
             settings.Filename = path;
             ModalScript script;
             script.Then([full](QWidget *dialog) {
                 ASSERT_NE(qobject_cast<CNaturalSentencePage *>(dialog), nullptr);
                 if (full)
                     ASSERT_TRUE(full->Fill());
                 qobject_cast<QDialog *>(dialog)->accept();
             });
             const bool exists = QFileInfo::exists(path);
             if (exists)
                 script.Press(QMessageBox::Yes);
             if (full)
                 script.Press(QMessageBox::Ok);
             command(MainCommand::GenerateNaturalLanguage, script);
             return script.messages.mid(exists ? 1 : 0);
         }},
        {"results log as text", direct([](const QString &path) {
             WriteTextExport(path, QStringLiteral("検査結果の行\n").repeated(8));
         })},
        {"terms export", direct([](const QString &path) { CMessageSettingsPage().ExportTo(path); }, true)},
        {"RTF export", direct([](const QString &path) {
             CRtfTableCollector document;
             document.SetDefaults();
             document.InsertHeading(QStringLiteral("1"), QStringLiteral("heading"));
             document.WriteFile(path);
         })},
        {"specification conversion file",
         [](const QString &path, CFullFolder *full) {
             QString message;
             if (full)
                 EXPECT_TRUE(full->Fill());
             if (SpecTextFile::WriteLines(path, QStringList(8, QStringLiteral("機能記述の行")), &message))
                 return QStringList();
             return QStringList{message};
         }},
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(OpenFunctionWindow(*GetDocumentData().functionHolder.GetRoot()), nullptr);
    for (const CFullFolder::Kind kind :
         {CFullFolder::Kind::MountedAndFilled, CFullFolder::Kind::FileSizeLimit}) {
        for (const Writer &writer : writers) {
            // Every file here is larger than the limit lets through.
            CFullFolder folder(kind, 16);
            if (!folder.IsReady())
                continue;
            SCOPED_TRACE(testing::Message() << writer.name << ", kind " << int(kind));
            const int language =
                kind == CFullFolder::Kind::FileSizeLimit ? kLanguageEnglish : kLanguageJapanese;
            GetMessageCatalog().SetLanguage(language);
            // What the writer writes with room enough.
            const QString reference = m_home.filePath(QStringLiteral("reference.csv"));
            const QStringList written = writer.write(reference, nullptr);
            const QByteArray whole = ReadAll(reference);
            ASSERT_GT(whole.size(), 16) << written.join(u'|').toStdString();
            const QString path = folder.FilePath(QStringLiteral("written.csv"));
            const QByteArray old = "the file written before";
            ASSERT_TRUE(WriteAll(path, old));

            const QStringList messages = writer.write(path, &folder);
            folder.Release();
            const QString told = GetMessageCatalog().CannotWriteToFile(path, FullReason(kind));
            EXPECT_EQ(messages, QStringList{told}) << messages.join(u'|').toStdString() << "\n"
                                                   << told.toStdString();
            EXPECT_EQ(ReadAll(path), old);
            QStringList expected{QStringLiteral("written.csv")};
            if (kind == CFullFolder::Kind::MountedAndFilled)
                expected.prepend(CFullFolder::FillerName());
            EXPECT_EQ(folder.Entries(), expected) << "nothing is left beside the file";

            folder.MakeRoom();
            writer.write(path, nullptr);
            EXPECT_EQ(ReadAll(path), whole) << "the next write is whole";
        }
    }
    // The writers' settings travel with the document.
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}
