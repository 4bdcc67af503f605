/*
 * Checks how F1 and links lead out of the program and how its windows are placed. The manual tests
 * go from a window to a page number and on to a stored address with that page as its fragment.
 * Links that would reach the desktop land in a recorder instead, message boxes go to recorded
 * services, and modal dialogs are answered by steps queued before the call that opens them. The
 * manual address in the registry is state shared between tests, so tests that need it set it
 * themselves. The rest covers restoring a minimised frame and centring a window over the frame.
 */
#include "app/CFileControl.h"
#include "app/CManualAddressDlg.h"
#include "app/CMyMFCPropertySheet.h"
#include "app/OnlineManual.h"
#include "app/WindowPlacement.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "panes/CSimilarDlg.h"
#include "platform/core/CInstanceChannel.h"
#include "platform/core/CInstanceTable.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CFixHtmlView.h"
#include "ui/CSheetPage.h"
#include "ui/CommandIds.h"
#include "ui/LinkOpening.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <thread>

namespace manualtest {

// Stand-ins for pages of the settings sheets, known by the program's class names.
class CSplashScreenSettingsPage : public QWidget
{
    Q_OBJECT
};

// A page with no manual entry of its own, so a sheet showing it falls back to page 2.
class CUnlistedPage : public QWidget
{
    Q_OBJECT
};

// Has its own class name in Qt's meta-object, so it gets page 78 only if the lookup also accepts
// base classes.
class CDerivedFileControl : public CFileControl
{
    Q_OBJECT

  public:
    using CFileControl::CFileControl;
};

// Records the links the desktop was asked to open.
class CLinkRecorder : public QObject
{
    Q_OBJECT

  public:
    // Qt calls the handler by its slot name, so Open must stay a slot with this exact name and a
    // QUrl argument. Schemes missing from the list are not intercepted.
    CLinkRecorder()
    {
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // URL handlers are process-wide and point at this object, so they are removed before it goes.
    // For the same reason two recorders must not overlap: the second takes over the schemes, and
    // its end clears them for both.
    ~CLinkRecorder() override
    {
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QList<QUrl> opened;

  public Q_SLOTS:
    void Open(const QUrl &url) { opened.append(url); }
};

} // namespace manualtest

namespace {

using namespace manualtest;

// Page 2 is the fallback: the frame, a message box and a null window all get it.
TEST(ManualPageTest, WindowsByTheirClass)
{
    CDocumentData data;
    data.ResetToDefaults();
    CFileControl fileControl(data);
    CDerivedFileControl derived(data);
    CSimilarDlg similar(data);
    QMainWindow frame;
    QMessageBox box;
    EXPECT_EQ(GetManualPageForWindow(&fileControl), 78);
    EXPECT_EQ(GetManualPageForWindow(&derived), 78);
    EXPECT_EQ(GetManualPageForWindow(&similar), 118);
    EXPECT_EQ(GetManualPageForWindow(&frame), 2);
    EXPECT_EQ(GetManualPageForWindow(&box), 2);
    EXPECT_EQ(GetManualPageForWindow(nullptr), 2);
}

TEST(ManualPageTest, SheetsByTheirActivePage)
{
    QDialog sheet;
    auto *pages = new QTabWidget(&sheet);
    // The tab widget is still empty here, so there is no current page to look up and the fallback
    // applies.
    EXPECT_EQ(GetManualPageForWindow(&sheet), 2);
    pages->addTab(new CUnlistedPage, QStringLiteral("other"));
    pages->addTab(new CSplashScreenSettingsPage, QStringLiteral("splash"));
    // QTabWidget makes the first added tab current by itself, so the splash page has to be
    // selected explicitly.
    pages->setCurrentIndex(1);
    EXPECT_EQ(GetManualPageForWindow(&sheet), 144);
    pages->setCurrentIndex(0);
    EXPECT_EQ(GetManualPageForWindow(&sheet), 2);
}

// F1 reaches the manual from every window of the running program: the settings sheet (and its
// Help button) by its active page, the dialogs and the main frame.
class ManualKeyEndToEndTest : public ShellSessionTest
{
  protected:
    // With an address already stored, F1 opens the manual directly instead of asking for an
    // address in a further modal dialog.
    void SetUp() override
    {
        ShellSessionTest::SetUp();
        SetRegistryString(QString::fromLatin1(ManualAddressValue),
                          QStringLiteral("https://example.org/zup/manual.pdf"));
    }

    // The pages the manual was opened at, in order.
    QList<int> OpenedPages() const
    {
        QList<int> pages;
        // Turns "page=144" into 144 by cutting the five characters of the prefix. A link must
        // therefore carry a fragment at least that long.
        for (const QUrl &url : m_desktop.opened)
            pages.append(url.fragment().sliced(QStringLiteral("page=").size()).toInt());
        return pages;
    }

    CLinkRecorder m_desktop;
};

// Each modal dialog blocks the command that opens it, so both steps are queued first and run in
// the order of the two commands below.
TEST_F(ManualKeyEndToEndTest, F1OpensThePageOfTheWindowWithTheFocus)
{
    Start();
    CMainFrame &frame = *m_app->MainFrame();
    ModalScript script;
    script.Then([](QWidget *modal) {
        auto *sheet = qobject_cast<CMyMFCPropertySheet *>(modal);
        ASSERT_NE(sheet, nullptr) << modal->metaObject()->className();
        // The page is searched by class rather than by a fixed index, so reordering the sheet does
        // not break the test.
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            if (sheet->GetPage(i)->inherits("CSplashScreenSettingsPage"))
                sheet->SetActivePage(i);
        }
        QWidget *page = sheet->GetPage(sheet->GetActiveIndex());
        ASSERT_TRUE(page->inherits("CSplashScreenSettingsPage"));
        // The key goes to the page, not to the sheet, so the sheet's active page must be found
        // from a child widget.
        QTest::keyClick(page, Qt::Key_F1);
        // This click has to give the same page as F1 and accounts for the second 144.
        FindControl<QPushButton>(sheet, 9)->click();
        // Ends the modal loop; without it the command that opened the sheet would not return.
        sheet->reject();
    });
    script.Then([](QWidget *modal) {
        QTest::keyClick(modal, Qt::Key_F1);
        // Shift+F1 is the help mode's key, not the manual's.
        QTest::keyClick(modal, Qt::Key_F1, Qt::ShiftModifier);
        qobject_cast<QDialog *>(modal)->reject();
    });
    frame.OnCommand(MainCommand::EnvironmentalSettings);
    frame.OnCommand(MainCommand::About);
    EXPECT_TRUE(script.Done());

    // Activation is asynchronous, so the test waits for it before sending the key to the frame.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F1);
    // F1 in the sheet and its button give 144 twice, About gives 156 and the frame gives 2.
    // Shift+F1 adds no entry.
    EXPECT_EQ(OpenedPages(), QList<int>({144, 144, 156, 2}));
    Close();
}

// Another start on the same document, File > Open or the recent list of another process, and
// the window list's own entry bring a minimised frame back as it was.
class BringToFrontEndToEndTest : public ShellSessionTest
{
};

TEST_F(BringToFrontEndToEndTest, AMinimisedFrameComesBackAsItWas)
{
    Start();
    CMainFrame &frame = *m_app->MainFrame();
    CInstanceTable table;
    ASSERT_TRUE(table.Open());
    const QList<stInstanceEntry> entries = table.Entries();
    // The index of this process in the table serves twice: to pick the entry to bring forward and
    // as the offset of its window list command.
    const qsizetype own = std::find_if(entries.begin(), entries.end(),
                                       [](const stInstanceEntry &entry) {
                                           return entry.processId == QCoreApplication::applicationPid();
                                       }) -
                          entries.begin();
    // A failed search yields the size of the list, so this stops the test before entries[own]
    // would read past the end.
    ASSERT_LT(own, entries.size());
    const std::function<void()> ways[] = {
        [&] {
            bool sent = false;
            // Plays the other process on its own thread, while this thread waits for the frame to
            // come back. The join must precede the check of sent, which the thread writes by
            // reference.
            std::thread anotherStart([&] { sent = BringInstanceToFront(entries[own]); });
            WaitFor([&] { return !frame.isMinimized(); });
            anotherStart.join();
            EXPECT_TRUE(sent);
        },
        [&] { frame.OnCommand(MainCommand::InstanceFirst + int(own)); },
    };
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen, Qt::WindowNoState}) {
        for (const std::function<void()> &bringToFront : ways) {
            SCOPED_TRACE(state);
            frame.setWindowState(state);
            // The minimised flag is added to the current state, not put in its place. A maximised
            // frame thus still carries its maximised flag, which is what the restore must bring
            // back.
            frame.setWindowState(frame.windowState() | Qt::WindowMinimized);
            ASSERT_TRUE(WaitFor([&] { return frame.isMinimized(); }));
            bringToFront();
            EXPECT_FALSE(frame.isMinimized());
            // Whether the frame is also active is masked out: maximised plus active compares as
            // maximised.
            EXPECT_EQ(frame.windowState() & ~Qt::WindowActive, Qt::WindowStates(state));
        }
    }
    Close();
}

TEST(ManualPageTest, OpensTheSetAddressAtThePage)
{
    CLinkRecorder desktop;
    CRecordingServices services;
    SetRegistryString(QString::fromLatin1(ManualAddressValue),
                      QStringLiteral("https://example.org/zup/manual.pdf"));
    OpenManualPage(78);
    // The address is cleared before the first assertion that can leave the test, so a failure does
    // not pass it on to later tests.
    SetRegistryString(QString::fromLatin1(ManualAddressValue), QString());
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first().toString(), "https://example.org/zup/manual.pdf#page=78");
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST(ManualPageTest, AMissingAddressIsAskedForCheckedAndKept)
{
    CLinkRecorder desktop;
    CRecordingServices services;
    SetRegistryString(QString::fromLatin1(ManualAddressValue), QString());
    // The prompt is compared with the catalogue's own text, so the check holds in each language.
    for (int language : {kLanguageEnglish, kLanguageJapanese}) {
        SCOPED_TRACE(language);
        GetMessageCatalog().SetLanguage(language);
        // Cancelled: nothing is kept or opened.
        QString said;
        ModalScript cancelled;
        // The label text is copied out while the dialog is open and compared after OpenManualPage
        // has returned.
        cancelled.Then([&said](QWidget *modal) {
            auto *dialog = qobject_cast<CManualAddressDlg *>(modal);
            ASSERT_NE(dialog, nullptr);
            said = dialog->findChild<QLabel *>()->text();
            dialog->reject();
        });
        OpenManualPage(78);
        EXPECT_TRUE(cancelled.Done());
        EXPECT_EQ(said, GetMessageCatalog().ManualAddressNotSet());
        EXPECT_TRUE(GetRegistryString(QString::fromLatin1(ManualAddressValue), QString()).isEmpty());
    }
    EXPECT_TRUE(desktop.opened.isEmpty());

    // What is no address of the manual cannot be confirmed; an address is kept and opened.
    ModalScript entered;
    entered.Then([](QWidget *modal) {
        auto *dialog = qobject_cast<CManualAddressDlg *>(modal);
        ASSERT_NE(dialog, nullptr);
        const auto *box = dialog->findChild<QDialogButtonBox *>();
        QAbstractButton *ok = nullptr;
        // Finds the confirming button by its role, since its caption may change with the language.
        for (QAbstractButton *button : box->buttons())
            ok = box->buttonRole(button) == QDialogButtonBox::AcceptRole ? button : ok;
        ASSERT_NE(ok, nullptr);
        // Four ways to fail: a name without a scheme, an unaccepted scheme, a web address without
        // a host, and a script. The button is read right after each setText, so its state must
        // follow the text at once.
        for (const QString &wrong : {QStringLiteral("manual.pdf"), QStringLiteral("ftp://example.org/m.pdf"),
                                     QStringLiteral("https://"), QStringLiteral("javascript:alert(1)")}) {
            dialog->Entry()->setText(wrong);
            EXPECT_FALSE(ok->isEnabled()) << wrong.toStdString();
        }
        // The surrounding spaces are deliberate: the entry is still accepted, and the stored
        // address below has none.
        dialog->Entry()->setText(QStringLiteral(" https://example.org/zup/manual.pdf "));
        ASSERT_TRUE(ok->isEnabled());
        ok->click();
    });
    OpenManualPage(78);
    EXPECT_TRUE(entered.Done());
    EXPECT_EQ(GetRegistryString(QString::fromLatin1(ManualAddressValue), QString()),
              QStringLiteral("https://example.org/zup/manual.pdf"));
    // Counts over the whole test, so it also confirms that the cancelled rounds opened nothing.
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first().toString(), "https://example.org/zup/manual.pdf#page=78");
    // A full path of a file is kept as its file address.
    EXPECT_EQ(CManualAddressDlg::AddressOf(QStringLiteral("/usr/share/doc/zup/manual.pdf")),
              QStringLiteral("file:///usr/share/doc/zup/manual.pdf"));
    SetRegistryString(QString::fromLatin1(ManualAddressValue), QString());
}

TEST(LinkOpeningTest, WebLinksOpenDocumentsAfterAQuestionProgramsNever)
{
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("notes.pdf"));
    const QString program = folder.filePath(QStringLiteral("run.sh"));
    const QString launcher = folder.filePath(QStringLiteral("start.desktop"));
    // The files only need to exist and stay empty, so their kind has to come from name, type or
    // permissions, not from content.
    for (const QString &path : {document, program, launcher}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Only the script gets the execute bit. The .desktop file is expected to be refused without
    // it.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(ClassifyLink(QUrl(QStringLiteral("https://example.org/a b"))), LinkKind::Web);
    EXPECT_EQ(ClassifyLink(QUrl(QStringLiteral("mailto:someone@example.org"))), LinkKind::Web);
    EXPECT_EQ(ClassifyLink(QUrl::fromLocalFile(document)), LinkKind::LocalDocument);
    // A folder, a script URL, a network share and an empty URL are refused along with the two
    // programs.
    for (const QUrl &url : {QUrl::fromLocalFile(program), QUrl::fromLocalFile(launcher),
                            QUrl::fromLocalFile(folder.path()), QUrl(QStringLiteral("javascript:alert(1)")),
                            QUrl(QStringLiteral("smb://host/share/x.exe")), QUrl()})
        EXPECT_EQ(ClassifyLink(url), LinkKind::Refused) << url.toString().toStdString();

    CLinkRecorder desktop;
    CRecordingServices services;
    EXPECT_TRUE(OpenLinkSafely(QUrl(QStringLiteral("http://example.org"))));
    EXPECT_TRUE(services.messages.isEmpty());

    // Answers for the two questions about the document, in order: the first attempt is declined,
    // the second goes through.
    services.answers = {CCoreServices::Answer::No, CCoreServices::Answer::Yes};
    EXPECT_FALSE(OpenLinkSafely(QUrl::fromLocalFile(document)));
    EXPECT_TRUE(OpenLinkSafely(QUrl::fromLocalFile(document)));
    EXPECT_FALSE(OpenLinkSafely(QUrl::fromLocalFile(program)));
    // Two questions and one refusal notice. The web link adds none, and the program is refused
    // without a question.
    ASSERT_EQ(services.messages.size(), 3);
    EXPECT_EQ(services.messages[0].text,
              GetMessageCatalog().OpenLinkQuestion(QUrl::fromLocalFile(document).toDisplayString()));
    EXPECT_EQ(services.messages[2].text,
              GetMessageCatalog().LinkNotOpened(QUrl::fromLocalFile(program).toDisplayString()));
    EXPECT_EQ(desktop.opened,
              QList<QUrl>({QUrl(QStringLiteral("http://example.org")), QUrl::fromLocalFile(document)}));
}

// No recording services are set up here, so nobody can answer the question about a document, and
// it counts as declined.
TEST(LinkOpeningTest, WithoutAUserInterfaceOnlyWebLinksOpen)
{
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("notes.pdf"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    CLinkRecorder desktop;
    EXPECT_FALSE(OpenLinkSafely(QUrl::fromLocalFile(document)));
    EXPECT_TRUE(OpenLinkSafely(QUrl(QStringLiteral("https://example.org"))));
    EXPECT_EQ(desktop.opened.size(), 1);
}

TEST(LinkOpeningTest, HtmlViewOpensLinksSafelyAndScrollsWithinThePage)
{
    CLinkRecorder desktop;
    CRecordingServices services;
    CFixHtmlView view;
    view.setHtml(QStringLiteral("<a href=\"#end\">end</a><p>text</p><a name=\"end\">here</a>"));
    // Emitting the signal stands in for a click. A link with only a fragment stays inside the page
    // and must not reach the desktop.
    Q_EMIT view.anchorClicked(QUrl(QStringLiteral("#end")));
    Q_EMIT view.anchorClicked(QUrl(QStringLiteral("https://example.org/a b")));
    Q_EMIT view.anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
    EXPECT_EQ(desktop.opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/a b"))}));
    // The single message belongs to the refused script link; the other two links pass silently.
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Warning);
    EXPECT_TRUE(view.isReadOnly());
}

TEST(WindowPlacementTest, CentredOverTheFrameAndKeptOnTheScreen)
{
    struct Case
    {
        int width;
        int frameLeft;
        int expectedLeft;
    };
    const QSize screen(1920, 1080);
    // Over a frame 1000 wide, a width of 400 gives (1000 - 400) / 2 = 300. With the frame at 1700
    // that would be 2000, so it is held at 1920 - 400 = 1520. A window of 2000 does not fit at
    // all, and its left edge stays at 0. The top is (800 - 100) / 2 = 350 throughout.
    for (const Case c : {Case{400, 0, 300}, Case{400, 1700, 1520}, Case{2000, 0, 0}}) {
        const QPoint at = CenteredOnFrame(QSize(c.width, 100), QRect(c.frameLeft, 0, 1000, 800), screen);
        EXPECT_EQ(at.x(), c.expectedLeft) << c.width << " over " << c.frameLeft;
        EXPECT_EQ(at.y(), 350);
    }
    // Toward zero, as the integer division of the design: an odd difference loses half a pixel.
    EXPECT_EQ(CenteredOnFrame(QSize(401, 1200), QRect(0, 0, 1000, 800), screen), QPoint(299, 0));
}

TEST(WindowPlacementTest, NothingMovesWithoutTheMainFrame)
{
    // A visible QMainWindow that is not the program's own frame class, so it must not be taken as
    // the window to centre on.
    QMainWindow notTheFrame;
    notTheFrame.setGeometry(0, 0, 600, 400);
    notTheFrame.show();
    QWidget tool;
    tool.move(7, 9);
    CenterWindowOnMainFrame(&tool);
    EXPECT_EQ(tool.pos(), QPoint(7, 9));
}

} // namespace

#include "ManualAndPlacementTest.moc"
