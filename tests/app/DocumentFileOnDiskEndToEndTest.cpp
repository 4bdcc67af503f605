// The document's file as other programs see it: a save never writes over what
// another program put there without asking, the lock follows the saved file,
// and a second start finds the file while the first still reads it.

#include "analysis/NestingLimit.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "platform/core/CInstanceTable.h"
#include "platform/core/COwnerFileLock.h"
#include "platform/core/WorkFolder.h"
#include "platform/ui/WidgetIds.h"
#include "support/FileBytes.h"
#include "support/FileSyncWatch.h"
#include "support/InstanceHelperProcess.h"
#include "support/LongLogicDocument.h"
#include "support/ModalScript.h"
#include "support/NestedLogicDocument.h"
#include "support/ShellSession.h"
#include "support/SpecialFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kOurTitle = QStringLiteral("ours-title");

// Another program writes the document while a save has its new file beside the
// document, written and still without a name (the save's unnamed file, "#..." and
// "(deleted)" among this process's descriptors): after the save checked the file and
// before its rename. The write happens when the save syncs that file, so that no
// timing of threads decides whether it lands in between.
class CWriteDuringSave
{
  public:
    CWriteDuringSave(const QString &document, const QByteArray &bytes)
    {
        const std::string folder = QFile::encodeName(QFileInfo(document).absolutePath()).toStdString();
        SetBeforeFileSync([this, folder, document, bytes](int fd) {
            if (m_landed || !IsUnnamedFileIn(fd, folder))
                return;
            m_landed = WriteAll(document, bytes) && IsUnnamedFileIn(fd, folder);
        });
    }
    ~CWriteDuringSave() { SetBeforeFileSync({}); }
    CWriteDuringSave(const CWriteDuringSave &) = delete;
    CWriteDuringSave &operator=(const CWriteDuringSave &) = delete;

    // The write ended while the save's new file was still without a name.
    bool LandedBeforeTheRename() const { return m_landed; }

  private:
    static bool IsUnnamedFileIn(int fd, const std::string &folder)
    {
        std::error_code unreadable;
        const std::string target =
            std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), unreadable).string();
        return !unreadable && target.starts_with(folder + "/#") && target.ends_with(" (deleted)");
    }

    std::atomic<bool> m_landed{false};
};

class DocumentFileOnDiskTest : public ShellSessionTest
{
  protected:
    void SetUp() override
    {
        ShellSessionTest::SetUp();
        m_original = ReadAll(m_path);
        ASSERT_FALSE(m_original.isEmpty());
    }

    // The sample as another program writes it, its title replaced.
    QByteArray Theirs(const QString &title = QStringLiteral("theirs-title")) const
    {
        return QByteArray(m_original).replace("自動販売機 機能仕様", title.toUtf8());
    }
    // The document edited in this process and not saved yet.
    void EditTitle()
    {
        m_app->m_Data.header.Title = kOurTitle;
        m_app->m_bModified = 1;
    }
    // Writes a new file and renames it over the document, as careful editors save.
    void ReplaceAtomically(const QByteArray &bytes)
    {
        const QString temporary = m_path + QStringLiteral(".theirs");
        ASSERT_TRUE(WriteAll(temporary, bytes));
        ASSERT_EQ(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_path).constData()),
                  0);
    }
    void PressCtrlS()
    {
        m_app->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        QTest::keyClick(m_app->MainFrame(), Qt::Key_S, Qt::ControlModifier);
    }
    // The user comes back to the program from another one.
    static void ComeBack()
    {
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        QApplication::processEvents();
    }
    QString FileName() const { return QFileInfo(m_path).fileName(); }

    QByteArray m_original;
    const CMessageCatalog &catalog = GetMessageCatalog();
};

// Each way another program changes the file: Ctrl+S asks, Cancel leaves that
// program's file and the unsaved document alone, Overwrite saves, and the
// next save, over this process's own file, asks nothing. A file only touched
// holds what was read: nothing is asked.
TEST_F(DocumentFileOnDiskTest, CtrlSAsksBeforeWritingOverAFileAnotherProgramChanged)
{
    struct Case
    {
        const char *change;
        std::function<void()> apply;
        QByteArray onDisk; // what the other program left; empty: no file
        // The question in the program's language; none without one.
        std::function<QString()> question;
    };
    const auto changed = [this]() -> QString {
        return catalog.FileChangedByOtherProgram(FileName()) + u'\n' + catalog.OverwriteLosesOtherChanges();
    };
    const Case cases[] = {
        {"replaced", [this] { ReplaceAtomically(Theirs()); }, Theirs(), changed},
        // The same file, emptied and written again.
        {"rewritten in place", [this] { ASSERT_TRUE(WriteAll(m_path, Theirs())); }, Theirs(), changed},
        {"deleted", [this] { ASSERT_TRUE(QFile::remove(m_path)); }, QByteArray(),
         [this] { return catalog.FileDeletedByOtherProgram(FileName()); }},
        {"touched",
         [this] {
             const struct timespec later[2] = {{0, UTIME_OMIT}, {time(nullptr) + 60, 0}};
             ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(m_path).constData(), later, 0), 0);
         },
         m_original, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_TRUE(WriteAll(m_path, m_original));
        Start();
        c.apply();
        EditTitle();
        ModalScript script;
        if (c.question) {
            script.Press(QMessageBox::Cancel);
            PressCtrlS();
            ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
            EXPECT_EQ(script.messages.value(0), c.question());
            EXPECT_EQ(ReadAll(m_path), c.onDisk);
            EXPECT_EQ(QFile::exists(m_path), !c.onDisk.isEmpty());
            EXPECT_EQ(m_app->m_bModified, 1);
            script.Press(QMessageBox::Yes);
        }
        SaveWithCtrlS();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(ReadAll(m_path).contains(kOurTitle.toUtf8()));
        EditTitle();
        SaveWithCtrlS();
        Close();
    }
}

// Document names of 249 to 255 bytes, Japanese ones among them: the document
// opens for editing with its owner file beside it, Ctrl+S saves it without a
// word, and once it is closed the folder holds the document alone.
TEST_F(DocumentFileOnDiskTest, DocumentsNamedUpToTheFileSystemsLimitOpenForEditingAndSave)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    const QString names[] = {
        QString(245, u'a') + QStringLiteral(".zup"),           // 249 bytes
        QString(82, QChar(0x540D)) + QStringLiteral(".zup"),   // 250 bytes
        QString(83, QChar(0x540D)) + QStringLiteral(".zup"),   // 253 bytes
        QString(250, u'b') + QStringLiteral(".zup"),           // 254 bytes
        QString(83, QChar(0x540D)) + QStringLiteral("xx.zup"), // 255 bytes
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = folder + u'/' + name;
        ASSERT_TRUE(QFile::rename(m_path, path));
        m_path = path;
        Start();
        EXPECT_EQ(m_app->m_nOpenMode, CZUPApp::ModeEditable);
        EXPECT_TRUE(QFile::exists(COwnerFileLock::OwnerFilePath(path)));
        EditTitle();
        SaveWithCtrlS();
        EXPECT_TRUE(ReadAll(path).contains(kOurTitle.toUtf8()));
        Close();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }
}

TEST_F(DocumentFileOnDiskTest, SaveUnderAnotherNameLeavesTheChangedFileAlone)
{
    Start();
    ReplaceAtomically(Theirs());
    EditTitle();
    const QString elsewhere = QFileInfo(m_path).absolutePath() + QStringLiteral("/mine.zup");
    ModalScript script;
    script.Press(QMessageBox::Save).ChooseFile(elsewhere);
    SaveWithCtrlS();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(ReadAll(m_path), Theirs());
    EXPECT_TRUE(ReadAll(elsewhere).contains(kOurTitle.toUtf8()));
    EXPECT_EQ(m_app->m_strPathName, elsewhere);
}

// Auto-save never writes over the other program's file: it keeps the document
// in a copy of its own, says so once, and the document stays unsaved.
TEST_F(DocumentFileOnDiskTest, AutoSaveKeepsItsOwnCopyAndSaysSoOnce)
{
    Start();
    ReplaceAtomically(Theirs());
    EditTitle();
    ModalScript script;
    script.Press(QMessageBox::Ok);
    m_app->OnAutoSave();
    m_app->OnAutoSave();
    EXPECT_EQ(ReadAll(m_path), Theirs());
    EXPECT_EQ(m_app->m_bModified, 1);
    const QDir copies(GetWorkFolder() + QStringLiteral("/AutoSave"));
    const QStringList files = copies.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString copy = copies.filePath(files[0]);
    EXPECT_TRUE(ReadAll(copy).contains(kOurTitle.toUtf8()));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0],
              catalog.FileChangedByOtherProgram(FileName()) + u'\n' + catalog.AutoSaveKeepsCopy(copy));
}

// Another program's change made while a save writes the document, after the
// check before it: the save does not rename its file over the change. Ctrl+S
// asks the usual question, and Cancel leaves that program's file and the
// unsaved document; auto-save keeps its own copy and says so.
TEST_F(DocumentFileOnDiskTest, AChangeMadeWhileTheSaveWritesIsNotWrittenOver)
{
    struct Case
    {
        const char *save;
        std::function<void()> run;
        QMessageBox::StandardButton answer;
    };
    const Case cases[] = {{"Ctrl+S", [this] { PressCtrlS(); }, QMessageBox::Cancel},
                          {"auto-save", [this] { m_app->OnAutoSave(); }, QMessageBox::Ok}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.save);
        ASSERT_TRUE(WriteAll(m_path, m_original));
        Start();
        EditTitle();
        ModalScript script;
        script.Press(c.answer);
        // Only this save's copy stands in the folder, whatever earlier saves of the run left there.
        const QString copiesFolder = GetWorkFolder() + QStringLiteral("/AutoSave");
        QDir(copiesFolder).removeRecursively();
        {
            const CWriteDuringSave other(m_path, Theirs());
            c.run();
            ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
            ASSERT_TRUE(other.LandedBeforeTheRename());
        }
        EXPECT_EQ(ReadAll(m_path), Theirs());
        EXPECT_EQ(m_app->m_bModified, 1);
        const QString changed = catalog.FileChangedByOtherProgram(FileName()) + u'\n';
        const QStringList copies = QDir(copiesFolder).entryList(QDir::Files);
        const QString copy = copiesFolder + u'/' + copies.value(0);
        if (c.answer == QMessageBox::Cancel) {
            EXPECT_EQ(script.messages, QStringList{changed + catalog.OverwriteLosesOtherChanges()});
        } else {
            ASSERT_EQ(copies.size(), 1);
            EXPECT_TRUE(ReadAll(copy).contains(kOurTitle.toUtf8()));
            EXPECT_EQ(script.messages, QStringList{changed + catalog.AutoSaveKeepsCopy(copy)});
        }
        m_app->m_bModified = 0;
        Close();
    }
}

// After "Overwrite" the save checks the file again before its rename: a second
// change made while it writes is asked about again, never written over.
TEST_F(DocumentFileOnDiskTest, AChangeMadeWhileAnOverwriteWritesIsAskedAboutAgain)
{
    Start();
    ReplaceAtomically(Theirs(QStringLiteral("first")));
    EditTitle();
    ModalScript script;
    script.Press(QMessageBox::Yes);
    script.Press(QMessageBox::Cancel);
    {
        const CWriteDuringSave other(m_path, Theirs(QStringLiteral("second")));
        PressCtrlS();
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        ASSERT_TRUE(other.LandedBeforeTheRename());
    }
    EXPECT_EQ(ReadAll(m_path), Theirs(QStringLiteral("second")));
    EXPECT_EQ(m_app->m_bModified, 1);
    const QString question =
        catalog.FileChangedByOtherProgram(FileName()) + u'\n' + catalog.OverwriteLosesOtherChanges();
    EXPECT_EQ(script.messages, (QStringList{question, question}));
    m_app->m_bModified = 0;
    Close();
}

// Coming back to the program tells of the change once and offers to read the
// file again; read again, the document holds the other program's content and
// its lock and stamp follow the new file.
TEST_F(DocumentFileOnDiskTest, ComingBackOffersToReadTheChangedFileAgain)
{
    Start();
    {
        const ModalScript nothing;
        ComeBack();
    }
    ReplaceAtomically(Theirs());
    EditTitle();
    {
        ModalScript script;
        script.Press(QMessageBox::No);
        ComeBack();
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        EXPECT_EQ(script.messages.value(0), catalog.FileChangedByOtherProgram(FileName()) + u'\n' +
                                                catalog.ReloadLosesUnsavedChanges());
        EXPECT_EQ(m_app->m_Data.header.Title, kOurTitle);
        ComeBack();
        EXPECT_EQ(script.messages.size(), 1) << "told once for one change";
    }

    ReplaceAtomically(Theirs(QStringLiteral("theirs-again")));
    ModalScript script;
    script.Press(QMessageBox::Yes);
    ComeBack();
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_EQ(m_app->m_Data.header.Title, QStringLiteral("theirs-again"));
    EXPECT_EQ(m_app->m_bModified, 0);
    EXPECT_EQ(m_app->m_nOpenMode, CZUPApp::ModeEditable);

    const QString link = QFileInfo(m_path).absolutePath() + QStringLiteral("/link.zup");
    ASSERT_EQ(::link(QFile::encodeName(m_path).constData(), QFile::encodeName(link).constData()), 0);
    CInstanceHelperProcess other({QStringLiteral("--lock"), link, QStringLiteral("--exit")});
    EXPECT_TRUE(other.WaitFor(QStringLiteral("lock")).startsWith(QStringLiteral("lock held")));
    EditTitle();
    SaveWithCtrlS();
}

// A save renames a new file over the document: the lock moves to it, so a
// process locking it through a hard link made afterwards finds it held.
TEST_F(DocumentFileOnDiskTest, SavedFileStaysLockedThroughLinksMadeAfterTheSave)
{
    Start();
    const QString renamed = QFileInfo(m_path).absolutePath() + QStringLiteral("/renamed.zup");
    const auto expectHeldThroughLink = [](const QString &file, const QString &linkName) {
        const QString link = QFileInfo(file).absolutePath() + u'/' + linkName;
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
        CInstanceHelperProcess other({QStringLiteral("--lock"), link, QStringLiteral("--exit")});
        EXPECT_EQ(other.WaitFor(QStringLiteral("lock")), QStringLiteral("lock held Unknown"))
            << linkName.toStdString();
        EXPECT_TRUE(other.EndsCleanly());
    };
    EditTitle();
    SaveWithCtrlS();
    expectHeldThroughLink(m_path, QStringLiteral("after-save.zup"));

    ModalScript script;
    script.ChooseFile(renamed);
    EditTitle();
    m_app->OnFileSaveAs();
    ASSERT_TRUE(script.Done());
    ASSERT_EQ(m_app->m_strPathName, renamed);
    expectHeldThroughLink(renamed, QStringLiteral("after-save-as.zup"));
}

// While the first start still reads the file, the instance table already
// names it, so a second start for the file brings the first forward.
TEST_F(DocumentFileOnDiskTest, FileIsInTheInstanceTableWhileItIsRead)
{
    // A file of a later format: its warning comes up in the middle of the read.
    ASSERT_TRUE(
        WriteAll(m_path, QByteArray(m_original).replace("Zup Version=\"0.4.0\"", "Zup Version=\"0.9.0\"")));
    std::optional<stInstanceEntry> during;
    ModalScript script;
    script.Then([&during, this](QWidget *modal) {
        CInstanceTable table;
        if (table.Open())
            during = table.FindInstanceHoldingFile(m_path);
        qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click();
    });
    Start();
    ASSERT_TRUE(script.Done());
    ASSERT_TRUE(during.has_value());
    EXPECT_EQ(during->processId, QCoreApplication::applicationPid());
    EXPECT_EQ(during->openMode, CZUPApp::ModeEditable);
}

// A refused read says so once, then the parser's reason, in the language of the program.
TEST_F(DocumentFileOnDiskTest, RefusedReadSaysSoOnceWithTheReasonInTheProgramsLanguage)
{
    Start();
    const QString broken = QFileInfo(m_path).absolutePath() + QStringLiteral("/broken.zup");
    ASSERT_TRUE(WriteAll(broken, "<?xml version=\"1.0\"?>\n<Zup Version=\"0.4.0\"><Document></Zup>"));
    for (const int language : {kLanguageJapanese, kLanguageEnglish}) {
        GetMessageCatalog().SetLanguage(language);
        ModalScript script;
        script.Press(QMessageBox::Ok);
        m_app->OpenDocumentFile(broken);
        ASSERT_TRUE(script.Done());
        const QStringList lines = script.messages.value(0).split(u'\n');
        ASSERT_EQ(lines.size(), 2) << script.messages.value(0).toStdString();
        EXPECT_EQ(lines[0], catalog.FailedToReadFile());
        EXPECT_TRUE(lines[1].startsWith(catalog.XmlTagMismatch())) << lines[1].toStdString();
    }
}

// Opening what is no document names the file and the reason, in the program's language,
// and makes nothing beside it (no owner file).
TEST_F(DocumentFileOnDiskTest, OpeningWhatIsNoDocumentNamesTheFileAndTheReason)
{
    Start();
    const QDir folder = QFileInfo(m_path).absoluteDir();
    const QString fifo = MakeFifo(folder, QStringLiteral("pipe.zup"));
    const QString zero = LinkToDevZero(folder, QStringLiteral("zero.zup"));
    const QString directory = folder.filePath(QStringLiteral("x.zup"));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("x.zup")));
    const QString loop = folder.filePath(QStringLiteral("loop-a.zup"));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("loop-b.zup")), loop));
    ASSERT_TRUE(QFile::link(loop, folder.filePath(QStringLiteral("loop-b.zup"))));
    ASSERT_FALSE(fifo.isEmpty());
    ASSERT_FALSE(zero.isEmpty());
    for (const int language : {kLanguageJapanese, kLanguageEnglish}) {
        GetMessageCatalog().SetLanguage(language);
        const std::pair<QString, QString> cases[] = {
            {fifo, catalog.NotRegularFile(fifo)},
            {zero, catalog.NotRegularFile(zero)},
            {directory, catalog.NotRegularFile(directory)},
            {loop, catalog.FileCannotOpen(loop) + u'\n' + catalog.SymbolicLinkLoop()},
        };
        for (const auto &[path, expected] : cases) {
            ModalScript script;
            script.Press(QMessageBox::Ok);
            m_app->OpenDocumentFile(path);
            ASSERT_TRUE(script.Done()) << path.toStdString();
            EXPECT_EQ(script.messages.value(0), expected);
            EXPECT_FALSE(QFileInfo::exists(COwnerFileLock::OwnerFilePath(path))) << path.toStdString();
        }
    }
}

// A document whose logic nests deeper than the program shows is refused at reading, in the
// words of the program's language, instead of holding the program while it lays the text out.
TEST_F(DocumentFileOnDiskTest, LogicNestedPastTheLimitIsRefusedAtOpen)
{
    Start();
    const QString deep = QFileInfo(m_path).absolutePath() + QStringLiteral("/deep.zup");
    ASSERT_TRUE(WriteAll(deep, NestedLogicDocument(MaxLogicNesting + 1)));
    for (const int language : {kLanguageJapanese, kLanguageEnglish}) {
        GetMessageCatalog().SetLanguage(language);
        ModalScript script;
        script.Press(QMessageBox::Ok);
        m_app->OpenDocumentFile(deep);
        ASSERT_TRUE(script.Done());
        const QStringList lines = script.messages.value(0).split(u'\n');
        ASSERT_EQ(lines.size(), 2) << script.messages.value(0).toStdString();
        EXPECT_EQ(lines[0], catalog.FailedToReadFile());
        EXPECT_EQ(lines[1], catalog.LogicNestedTooDeepToOpen(QStringLiteral("deep"), MaxLogicNesting));
    }
}

// A unit function of more lines than one may hold is refused at opening, naming the file,
// the unit function and the limit, instead of holding the program while it lays them out.
TEST_F(DocumentFileOnDiskTest, LogicLongerThanTheLimitIsRefusedAtOpen)
{
    Start();
    const QString path = QFileInfo(m_path).absolutePath() + QStringLiteral("/long.zup");
    ASSERT_TRUE(WriteAll(path, LongLogicDocument(LineLimits::LinesPerFunction + 1)));
    ModalScript script;
    script.Press(QMessageBox::Ok);
    m_app->OpenDocumentFile(path);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(script.messages.value(0), catalog.FailedToReadFile() + u'\n' + catalog.FileCannotOpen(path) +
                                            u'\n' +
                                            catalog.LogicTooLongToOpen(QStringLiteral("long"), 50000));
}

// Cancel in the progress window of an open goes back to the document shown before it: its
// file, its lock on it and its window, as if the open had not been asked for.
TEST_F(DocumentFileOnDiskTest, CancelOfAnOpenKeepsTheDocumentShownBefore)
{
    Start();
    const QString title = m_app->m_Data.header.Title;
    const size_t functions = m_app->m_Data.functionHolder.Functions().size();
    const QString other = QFileInfo(m_path).absolutePath() + QStringLiteral("/other.zup");
    ASSERT_TRUE(WriteAll(other, LongLogicDocument(2000)));
    bool cancelled = false;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&cancelled] {
        QWidget *modal = QApplication::activeModalWidget();
        if (cancelled || !modal || !modal->inherits("CImportProgressDlg"))
            return;
        if (auto *cancel = FindControl<QAbstractButton>(modal, StandardControl::Cancel)) {
            cancelled = true;
            cancel->click();
        }
    });
    presser.start(1);
    m_app->OpenDocumentFile(other);
    presser.stop();
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(m_app->m_strPathName, m_path);
    EXPECT_EQ(m_app->m_nOpenMode, CZUPApp::ModeEditable);
    EXPECT_TRUE(QFileInfo::exists(COwnerFileLock::OwnerFilePath(m_path)));
    EXPECT_FALSE(QFileInfo::exists(COwnerFileLock::OwnerFilePath(other)));
    EXPECT_EQ(m_app->m_Data.header.Title, title);
    EXPECT_EQ(m_app->m_Data.functionHolder.Functions().size(), functions);
    EXPECT_EQ(m_app->m_Data.functionHolder.FindByName(QStringLiteral("long")), nullptr);
    EXPECT_FALSE(m_app->MainFrame()->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_app->MainFrame()->isEnabled());
}

} // namespace
