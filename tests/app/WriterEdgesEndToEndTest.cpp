// The edges of the one door for files and of the one safe print, as a user meets them
// through the commands: a save killed on a file system without unnamed files, a name that
// is a folder's, and a symbolic link at the name, whether it leads to a file or nowhere.

#include "app/CDecisionTblMakeDlg.h"
#include "app/CPrintRouting.h"
#include "app/PrinterSetup.h"
#include "app/TableMakerIds.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/SafeSave.h"
#include "docfile/SaveFileAway.h"
#include "output/CRtfTableCollector.h"
#include "output/DocumentRtfExport.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CZup2RtfDlg.h"
#include "settings/ExportIds.h"
#include "support/FileBytes.h"
#include "support/FileSyncWatch.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <climits>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class WriterEdgesEndToEndTest : public ShellSessionTest
{
  protected:
    void SetUp() override
    {
        ShellSessionTest::SetUp();
        m_out = m_home.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(m_out));
    }
    void TearDown() override
    {
        UseUnnamedNewFiles(true);
        ApplicationPrinter().setOutputFileName(QString());
        GetPrintTargetChoice() = m_savedChoice;
        ShellSessionTest::TearDown();
    }

    // Runs the export command; its dialog gets the path, then OK, and is closed if it stays
    // open. An existing file is replaced once the user agrees; the messages shown after that.
    template <class Dialog> QStringList ExportThrough(int command, int pathId, const QString &path)
    {
        ModalScript script;
        script.Then([pathId, path](QWidget *modal) {
            auto *dialog = qobject_cast<Dialog *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            FindControl<QLineEdit>(dialog, pathId)->setText(path);
            QTest::mouseClick(FindControl<QPushButton>(dialog, StandardControl::Ok), Qt::LeftButton);
            if (dialog->isVisible())
                dialog->reject();
        });
        // A folder at the name is no file to replace: nothing is asked.
        const bool exists = QFileInfo(path).isFile();
        if (exists)
            script.Press(QMessageBox::Yes);
        script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(command);
        EXPECT_TRUE(WaitFor([&script] { return script.Done(); }));
        return script.messages.mid(exists ? 1 : 0);
    }
    // The document as RTF (File > Output to other files), and the decision table of the open
    // unit function (Inspections).
    QStringList ExportRtf(const QString &path)
    {
        return ExportThrough<CZup2RtfDlg>(MainCommand::ExportDocumentAsRtf, DocumentRtfControl::Path, path);
    }
    QStringList ExportDecisionTable(const QString &path)
    {
        return ExportThrough<CDecisionTblMakeDlg>(MainCommand::DecisionTable, DecisionTblDlg::FileName, path);
    }

    // The open unit function printed into the file through the print dialog.
    QStringList PrintInto(const QString &file)
    {
        GetPrintTargetChoice() = {CPrintRouting::Notes, 1 << CPrintRouting::Functions};
        ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);
        ApplicationPrinter().setOutputFileName(file);
        ModalScript script;
        script.AcceptPrintDialog();
        script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(MainCommand::Print);
        EXPECT_TRUE(WaitFor([&script] { return script.Done(); }));
        return script.messages;
    }

    QString m_out;
    stPrintTargetChoice m_savedChoice = GetPrintTargetChoice();
};

QStringList Entries(const QString &folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Runs the command in a child process killed by kill -9 at the moment its new file in the
// folder is written and about to be synced to the disk, in the middle of the save: the
// signal that ended the child.
int RunKilledMidSave(const QString &folder, const std::function<void()> &command)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const pid_t child = fork();
    if (child == 0) {
        SetBeforeFileSync([canonical](int fd) {
            char name[PATH_MAX] = {};
            const QByteArray link = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
            if (readlink(link.constData(), name, sizeof name - 1) > 0 &&
                QFileInfo(QFile::decodeName(name)).absolutePath() == canonical)
                kill(getpid(), SIGKILL);
        });
        command();
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFSIGNALED(status))
        return 0;
    return WTERMSIG(status);
}

// Ages the files of the program's own pattern in the folder past the time a live write of
// another machine on a shared folder might still hold one.
void AgeOwnFiles(const QString &folder)
{
    const timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    for (const QString &name : Entries(folder)) {
        if (IsOwnFileBesideName(name)) {
            EXPECT_EQ(utimensat(AT_FDCWD, QFile::encodeName(folder + u'/' + name).constData(), old, 0), 0);
        }
    }
}

} // namespace

// On a file system without unnamed files (FAT and exFAT sticks, SMB shares, NFS version 3)
// the program names its new file itself. A save killed in the middle (kill -9) leaves the
// old file whole and one file of the program's own pattern beside it, and a later save
// through the command leaves nothing but the file: for Save, the RTF export and the decision
// table. The killed save runs in a child process through the door the command writes
// through (a child of a process with threads paints nothing safely, so it runs no window).
TEST_F(WriterEdgesEndToEndTest, AKilledSaveLeavesNothingTheNextSaveKeeps)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(OpenFunctionWindow(*GetDocumentData().functionHolder.FindById(kSampleSelectId)), nullptr);
    UseUnnamedNewFiles(false);
    struct Writer
    {
        const char *name;
        QString path;
        std::function<void()> command;
        std::function<void()> killed;
    };
    const QString rtf = m_out + QStringLiteral("/document.rtf");
    const QString csv = m_out + QStringLiteral("/decisions.csv");
    // The whole file at once, as the paced writers write it, slice by slice.
    const auto inSlices = [](const QString &path, const QByteArray &bytes) {
        QString error;
        SaveFileAway(
            path,
            [&bytes](QIODevice &file, const std::atomic<bool> &) {
                for (qsizetype from = 0; from < bytes.size(); from += 4096) {
                    if (file.write(bytes.mid(from, 4096)) < 0)
                        return false;
                }
                return true;
            },
            [] { return true; }, &error);
    };
    const std::vector<Writer> writers = {
        {"Save", m_path, [this] { m_app->MainFrame()->OnCommand(MainCommand::FileSave); },
         [this] { CXmlSerializer(GetDocumentData()).WriteDocument(m_path); }},
        {"RTF export", rtf, [this, rtf] { ExportRtf(rtf); },
         [rtf, inSlices] {
             CRtfTableCollector document;
             CZup2RtfExport(GetDocumentData(), GetMessageCatalog().GetLanguage())
                 .Build(15, ExportRange::All, nullptr, document);
             inSlices(rtf, document.FileText());
         }},
        {"decision table", csv, [this, csv] { ExportDecisionTable(csv); },
         [csv, inSlices] { inSlices(csv, QByteArray(64 * 1024, ',')); }},
    };
    for (const Writer &writer : writers) {
        SCOPED_TRACE(writer.name);
        const QString folder = QFileInfo(writer.path).absolutePath();
        writer.command();
        const QByteArray old = ReadAll(writer.path);
        ASSERT_FALSE(old.isEmpty());
        const QStringList before = Entries(folder);

        ASSERT_EQ(RunKilledMidSave(folder, writer.killed), SIGKILL);
        EXPECT_EQ(ReadAll(writer.path), old) << "the old file is whole";
        QStringList left = Entries(folder);
        for (const QString &name : before)
            left.removeOne(name);
        ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
        EXPECT_TRUE(IsOwnFileBesideName(left.constFirst())) << left.constFirst().toStdString();

        AgeOwnFiles(folder);
        writer.command();
        EXPECT_EQ(Entries(folder), before) << "nothing is left beside the file";
        EXPECT_EQ(ReadAll(writer.path).size(), old.size()) << "the later save is whole";
    }
    // The exports' file names travel with the document.
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

// An export onto a folder's name asks nothing and says, in the interface language, that the
// name is a folder's and nothing was written; the folder stays as it was.
TEST_F(WriterEdgesEndToEndTest, AnExportOntoAFolderSaysItIsAFolder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(OpenFunctionWindow(*GetDocumentData().functionHolder.FindById(kSampleSelectId)), nullptr);
    const QString folder = m_out + QStringLiteral("/taken.csv");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    const QString link = m_out + QStringLiteral("/to-folder.rtf");
    ASSERT_EQ(symlink("taken.csv", QFile::encodeName(link).constData()), 0);
    for (const int language : {kLanguageEnglish, kLanguageJapanese}) {
        GetMessageCatalog().SetLanguage(language);
        const CMessageCatalog &catalog = GetMessageCatalog();
        EXPECT_EQ(ExportRtf(folder), QStringList{catalog.NameIsAFolder(folder)});
        EXPECT_EQ(ExportRtf(link), QStringList{catalog.NameIsAFolder(link)});
        // The decision table adds ".csv" to a name without it: the name it would write is the folder's.
        EXPECT_EQ(ExportDecisionTable(m_out + QStringLiteral("/taken")),
                  QStringList{catalog.NameIsAFolder(folder)});
        // The safe print, however it is reached, says the same.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder);
        ModalScript script;
        script.Press(QMessageBox::Ok);
        EXPECT_FALSE(PrintOnPrinter(printer, [] { return true; }));
        EXPECT_TRUE(WaitFor([&script] { return script.Done(); }));
        EXPECT_EQ(script.messages, QStringList{catalog.NameIsAFolder(folder)});
        EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("inside")});
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    EXPECT_EQ(GetMessageCatalog().NameIsAFolder(u"/d/a.csv"_qs),
              u"\"/d/a.csv\" is a folder, not a file.\nNothing was written. Give the name of a file."_qs);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A print to PDF follows a symbolic link at the chosen name as every writer does: the file
// it names gets the print, whether it was there or not, and the link stays a link.
TEST_F(WriterEdgesEndToEndTest, APrintThroughALinkPrintsIntoTheFileItNames)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(OpenFunctionWindow(*GetDocumentData().functionHolder.FindById(kSampleSelectId)), nullptr);
    ASSERT_TRUE(QDir().mkpath(m_out + QStringLiteral("/real")));
    ASSERT_TRUE(WriteAll(m_out + QStringLiteral("/real/there.pdf"), "old"));
    for (const char *named : {"real/there.pdf", "real/missing.pdf"}) {
        SCOPED_TRACE(named);
        const QString link =
            m_out + QStringLiteral("/link-") + QFileInfo(QString::fromLatin1(named)).fileName();
        ASSERT_EQ(symlink(named, QFile::encodeName(link).constData()), 0);
        EXPECT_EQ(PrintInto(link), QStringList{GetMessageCatalog().PrintedToFile(link)});
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link is not replaced";
        const QByteArray printed = ReadAll(m_out + u'/' + QString::fromLatin1(named));
        EXPECT_TRUE(printed.startsWith("%PDF") && printed.trimmed().endsWith("%%EOF"));
    }
    EXPECT_EQ(Entries(m_out + QStringLiteral("/real")),
              (QStringList{QStringLiteral("missing.pdf"), QStringLiteral("there.pdf")}));
    ASSERT_NO_FATAL_FAILURE(Close());
}
