/*
 * Runs the application object against real files in a temporary home and checks start-up, open
 * modes, saving, languages, function windows and the palette and index texts. A typical test
 * writes a document, which also empties the model, then starts the application and waits in the
 * event loop until the document has been read. Questions the application asks are answered by a
 * modal script, whose answers must be queued before the call that raises them. The model, the
 * settings and the message catalogue outlive the application object, so a test that starts twice
 * destroys the first application and clears the model in between, and the fixture puts the shared
 * state back at the end.
 */
#include "app/CZUPApp.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPDoc.h"
#include "app/CZupMessageBox.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/StoredVersions.h"
#include "editor/FontControls.h"
#include "model/CAbstractIndexItem.h"
#include "model/CFunctionHolder.h"
#include "model/TextUtilities.h"
#include "output/IndentedIndexExport.h"
#include "platform/core/CInstanceChannel.h"
#include "platform/core/CInstanceTable.h"
#include "platform/core/COwnerFileLock.h"
#include "platform/core/Registry.h"
#include "platform/core/WorkFolder.h"
#include "platform/ui/WidgetIds.h"
#include "support/DocumentFixture.h"
#include "support/FileBytes.h"
#include "support/ModalScript.h"
#include "support/PatientWait.h"
#include "support/ProcessHome.h"
#include "ui/ControlIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Each test runs the application object with its own settings, instance
// table, home and document folder.
class AppTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture goes first. Settings and the last document folder are then emptied, so
        // nothing left by an earlier test in this process affects the start-up.
        DocumentFixture::SetUp();
        ClearSettings();
        SetLastDocumentFolder(QString());
        // A process starts without a document; a document here would make File New start another process.
        Data().Clear();
        // Only the name is fixed here; the file does not exist until a test writes it.
        path = dir.filePath(QStringLiteral("spec.zup"));
    }

    void TearDown() override
    {
        // The application goes first, while its files and settings are still there, and the events
        // its end leaves behind are handled before anything else is put back.
        app.reset();
        QApplication::processEvents();
        // The locks are lifted before the members are destroyed, since the temporary folder could
        // not be removed with an immutable or unwritable folder inside it.
        for (const QString &immutable : m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), immutable});
        // The list holds files and folders alike. The execute bit is for the folders, which cannot
        // be entered without it.
        for (const QString &readOnly : m_readOnly)
            QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ClearSettings();
        // Language, terms and model are process-wide, so a test that switched to English or
        // changed a colour term would otherwise pass that on to the next one.
        GetMessageCatalog().SetLanguage(kLanguageJapanese);
        GetMessageCatalog().GetTerms().LoadDefaultTerms();
        Data().ResetToDefaults();
    }

    static void ClearSettings()
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelmar"),
                           QStringLiteral("Zup"));
        settings.clear();
        // Writes the emptied settings out at once instead of leaving it to the event loop, so that
        // the next reader finds them empty.
        settings.sync();
    }

    // Writes a document whose root is Main, with the stored versions labelled as given.
    void WriteDocument(const QString &file, const QList<stVersionNumbers> &versions = {})
    {
        // Starts from default content, so a file written second in the same test takes nothing
        // over from the first.
        Data().ResetToDefaults();
        Root().Name = QStringLiteral("Main");
        for (const stVersionNumbers &v : versions) {
            const stVersionRecord record{v.major, v.minor, QStringLiteral("2026/01/01 10:00:00"),
                                         QStringLiteral("高橋"), QString()};
            // Versions are stored in the order of the list, which is also how the command line
            // counts them: the third entry is opened by -3. With an empty list only the plain
            // write below takes place.
            ASSERT_TRUE(CXmlSerializer(Data()).WriteDocumentAsNewVersion(file, record));
        }
        ASSERT_TRUE(CXmlSerializer(Data()).WriteDocument(file));
        // The model is emptied so that the next start has to read the content from the file.
        Data().Clear();
    }

    // Leaves the owner only the right to read, and remembers the file so that TearDown can give
    // the rights back.
    void MakeReadOnly(const QString &file)
    {
        QFile::setPermissions(file, QFile::ReadOwner);
        m_readOnly.append(file);
    }

    // A folder in which nothing can be created, also for root (who ignores
    // permission bits): immutable where the file system allows it.
    bool MakeFolderUnwritable(const QString &folder)
    {
        // For an ordinary user, taking the write bit off the folder is enough. The execute bit
        // stays, so that files already inside can still be opened and read.
        if (geteuid() != 0) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            m_readOnly.append(folder);
            return true;
        }
        // execute() returns the exit code, or a negative value when the program cannot be run, so
        // a missing chattr and a file system that refuses the flag both give false. The caller
        // then skips its test. Only a folder that was really locked is listed for unlocking.
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) != 0)
            return false;
        m_immutable.append(folder);
        return true;
    }

    // The start-up up to the document: it follows the frame's first paint in the event loop.
    bool Start(const QStringList &arguments)
    {
        // The new object is built before the assignment destroys an old one. Tests that start
        // twice therefore reset app themselves, so that two applications never exist side by side.
        app = std::make_unique<CZUPApp>();
        // The first argument stands for the program name, as in a real command line; the test's
        // own arguments follow it.
        if (!app->InitInstance(QStringList{QStringLiteral("zup")} + arguments))
            return false;
        return WaitFor([this] { return app->IsStartedUp(); });
    }

    ProcessHome home;
    // A reference into home, which therefore has to be declared before it.
    QTemporaryDir &dir = home.dir;
    QString path;
    std::unique_ptr<CZUPApp> app;
    const CMessageCatalog &catalog = GetMessageCatalog();

  private:
    QStringList m_readOnly;
    QStringList m_immutable;
};

// ---- Start-up ------------------------------------------------------------------

TEST_F(AppTest, StartUpTakesTheStoredLanguageAndJapaneseWithoutOne)
{
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(catalog.GetLanguage(), kLanguageJapanese);
    EXPECT_EQ(app->m_strTitle, QStringLiteral("新規"));
    app.reset();

    // The language is stored before the second start because it is read during start-up. The
    // catalogue reference stays valid throughout, as the catalogue does not belong to the
    // application object.
    ASSERT_TRUE(SetRegistryDword(QStringLiteral("language"), kLanguageEnglish));
    Data().Clear();
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(catalog.GetLanguage(), kLanguageEnglish);
    EXPECT_EQ(app->m_strTitle, QStringLiteral("New"));
}

TEST_F(AppTest, StartUpLoadsTheStoredTermsOverTheDefaults)
{
    // The term has to be stored before the start, which is when stored terms are laid over the
    // defaults. Entry 12 is counted from zero.
    ASSERT_TRUE(SetRegistryString(stMessageKey::MakeValueName(u"~Color_12_Red", kLanguageJapanese, u""),
                                  QStringLiteral("朱")));
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(PaletteColorNames().at(12), QStringLiteral("朱"));
}

// The frame paints before the document is read and before the panes behind
// other panes' tabs are built; everything is there right after.
TEST_F(AppTest, StartUpShowsTheFrameFirstAndTheDocumentRightAfter)
{
    WriteDocument(path);
    // Start() is not used here, because it would wait past the moment under test. Between
    // InitInstance and the first turn of the event loop the frame is visible, but the path is
    // still empty and the panes behind tabs do not exist.
    app = std::make_unique<CZUPApp>();
    ASSERT_TRUE(app->InitInstance({QStringLiteral("zup"), path}));
    CMainFrame *frame = app->MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(app->m_strPathName.isEmpty());
    EXPECT_NE(frame->PaneWidget(CMainFrame::LexicographicalPane), nullptr) << "the pane in front";
    EXPECT_EQ(frame->PaneWidget(CMainFrame::FunctionListPane), nullptr) << "a pane behind a tab";

    ASSERT_TRUE(WaitFor([this] { return app->IsStartedUp(); }));
    EXPECT_EQ(app->m_strPathName, path);
    EXPECT_EQ(app->m_nOpenMode, CZUPApp::ModeEditable);
    EXPECT_FALSE(frame->MdiArea()->subWindowList().isEmpty());
    for (int pane : {CMainFrame::HierarchicalPane, CMainFrame::LexicographicalPane,
                     CMainFrame::InspectionPane, CMainFrame::MemoPane, CMainFrame::SttPane,
                     CMainFrame::FunctionListPane, CMainFrame::StructureDiagramPane})
        EXPECT_NE(frame->PaneWidget(pane), nullptr) << pane;
}

// ---- Command lines and open modes ----------------------------------------------------

TEST_F(AppTest, NumberOnTheCommandLineOpensThatStoredVersionOnly)
{
    WriteDocument(path, {{1, 0}, {1, 1}, {2, 5}});
    // The third of the versions 1.00, 1.01 and 2.05 is asked for. Giving the number twice changes
    // nothing, and the quotation marks around the path are taken off.
    ASSERT_TRUE(Start({QStringLiteral("-3"), QStringLiteral("-3"), u'"' + path + u'"'}));
    EXPECT_EQ(app->m_nOpenMode, CZUPApp::ModeStoredVersion);
    EXPECT_EQ(app->m_strPathName, path);
    // The minor number is written with two digits, so 5 becomes "05", and the text begins with a
    // space.
    EXPECT_EQ(app->GetVersionText(), QStringLiteral(" 2.05"));
    EXPECT_EQ(app->m_strTitle, QStringLiteral("spec.zup") + FillPlaceholders(catalog.VersionSuffixFormat(),
                                                                             {QStringLiteral(" 2.05")}));
    // A stored version is opened without an owner file, so it does not claim the document as an
    // editable open does.
    EXPECT_FALSE(QFile::exists(COwnerFileLock::OwnerFilePath(path)));
    EXPECT_EQ(app->m_nOpenVersion, 0) << "the number is consumed by the open";
}

TEST_F(AppTest, CommandLinesChooseTheDocument)
{
    WriteDocument(path);
    const QString other = dir.filePath(QStringLiteral("other.zup"));
    WriteDocument(other);
    struct Case
    {
        QStringList arguments;
        QString openedPath;
        int mode;
    };
    // Of two paths the last one is opened, and -0 acts like no number at all: the current document
    // opens for editing.
    const Case cases[] = {
        {{path}, path, CZUPApp::ModeEditable},
        {{path, other}, other, CZUPApp::ModeEditable},
        {{QStringLiteral("-0"), path}, path, CZUPApp::ModeEditable},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(Start(c.arguments)) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(app->m_strPathName, c.openedPath);
        EXPECT_EQ(app->m_nOpenMode, c.mode);
        EXPECT_TRUE(QFile::exists(COwnerFileLock::OwnerFilePath(c.openedPath)));
        // The owner file exists exactly as long as the document is open for editing, so the
        // application has to be destroyed before its absence can be checked.
        app.reset();
        EXPECT_FALSE(QFile::exists(COwnerFileLock::OwnerFilePath(c.openedPath))) << "released at exit";
        Data().Clear();
    }
}

TEST_F(AppTest, FileWithoutWritePermissionOpensReadOnly)
{
    WriteDocument(path);
    MakeReadOnly(path);
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(app->m_nOpenMode, CZUPApp::ModeReadOnly);
    EXPECT_EQ(app->m_strTitle, QStringLiteral("spec.zup") + catalog.ReadOnlyTitleSuffix());
    EXPECT_FALSE(QFile::exists(COwnerFileLock::OwnerFilePath(path)));
    EXPECT_TRUE(app->m_Data.documentExists);
}

TEST_F(AppTest, SecondStartOnTheSamePathBringsTheFirstForwardAndEnds)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../zup");
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the program is not built";
    WriteDocument(path);
    // Opened first, so this process removes the table's objects at its end.
    CInstanceTable table;
    ASSERT_TRUE(table.Open());
    QProcess first;
    first.start(program, {path});
    // The second process may start only once the first is in the table with this path; any earlier
    // it would find no holder and open the file itself.
    ASSERT_TRUE(WaitFor([&] { return table.FindInstanceHoldingFile(path).has_value(); }));

    QProcess second;
    second.start(program, {path});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    // The second start leaves no entry of its own behind, and the first process is still running
    // after the second has ended with code 0.
    EXPECT_EQ(table.Entries().size(), 1);

    const std::optional<stInstanceEntry> holder = table.FindInstanceHoldingFile(path);
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->openMode, CZUPApp::ModeEditable);
    // The first process is asked to close through its channel rather than killed, so that it ends
    // normally with code 0 and removes its owner file.
    ASSERT_TRUE(CInstanceChannel::SendRequest(holder->serverName, InstanceRequest::Close));
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(COwnerFileLock::OwnerFilePath(path)));
}

// ---- Saving ----------------------------------------------------------------------------

TEST_F(AppTest, NeverSavedDocumentProposesItsRootNameInTheDocumentsFolder)
{
    ASSERT_TRUE(Start({}));
    app->m_Data.functionHolder.GetRoot()->Name = QStringLiteral("Main");
    EXPECT_EQ(app->BuildDefaultFileName(), QStringLiteral("Main.zup"));
    // A title takes precedence over the root name. Characters that cannot stand in a file name
    // become underscores, so a:b/c gives a_b_c.zup; once the title is cleared, the root name is
    // proposed again.
    app->m_Data.header.Title = QStringLiteral("a:b/c");
    EXPECT_EQ(app->BuildDefaultFileName(), QStringLiteral("a_b_c.zup"));
    app->m_Data.header.Title.clear();

    ModalScript script;
    // An empty choice stands for a cancelled file dialog, so the save returns false. The script
    // still records the proposed path.
    script.ChooseFile(QString());
    EXPECT_FALSE(app->SaveDocumentToFile(QString(), true));
    ASSERT_EQ(script.proposals.size(), 1);
    EXPECT_EQ(script.proposals[0], dir.filePath(QStringLiteral("Documents/Main.zup")));
}

TEST_F(AppTest, VersionQuestionProposesTheNextNumbers)
{
    struct Case
    {
        stVersionNumbers newest;
        QString major;
        QString minor;
    };
    // With minor numbers counted up, 99 is the last one: after 1.99 comes 2.0. After 9999.99
    // neither part can grow, and the proposal starts again at 0.0.
    for (const Case &c : {Case{{1, 99}, "2", "0"}, Case{{9999, 99}, "0", "0"}}) {
        WriteDocument(path, {c.newest});
        ASSERT_TRUE(Start({path}));
        app->m_Data.versionControl.IsAutoVersion = 1;
        app->m_Data.versionControl.IsUpdateMinor = 1;
        QStringList proposal;
        ModalScript script;
        // Yes answers the first question, and the next window is the version dialog. Its two
        // fields are read before it is rejected, so the proposal is seen without a version being
        // stored.
        script.Press(QMessageBox::Yes).Then([&proposal](QWidget *modal) {
            proposal = {FindControl<QLineEdit>(modal, FileVersionDlg::Major)->text(),
                        FindControl<QLineEdit>(modal, FileVersionDlg::Minor)->text()};
            qobject_cast<QDialog *>(modal)->reject();
        });
        app->OnFileSave();
        EXPECT_EQ(proposal, (QStringList{c.major, c.minor}));
        app.reset();
        Data().Clear();
    }
}

TEST_F(AppTest, TenStoredVersionsRefuseAnotherAndWriteNothing)
{
    QList<stVersionNumbers> versions;
    // Stores versions 1.01 to 1.10, which fills the file to its limit of ten.
    for (int i = 1; i <= 10; ++i)
        versions.append({1, i});
    WriteDocument(path, versions);
    const QByteArray before = ReadAll(path);
    ASSERT_TRUE(Start({path}));
    app->m_Data.versionControl.IsAutoVersion = 1;
    app->m_bModified = 1;
    ModalScript script;
    // Yes asks for a new version, and OK closes the refusal, whose text names the limit. The
    // file's bytes and the modified flag have to be the same afterwards.
    script.Press(QMessageBox::Yes).Press(QMessageBox::Ok);
    app->OnFileSave();
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_TRUE(script.messages[1].contains(u"10")) << script.messages[1].toStdString();
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(app->m_bModified, 1);
}

TEST_F(AppTest, SaveInReadOnlyModeWarnsThenSavesEditableUnderTheNewName)
{
    WriteDocument(path);
    MakeReadOnly(path);
    ASSERT_TRUE(Start({path}));
    ASSERT_EQ(app->m_nOpenMode, CZUPApp::ModeReadOnly);
    app->m_bModified = 1;
    const QString copy = dir.filePath(QStringLiteral("copy.zup"));
    ModalScript script;
    // The warning about the protected file comes first, then the file dialog. After the save the
    // application works on the copy: path, title, mode, owner file and list of recent files all
    // follow it.
    script.Press(QMessageBox::Ok).ChooseFile(copy);
    app->OnFileSave();
    ASSERT_FALSE(script.messages.isEmpty());
    EXPECT_EQ(script.messages[0],
              FillPlaceholders(catalog.FileWriteProtected(), {QStringLiteral("spec.zup")}));
    EXPECT_EQ(app->m_nOpenMode, CZUPApp::ModeEditable);
    EXPECT_EQ(app->m_strPathName, copy);
    EXPECT_EQ(app->m_strTitle, QStringLiteral("copy.zup"));
    EXPECT_EQ(app->m_bModified, 0);
    EXPECT_TRUE(QFile::exists(COwnerFileLock::OwnerFilePath(copy)));
    EXPECT_EQ(app->RecentFiles().value(0), copy);
}

TEST_F(AppTest, FailedWriteLeavesTheFileAndTheModifiedFlag)
{
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/spec.zup");
    WriteDocument(file, {{1, 0}});
    const QByteArray before = ReadAll(file);
    ASSERT_TRUE(Start({file}));
    ASSERT_EQ(app->m_nOpenMode, CZUPApp::ModeEditable);
    // The folder is locked only after the document has been opened for editing, so that it is the
    // write that goes wrong and not the open.
    if (!MakeFolderUnwritable(folder))
        GTEST_SKIP() << "no way to make a folder unwritable here";
    app->m_Data.functionHolder.GetRoot()->Name = QStringLiteral("Changed");
    app->m_bModified = 1;

    ModalScript script;
    script.Press(QMessageBox::Ok);
    EXPECT_FALSE(app->SaveDocumentToFile(file, false));
    EXPECT_EQ(app->m_bModified, 1);
    EXPECT_EQ(ReadAll(file), before);

    script.Press(QMessageBox::Ok);
    const stVersionRecord record{2, 0, QStringLiteral("2026/01/02 10:00:00"), QStringLiteral("高橋"),
                                 QString()};
    // Storing a version adds to the history in memory, so a failed write has to leave the count at
    // 1, the one version the file already had, as well as the file's bytes.
    EXPECT_FALSE(app->SaveNewVersion(record));
    EXPECT_EQ(app->m_bModified, 1);
    EXPECT_EQ(app->m_Data.versionHistory.count, 1);
    EXPECT_EQ(ReadAll(file), before);
    // Both failed saves must have shown their box; an unused answer would mean that one of them
    // failed silently.
    EXPECT_TRUE(script.Done());
}

TEST_F(AppTest, SaveAsOntoAFileHeldElsewhereKeepsTheHeldFile)
{
    WriteDocument(path);
    // Held elsewhere before it exists: the file dialog has nothing to confirm.
    const QString held = dir.filePath(QStringLiteral("held.zup"));
    COwnerFileLock other;
    ASSERT_EQ(other.TryAcquire(held).status, COwnerFileLock::Status::Acquired);
    ASSERT_TRUE(Start({path}));
    app->m_bModified = 1;

    ModalScript script;
    script.ChooseFile(held).Press(QMessageBox::Ok);
    // The new file's lock has to be obtained before the old one is given up. As the target is
    // held, the save stops with path, mode, owner file and modified flag still those of the old
    // document, and nothing is created at the target.
    EXPECT_FALSE(app->SaveDocumentToFile(QString(), true));
    EXPECT_EQ(script.messages.value(0), catalog.CannotOpenFileToSave());
    EXPECT_FALSE(QFile::exists(held));
    EXPECT_EQ(app->m_strPathName, path);
    EXPECT_EQ(app->m_nOpenMode, CZUPApp::ModeEditable);
    EXPECT_TRUE(QFile::exists(COwnerFileLock::OwnerFilePath(path))) << "the old file is still held";
    EXPECT_EQ(app->m_bModified, 1);
}

TEST_F(AppTest, AutoSaveIsASilentPlainSaveOfAnEditableFileOnly)
{
    ASSERT_TRUE(Start({}));
    app->m_Data.versionControl.IsAutoVersion = 1;
    app->m_bModified = 1;
    ModalScript script;
    // A document that was never saved has no file to write to. Auto-save leaves it modified and
    // must not bring up the file dialog, as it would interrupt the user.
    app->OnAutoSave();
    EXPECT_TRUE(script.messages.isEmpty() && script.proposals.isEmpty()) << "nothing asked in mode 0";
    EXPECT_EQ(app->m_bModified, 1);
    app.reset();

    WriteDocument(path, {{1, 0}});
    ASSERT_TRUE(Start({path}));
    app->m_Data.versionControl.IsAutoVersion = 1;
    app->m_Data.functionHolder.GetRoot()->Name = QStringLiteral("Saved");
    app->m_bModified = 1;
    // Automatic versions are switched on, yet auto-save writes only the current content: the new
    // root name reaches the file and the history stays at one version.
    app->OnAutoSave();
    EXPECT_EQ(app->m_bModified, 0);
    EXPECT_EQ(app->m_Data.versionHistory.count, 1) << "no version stored";
    EXPECT_TRUE(ReadAll(path).contains("Saved"));
}

TEST_F(AppTest, CloseWithUnsavedChangesAsksAndCancelKeepsTheDocument)
{
    WriteDocument(path);
    ASSERT_TRUE(Start({path}));
    app->m_bModified = 1;
    ModalScript script;
    // Cancel returns false and leaves the document open. The No below returns true and closes it
    // without saving, which empties the path and releases the owner file.
    script.Press(QMessageBox::Cancel);
    EXPECT_FALSE(app->ConfirmSaveModified());
    EXPECT_EQ(script.messages.value(0),
              FillPlaceholders(catalog.SaveModificationsQuestion(), {QStringLiteral("spec.zup")}));
    EXPECT_EQ(app->m_strPathName, path);

    script.Press(QMessageBox::No);
    EXPECT_TRUE(app->ConfirmSaveModified());
    EXPECT_TRUE(app->m_strPathName.isEmpty());
    EXPECT_FALSE(QFile::exists(COwnerFileLock::OwnerFilePath(path)));
}

// ---- Message boxes and the language switch ------------------------------------------------

TEST_F(AppTest, QuestionBoxesInEnglishGetTheButtonTextsAndTheExclamationIcon)
{
    // No icon is given, and the Yes and No buttons make the box a question, so it gets the warning
    // icon. The last case below, with Retry and Cancel, stays without one.
    const auto box =
        CZupMessageBox::Create(QStringLiteral("Save?"), QMessageBox::NoIcon,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, kLanguageEnglish);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Zup"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
    EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("&No"));
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));

    const auto japanese = CZupMessageBox::Create(QStringLiteral("?"), QMessageBox::Information,
                                                 QMessageBox::Ok | QMessageBox::Cancel, kLanguageJapanese);
    EXPECT_EQ(japanese->icon(), QMessageBox::Information) << "a chosen icon stays";
    EXPECT_EQ(japanese->button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(japanese->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(CZupMessageBox::Create(QString(), QMessageBox::NoIcon, QMessageBox::Retry | QMessageBox::Cancel,
                                     kLanguageJapanese)
                  ->icon(),
              QMessageBox::NoIcon);
}

TEST_F(AppTest, MessageBoxesShowServerRepliesAndNamesAsPlainText)
{
    const QString reply = QStringLiteral("<img src='x'><b>Big</b> <a href='http://example.com'>x</a>");
    // By default a message box guesses whether its text is markup. Plain text is set so that tags
    // in a reply appear as characters and no link or image is made of them.
    const auto box = CZupMessageBox::Create(reply, QMessageBox::Warning, QMessageBox::Ok, kLanguageJapanese);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), reply);
}

TEST_F(AppTest, ChoosingTheLanguageInUseSaysNothingAndTakesBackAnEarlierSwitch)
{
    ASSERT_TRUE(Start({}));
    ModalScript script; // any window fails the test
    app->OnSwitchLanguage(kLanguageJapanese);
    QApplication::processEvents();
    EXPECT_EQ(GetRegistryDword(QStringLiteral("language"), -1), kLanguageJapanese);

    script.Press(QMessageBox::Ok);
    app->OnSwitchLanguage(kLanguageEnglish);
    EXPECT_TRUE(script.Done());
    // Going back to the language in use stores it again and shows no box, so the one message
    // counted below is from the switch to English.
    app->OnSwitchLanguage(kLanguageJapanese);
    QApplication::processEvents();
    EXPECT_EQ(script.messages.size(), 1);
    EXPECT_EQ(GetRegistryDword(QStringLiteral("language"), -1), kLanguageJapanese)
        << "the next start keeps the language in use";
}

TEST_F(AppTest, EnglishLanguageCommandStoresTheSwitchAndAsksForARestart)
{
    ASSERT_TRUE(Start({}));
    ModalScript script;
    script.Press(QMessageBox::Ok);
    app->OnSwitchLanguage(kLanguageEnglish);
    // The switch is only stored: the running catalogue stays Japanese, and a second value tells
    // the next start to drop the saved layout. That start resets the value to 0, which the test
    // waits for.
    EXPECT_EQ(GetRegistryDword(QStringLiteral("language"), -1), kLanguageEnglish);
    EXPECT_EQ(GetRegistryDword(QStringLiteral("ClearRegistryStateInNextExecution"), -1), 1);
    EXPECT_EQ(script.messages.value(0), QStringLiteral("Restart Zup to show English messages.\n"
                                                       "Zupを再起動すると英語で表示されます。"));
    EXPECT_EQ(catalog.GetLanguage(), kLanguageJapanese) << "the language changes at the next start";

    app.reset();
    Data().Clear();
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(catalog.GetLanguage(), kLanguageEnglish);
    EXPECT_TRUE(WaitFor([] { return GetRegistryDword(QStringLiteral("ClearRegistryStateInNextExecution"), -1) == 0; }))
        << "the stored layout was dropped";
}

TEST_F(AppTest, TraceabilityBackupIsPerProcessInTheDataFolder)
{
    ASSERT_TRUE(Start({}));
    EXPECT_TRUE(app->m_strTraceabilityBackup.startsWith(GetWorkFolder() + u'/'));
    // The process number in the name keeps two running applications from writing to the same
    // backup.
    EXPECT_TRUE(app->m_strTraceabilityBackup.contains(QString::number(QCoreApplication::applicationPid())));
}

// ---- Function windows --------------------------------------------------------------------

class AppWindowsTest : public AppTest
{
  protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The application starts before the functions are created, so they belong to the document
        // it shows. If the start fails, the assertion ends SetUp and the test body is not run.
        ASSERT_TRUE(Start({}));
        for (const char *name : {"A", "B", "C", "D"})
            functions.append(Holder().CreateFunction(QString::fromLatin1(name)));
    }

    // Names of the functions whose windows are visible. Subwindows of another kind and frames
    // without a function are passed over, and the sorting makes the result independent of the
    // window order.
    QStringList OpenWindows() const
    {
        QStringList names;
        for (QMdiSubWindow *window : app->MainFrame()->MdiArea()->subWindowList()) {
            auto *frame = qobject_cast<CChildFrame *>(window);
            if (frame && frame->isVisible() && frame->GetFunction())
                names.append(frame->GetFunction()->Name);
        }
        names.sort();
        return names;
    }

    CChildFrame *Frame(int index) const { return app->MainFrame()->FindFunctionWindow(functions[index]); }

    QList<CZupFunction *> functions;
};

TEST_F(AppWindowsTest, ShowingAFunctionBeyondTheLimitClosesTheLeastRecentlyActivated)
{
    app->m_Data.MaximumNumberOfTabs = 3;
    // The root's window is already open from the start. With a limit of 3, showing C is one too
    // many, and the root's window, activated longest ago, is closed.
    for (int i = 0; i < 3; ++i)
        app->ShowFunctionWindow(functions[i]);
    EXPECT_EQ(OpenWindows(), (QStringList{"A", "B", "C"}));

    // A is now the latest, which makes the order B, C, A. D therefore closes B, and after that the
    // lower limit of 2 closes C, leaving A and D.
    app->ShowFunctionWindow(functions[0]);
    EXPECT_EQ(OpenWindows(), (QStringList{"A", "B", "C"})) << "an open window is only activated";
    EXPECT_EQ(app->GetActiveFunction(), functions[0]);

    app->ShowFunctionWindow(functions[3]);
    EXPECT_EQ(OpenWindows(), (QStringList{"A", "C", "D"}));
    EXPECT_EQ(app->m_ViewList.size(), 3);
    EXPECT_EQ(app->GetActiveFunction(), functions[3]);

    app->m_Data.MaximumNumberOfTabs = 2;
    app->TrimFunctionWindows();
    EXPECT_EQ(OpenWindows(), (QStringList{"A", "D"}));
}

TEST_F(AppWindowsTest, ClosingTheLastWindowOpensTheRootAgain)
{
    CZupFunction *root = Holder().GetRoot();
    CChildFrame *frame = app->MainFrame()->FindFunctionWindow(root);
    ASSERT_NE(frame, nullptr);
    frame->close();
    // The root's window is opened again once the close has been handled, so the events have to run
    // before the windows are listed.
    QApplication::processEvents();
    EXPECT_EQ(OpenWindows(), (QStringList{root->Name}));
    EXPECT_EQ(app->GetActiveFunction(), root);
}

TEST_F(AppWindowsTest, ActivatingAfterGoingBackDropsTheLaterHistory)
{
    // The limit is high enough that no window is closed, since a closed one would disturb the
    // history under test.
    app->m_Data.MaximumNumberOfTabs = 10;
    for (int i = 0; i < 3; ++i)
        app->ShowFunctionWindow(functions[i]);
    CChildFrame *a = Frame(0);
    const qsizetype indexOfA = app->m_History.indexOf(a);
    ASSERT_GE(indexOfA, 0);
    // Imitates a step back to A: while the flag is set, the activation is not recorded as a new
    // entry, and the index is then placed on A by hand.
    app->m_bActivatingFromHistory = 1;
    app->ShowFunctionWindow(functions[0]);
    app->m_bActivatingFromHistory = 0;
    app->m_nHistoryIndex = indexOfA;

    // Showing D while the index is on A cuts off B and C, which came later. From A on, the history
    // is A, D, and the index points at the last entry again.
    app->ShowFunctionWindow(functions[3]);
    ASSERT_GE(app->m_History.size(), 2);
    EXPECT_EQ(app->m_History.mid(indexOfA), (QList<CChildFrame *>{a, Frame(3)}));
    EXPECT_EQ(app->m_nHistoryIndex, app->m_History.size() - 1);

    EXPECT_TRUE(app->AddToHistory(a));
    EXPECT_EQ(app->m_History.count(a), 1) << "a recorded frame moves to the end";
    EXPECT_EQ(app->m_History.last(), a);
}

TEST_F(AppWindowsTest, PromptFileNameWithoutANameProposesNewInTheDocumentsFolder)
{
    ModalScript script;
    // Both dialogs are cancelled, as only the proposals matter. The first falls back to the
    // documents folder, the second takes the last folder used, and the name is the Japanese word
    // for a new document.
    script.ChooseFile(QString()).ChooseFile(QString());
    QString name;
    EXPECT_FALSE(app->PromptFileName(name, QStringLiteral("t"), false));
    app->m_strLastFolder = dir.filePath(QStringLiteral("last"));
    ASSERT_TRUE(QDir().mkpath(app->m_strLastFolder));
    QString second;
    app->PromptFileName(second, QStringLiteral("t"), false);
    EXPECT_EQ(script.proposals, (QStringList{dir.filePath(QStringLiteral("Documents/新規.zup")),
                                             dir.filePath(QStringLiteral("last/新規.zup"))}));
}

TEST_F(AppTest, DocumentsFolderPrefersTheLastFolderThenTheStoredOne)
{
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(app->GetDocumentsFolder(), dir.filePath(QStringLiteral("Documents")));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Documents"))).isDir()) << "created when missing";
    // The stored folder replaces the default, and the last folder used goes before both.
    ASSERT_TRUE(SetRegistryString(QStringLiteral("DefaultFolder"), QStringLiteral("/srv/specs")));
    EXPECT_EQ(app->GetDocumentsFolder(), QStringLiteral("/srv/specs"));
    app->m_strLastFolder = QStringLiteral("/srv/last");
    EXPECT_EQ(app->GetDocumentsFolder(), QStringLiteral("/srv/last"));
}

// ---- Palette names and the indented index -----------------------------------------------

TEST_F(AppTest, PaletteHasSixteenNamesAndEntryTwelveFollowsTheUserTerm)
{
    ASSERT_TRUE(Start({}));
    QStringList names = PaletteColorNames();
    ASSERT_EQ(names.size(), 16);
    EXPECT_EQ(names[0], QStringLiteral("黒"));
    EXPECT_EQ(names[12], QStringLiteral("赤"));

    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    // The term is stored in lower case, but the palette shows it with a capital: scarlet becomes
    // Scarlet. Only the entry tied to a term changes; entry 9 keeps its fixed name.
    GetMessageCatalog().GetTerms().SetText(
        {QStringLiteral("~Color_12_Red"), kLanguageEnglish, QStringLiteral("Singular")},
        QStringLiteral("scarlet"));
    names = PaletteColorNames();
    ASSERT_EQ(names.size(), 16);
    EXPECT_EQ(names[1], QStringLiteral("Dark blue"));
    EXPECT_EQ(names[12], QStringLiteral("Scarlet"));
    EXPECT_EQ(names[9], QStringLiteral("Blue")) << "fixed names do not follow terms";
}

// Builds a chain of three functions, Main calling Input calling Check, so that the index has one
// entry at each of three depths. No application object is needed.
class IndentedIndexTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        Root().Name = QStringLiteral("Main");
        CZupFunction &input = Create(QStringLiteral("Input"));
        CZupFunction &check = Create(QStringLiteral("Check"));
        Call(Root(), input);
        Call(input, check);
        // The index items are derived from the calls, so the update has to follow the last of
        // them.
        Holder().Update();
    }
};

TEST_F(IndentedIndexTest, FollowsTheDepthAndTheTwoOptions)
{
    stEnvironmentSettings &settings = Data().environment;
    const CAbstractIndexItem &root = Holder().RootIndexItem();
    settings.ShowPrefixInOutlineNumberOrderdIndex = 0;
    settings.ShowPostfixInOutlineNumberOrderdIndex = 0;
    // The third argument is the number of spaces per level: with 2 the entries start at columns 0,
    // 2 and 4, with 0 they all start at the margin.
    EXPECT_EQ(BuildIndentedIndexText(root, 0, 2, settings), QStringLiteral("Main\n  Input\n    Check\n"));
    EXPECT_EQ(BuildIndentedIndexText(root, 0, 0, settings), QStringLiteral("Main\nInput\nCheck\n"));

    settings.ShowPrefixInOutlineNumberOrderdIndex = 1;
    const QString numbered = BuildIndentedIndexText(root, 0, 1, settings);
    const QStringList lines = numbered.split(u'\n');
    // Three entries give four parts, because the text ends in a line break and the split leaves an
    // empty string after it.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], u' ' + FormatOutlineNumber(root.children[0].path) + QStringLiteral(" Input"));
    EXPECT_FALSE(numbered.contains(u'(')) << "labels equal to the outline number are not repeated";
}

} // namespace
