/*
 * Drives the main window as a user would and checks its docked panes, menus, tool bars, looks,
 * timers, stored layout and commands. The window is built at the first call of Frame(), so a
 * language, a stored setting or a document state has to be set before that call, and frame.reset()
 * followed by Frame() plays a restart of the program. The message catalogue, the settings, the
 * document and the application's style and palette are shared by the whole process, so the fixture
 * puts them back after each test. Command tests refresh the actions with UpdateCommandUI before
 * they read their state, and answer modal dialogs through a script prepared beforehand. A second
 * fixture adds the application object for the commands that depend on it.
 */
#include "app/CChildFrame.h"
#include "app/CDlgFileAdd.h"
#include "app/CFileControl.h"
#include "app/CFrameLayout.h"
#include "app/CMainFrame.h"
#include "app/CProgramLanguage.h"
#include "app/CShowDifferenceDialog.h"
#include "app/CStartUpDialog.h"
#include "app/CZUPApp.h"
#include "app/CZUPDocManager.h"
#include "app/CZUPMultiDocTemplate.h"
#include "catalogue/CMessageCatalog.h"
#include "catalogue/CMessageSettings.h"
#include "docfile/settings/ValueRanges.h"
#include "panes/CSimilarDlg.h"
#include "platform/core/CInstanceTable.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "support/CTextRecorder.h"
#include "support/DocumentFixture.h"
#include "support/ModalScript.h"
#include "support/PatientWait.h"
#include "ui/CommandIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace {

namespace Cmd = MainCommand;

// Called before a test and after it, so that a look, language or layout stored by one test is not
// read by the next one's frame.
void ClearSettings()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelmar"),
                       QStringLiteral("Zup"));
    settings.clear();
    // Writes the removal out at once, so that a reader that opens the settings next finds them
    // empty.
    settings.sync();
}

// Holds one main frame that is built on demand. Tests that need a restart reset the pointer and
// call Frame() again, while the document manager stays the same through the whole test.
class MainFrameTest : public DocumentFixture
{
  protected:
    // The settings are emptied and the style and palette noted while no frame exists, because
    // building a frame applies a look and changes both. The manager gets its template here, before
    // OpenWindow asks it for a function window.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ClearSettings();
        m_oldStyle = StyleName();
        m_oldPalette = QApplication::palette();
        manager.AddDocTemplate(std::make_unique<CZUPMultiDocTemplate>());
    }

    // The frame goes first: whatever it might store while it closes is then wiped with the
    // settings, and no window is left to react when the language and the document are reset.
    void TearDown() override
    {
        frame.reset();
        ClearSettings();
        // A look sets the application's style and palette: the next test starts with those this found.
        QApplication::setStyle(m_oldStyle);
        // Has to follow setStyle, since changing the application's style can bring in that style's
        // own palette and would replace one restored earlier.
        QApplication::setPalette(m_oldPalette);
        GetMessageCatalog().SetLanguage(kLanguageJapanese);
        Data().ResetToDefaults();
    }

    // Builds the frame at the first call and returns the same one until the pointer is reset. A
    // test that wants a setting to count at start-up must store it before this call.
    CMainFrame &Frame()
    {
        if (!frame)
            frame = std::make_unique<CMainFrame>();
        return *frame;
    }

    QStringList BarCaptions()
    {
        QStringList captions;
        for (QAction *action : Frame().menuBar()->actions())
            captions.append(action->text());
        return captions;
    }

    // Frame() is called here just for its effect: the main window must stand before the manager,
    // which is not handed it, opens a function window.
    void OpenWindow()
    {
        Frame();
        manager.OpenFunctionWindow(&Root());
    }

    // Refreshes the commands first, as an action otherwise keeps the state of the last refresh. An
    // id without an action also gives false, so a test that means "no such command" has to ask
    // FindCommandAction itself.
    bool Enabled(int commandId)
    {
        Frame().UpdateCommandUI();
        QAction *action = Frame().FindCommandAction(commandId);
        return action && action->isEnabled();
    }

    // Shows a new frame in the language, as the program's first start does.
    void ShowAtFirstStart(int language)
    {
        GetMessageCatalog().SetLanguage(language);
        // The old frame is destroyed before the settings are cleared, so nothing it stores on its
        // way out can make the next start look like a later one.
        frame.reset();
        ClearSettings();
        Frame().show();
    }

    // Each tab of the docked panes reads its pane's short caption, keeps the whole title as its
    // tool tip and is as wide as the caption needs.
    void ExpectPaneTabsShowTheirCaptions(const std::map<QString, QString> &tabCaptions)
    {
        // QMainWindow makes the tab bars of its tabbed docks as its own direct children. Searching
        // no deeper leaves out other tab bars, such as one inside the MDI area, and hidden bars
        // are skipped below because the main window can keep unused ones.
        const auto bars = Frame().findChildren<QTabBar *>(Qt::FindDirectChildrenOnly);
        ASSERT_FALSE(bars.isEmpty());
        int shown = 0;
        for (QTabBar *bar : bars) {
            if (!bar->isVisible())
                continue;
            for (int tab = 0; tab < bar->count(); ++tab, ++shown) {
                const QString title = bar->tabToolTip(tab);
                SCOPED_TRACE(title.toStdString());
                // Guards the at() below, which would throw for a title that is not in the map.
                ASSERT_EQ(tabCaptions.count(title), 1u);
                const QString caption = tabCaptions.at(title);
                // What the bar paints with the tab brought into view is what a user reads on it.
                bar->setCurrentIndex(tab);
                QApplication::processEvents();
                // Records the strings the bar draws instead of its pixels, so a caption shortened
                // with an ellipsis is noticed as a missing text.
                CTextRecorder painted;
                bar->render(&painted);
                const QString drawn = painted.texts.join(QString());
                EXPECT_TRUE(drawn.contains(caption)) << drawn.toStdString();
                // The whole title may be drawn just when it is the caption itself; with a shorter
                // caption, finding the title means that the tab was not shortened.
                EXPECT_EQ(drawn.contains(title), caption == title) << drawn.toStdString();
                EXPECT_GE(bar->tabRect(tab).width(), bar->fontMetrics().horizontalAdvance(caption));
                if (caption != title) {
                    // Narrower than a tab of the whole title with the same margins.
                    const int margins =
                        bar->tabRect(tab).width() - bar->fontMetrics().horizontalAdvance(caption);
                    // For example, a caption of 40 pixels in a tab of 64 leaves margins of 24;
                    // with a title of 120 pixels the tab must then stay below 144. The margins
                    // stand on both sides, so this holds exactly when the caption measures less
                    // than the title.
                    EXPECT_LT(bar->tabRect(tab).width(),
                              bar->fontMetrics().horizontalAdvance(title) + margins);
                }
            }
        }
        // One tab for each of the seven panes, summed over the visible bars. A pane that lost its
        // tab or stood alone beside the others would lower the count.
        EXPECT_EQ(shown, 7);
    }

    CZUPDocManager manager;
    std::unique_ptr<CMainFrame> frame;

    // The name of the application's style, or of the style a proxy style draws with.
    static QString StyleName()
    {
        const QStyle *style = QApplication::style();
        // A proxy style stands in front of the style that does the drawing. Its base is the one to
        // name, both for comparing looks and for handing the name to setStyle in TearDown; one
        // layer of proxy is taken off.
        if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
            style = proxy->baseStyle();
        return style->name();
    }

  private:
    QString m_oldStyle;
    QPalette m_oldPalette;
};

// The panes are looked up by these ids, so their order here does not have to match the order of
// the tabs.
const int kPaneIds[] = {CMainFrame::HierarchicalPane,
                        CMainFrame::LexicographicalPane,
                        CMainFrame::InspectionPane,
                        CMainFrame::MemoPane,
                        CMainFrame::SttPane,
                        CMainFrame::FunctionListPane,
                        CMainFrame::StructureDiagramPane};

// Runs once in each language with a new frame, because the titles are compared with the catalogue
// as it stands when the frame is built.
TEST_F(MainFrameTest, SevenPanesKeepTheirIdsAndCaptionsAndStartAsTabsOnTheLeft)
{
    for (int language : {kLanguageJapanese, kLanguageEnglish}) {
        GetMessageCatalog().SetLanguage(language);
        frame.reset();
        const CMessageCatalog &catalog = GetMessageCatalog();
        const std::map<int, QString> captions = {
            {CMainFrame::HierarchicalPane, catalog.HierarchicalTableOfContents()},
            {CMainFrame::LexicographicalPane, catalog.OutlineNumberOrderedTableOfContents()},
            {CMainFrame::InspectionPane, catalog.MessagesDockingWindowPlural()},
            {CMainFrame::MemoPane, catalog.NotesPlural()},
            {CMainFrame::SttPane, language == kLanguageJapanese ? QStringLiteral("状態遷移表")
                                                                : QStringLiteral("State transition table")},
            {CMainFrame::FunctionListPane, catalog.FunctionListPlural()},
            {CMainFrame::StructureDiagramPane, catalog.StructureDiagram()},
        };
        QDockWidget *first = Frame().DockPane(CMainFrame::LexicographicalPane);
        // Qt leaves the dock it is asked about out of this list, which is why the loop does not
        // look for the first pane in it.
        const auto tabs = Frame().tabifiedDockWidgets(first);
        for (int id : kPaneIds) {
            SCOPED_TRACE(id);
            QDockWidget *dock = Frame().DockPane(id);
            ASSERT_NE(dock, nullptr);
            EXPECT_EQ(ControlId(dock), id);
            EXPECT_EQ(dock->windowTitle(), captions.at(id));
            EXPECT_EQ(Frame().dockWidgetArea(dock), Qt::LeftDockWidgetArea);
            if (dock != first) {
                EXPECT_TRUE(tabs.contains(dock));
            }
        }
        // Seven panes less the one that was asked about gives 6; a larger or smaller number means
        // a dock was added to the group or fell out of it.
        EXPECT_EQ(tabs.size(), 6);
    }
}

// Follows one pane from empty to filled: without a view its menu entry is disabled, and
// registering a view enables it. The batch deletion command starts disabled as well and reaches
// its handler once the view and the handlers are set.
TEST_F(MainFrameTest, AnEmptyPaneIsNotOfferedUntilItsViewRegisters)
{
    OpenWindow();
    QDockWidget *dock = Frame().DockPane(CMainFrame::HierarchicalPane);
    EXPECT_EQ(dock->widget(), nullptr);
    EXPECT_FALSE(dock->toggleViewAction()->isEnabled());
    EXPECT_FALSE(Enabled(Cmd::DeleteAllSelectedItems));

    auto *view = new QLabel;
    Frame().SetPaneWidget(CMainFrame::HierarchicalPane, view);
    int deletions = 0;
    Frame().SetBatchDeletionHandlers([&deletions] { ++deletions; }, [] {});
    EXPECT_EQ(Frame().PaneWidget(CMainFrame::HierarchicalPane), view);
    EXPECT_TRUE(dock->toggleViewAction()->isEnabled());
    // QAction ignores a trigger while it is explicitly disabled, so the count of 1 below shows
    // that the command became enabled as well as that the handler ran once.
    Frame().FindCommandAction(Cmd::DeleteAllSelectedItems)->trigger();
    EXPECT_EQ(deletions, 1);
}

TEST_F(MainFrameTest, MenusAreRetextedInTheCatalogueLanguage)
{
    const std::pair<int, QStringList> cases[] = {
        {kLanguageJapanese,
         {QStringLiteral("ファイル(&F)"), QStringLiteral("表示(&V)"), QStringLiteral("ヘルプ(&H)")}},
        {kLanguageEnglish, {QStringLiteral("&File"), QStringLiteral("&View"), QStringLiteral("&Help")}},
    };
    for (const auto &[language, withoutDocument] : cases) {
        SCOPED_TRACE(language);
        GetMessageCatalog().SetLanguage(language);
        // The document is emptied before the frame is rebuilt, so the first comparison sees the
        // short menu bar of a program without a document.
        Data().Clear();
        frame.reset();
        EXPECT_EQ(BarCaptions(), withoutDocument);

        Data().ResetToDefaults();
        OpenWindow();
        const QStringList full = BarCaptions();
        // With a document and its window open, the bar of three menus grows to eleven. File stays
        // in front, and the language menu at index 9 has the same caption in both languages, so a
        // user can find it from either.
        ASSERT_EQ(full.size(), 11);
        EXPECT_EQ(full.front(), withoutDocument.front());
        EXPECT_EQ(full[9], QStringLiteral("&Language"));
        const CMessageCatalog &catalog = GetMessageCatalog();
        // In English the version settings above it keep the V.
        EXPECT_EQ(Frame().FindCommandAction(Cmd::FileVersionUpdate)->text(),
                  language == kLanguageJapanese
                      ? catalog.MakeMenuLabel(catalog.FileVersionUpdatePlural(), QStringLiteral("U"))
                      : QStringLiteral("Version &updates"));
        EXPECT_EQ(Frame().FindCommandAction(Cmd::LookWindows2000)->text(),
                  language == kLanguageJapanese ? QStringLiteral("Windows 2000(&2)")
                                                : QStringLiteral("&Windows 2000"));
    }
}

TEST_F(MainFrameTest, CommandsWithoutAHandlerAreDisabled)
{
    // A document and its window are open, so the commands found disabled below are not disabled
    // for want of a document. This fixture has no application object, which is what the second
    // group of ids depends on.
    OpenWindow();
    for (int id : {Cmd::EnvironmentalSettings, Cmd::Print, Cmd::InspectAllTotal, Cmd::EditCopy, Cmd::Replace})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {Cmd::LanguageEnglish, Cmd::FileSave})
        EXPECT_FALSE(Enabled(id)) << id << " needs the application object";
    // Checks for the action itself, because Enabled() would give the same false for a disabled
    // command and for one that does not exist.
    EXPECT_EQ(Frame().FindCommandAction(Cmd::InsertObject), nullptr);
    EXPECT_TRUE(Enabled(Cmd::Help));
    EXPECT_FALSE(Enabled(Cmd::Zoom)) << "the zoom window needs the application object";
}

TEST_F(MainFrameTest, TheEarlierDialogsOpenFromTheirCommandsAndFollowTheirRules)
{
    // Each row pairs a command with the class of the dialog it must open and says whether the
    // command may be used without a document.
    struct stCase
    {
        int command;
        const char *dialogClass;
        bool needsDocument;
    };
    const stCase cases[] = {
        {Cmd::FileVersionUpdate, CFileControl::staticMetaObject.className(), true},
        {Cmd::Differences, CShowDifferenceDialog::staticMetaObject.className(), true},
        {Cmd::CombineFunctions, CDlgFileAdd::staticMetaObject.className(), true},
        {Cmd::DetectSimilarWords, CSimilarDlg::staticMetaObject.className(), true},
    };
    OpenWindow();
    for (const stCase &c : cases) {
        SCOPED_TRACE(c.command);
        // Besides checking the state, this call refreshes the action, so the trigger below is not
        // ignored because of an older, disabled state.
        ASSERT_TRUE(Enabled(c.command));
        QString opened;
        QWidget *parent = nullptr;
        // The script has to be ready before the trigger: the dialog runs its own event loop, and
        // trigger() does not return until something closes it.
        ModalScript script;
        script.Then([&](QWidget *modal) {
            // The class name is copied while the dialog is open, as the dialog may be gone once
            // the trigger returns. The parent pointer is later compared with the frame and not
            // followed.
            opened = QString::fromLatin1(modal->metaObject()->className());
            parent = modal->parentWidget();
            qobject_cast<QDialog *>(modal)->reject();
        });
        Frame().FindCommandAction(c.command)->trigger();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(opened, QString::fromLatin1(c.dialogClass));
        EXPECT_EQ(parent, &Frame());
    }

    // Takes the document away under the open window. Each row has needsDocument set, so every one
    // of these commands must now read as disabled.
    Data().documentExists = 0;
    for (const stCase &c : cases)
        EXPECT_EQ(Enabled(c.command), !c.needsDocument) << c.command;
    // A disabled command does nothing even when it is triggered another way.
    ModalScript script;
    // Should a dialog open after all, this step closes it and Done() turns true, so the check
    // below fails instead of the test hanging in a modal loop.
    script.CloseDialog(QDialog::Rejected);
    Frame().FindCommandAction(Cmd::FileVersionUpdate)->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(script.Done());
}

// Pausing counts: two pauses need two resumes before a timer runs again. IsTimerActive tells
// whether a timer is running now, IsTimerStarted whether it has been asked for, and the two differ
// during a pause.
TEST_F(MainFrameTest, PausedTimersWaitForTheLastResume)
{
    Frame().StartAutoSaveTimer(5);
    EXPECT_TRUE(Frame().IsTimerActive(CMainFrame::kAutoSaveTimerId));
    Frame().PauseDocumentTimers();
    Frame().PauseDocumentTimers();
    EXPECT_FALSE(Frame().IsTimerActive(CMainFrame::kAutoSaveTimerId));
    // Starting a timer during a pause records the request and no more. The first resume lowers the
    // depth from 2 to 1 and the timer stays idle; the second brings it to 0 and both timers run.
    Frame().StartNotifyTimer();
    EXPECT_FALSE(Frame().IsTimerActive(CMainFrame::kNotifyTimerId));
    EXPECT_TRUE(Frame().IsTimerStarted(CMainFrame::kNotifyTimerId));
    Frame().ResumeDocumentTimers();
    EXPECT_FALSE(Frame().IsTimerActive(CMainFrame::kNotifyTimerId));
    Frame().ResumeDocumentTimers();
    EXPECT_TRUE(Frame().IsTimerActive(CMainFrame::kNotifyTimerId));
    EXPECT_TRUE(Frame().IsTimerActive(CMainFrame::kAutoSaveTimerId));

    // A timer stopped while paused stays stopped; an extra resume changes nothing.
    Frame().PauseDocumentTimers();
    // Withdraws the request made earlier, so the resume that follows brings back the auto-save
    // timer and leaves this one stopped.
    Frame().StopNotifyTimer();
    Frame().ResumeDocumentTimers();
    Frame().ResumeDocumentTimers();
    EXPECT_FALSE(Frame().IsTimerActive(CMainFrame::kNotifyTimerId));
    EXPECT_TRUE(Frame().IsTimerActive(CMainFrame::kAutoSaveTimerId));
    // An interval of 0 turns automatic saving off and stops the timer that was running.
    Frame().StartAutoSaveTimer(0);
    EXPECT_FALSE(Frame().IsTimerActive(CMainFrame::kAutoSaveTimerId));
}

TEST_F(MainFrameTest, CaptionIsTheProgramTitleAndTheDocumentTitle)
{
    const QString program = QGuiApplication::applicationDisplayName();
    // An empty document title gives the program's name alone, without the dash that otherwise
    // joins the two.
    Frame().UpdateFrameTitle(QString());
    EXPECT_EQ(Frame().windowTitle(), program);
    Frame().UpdateFrameTitle(QStringLiteral("spec.zup [読み取り専用]"));
    EXPECT_EQ(Frame().windowTitle(), program + QStringLiteral(" - spec.zup [読み取り専用]"));
}

TEST_F(MainFrameTest, LooksKeepTheirIdAndAnUnknownIdIsKeptAsStored)
{
    // Stored before the first Frame() call, so the frame meets an id that belongs to none of its
    // looks. It must fall back to a usable style, yet leave the stored number alone and check no
    // look in the menu.
    SetRegistryDword(QStringLiteral("ApplicationLook"), 300);
    EXPECT_EQ(Frame().ApplicationLook(), 300);
    EXPECT_EQ(GetRegistryDword(QStringLiteral("ApplicationLook"), 0), 300);
    EXPECT_EQ(StyleName().toLower(), QStringLiteral("fusion"));
    Frame().UpdateCommandUI();
    for (int id = CMainFrame::kFirstLook; id <= CMainFrame::kLastLook; ++id)
        EXPECT_FALSE(Frame().FindCommandAction(id)->isChecked()) << id;

    // Choosing a look stores its id at once, without waiting for the frame to close. The check
    // mark in the menu moves at the next UpdateCommandUI.
    Frame().FindCommandAction(Cmd::LookWindows2000)->trigger();
    EXPECT_EQ(GetRegistryDword(QStringLiteral("ApplicationLook"), 0), Cmd::LookWindows2000);
    EXPECT_EQ(StyleName().toLower(), QStringLiteral("windows"));
    Frame().UpdateCommandUI();
    EXPECT_TRUE(Frame().FindCommandAction(Cmd::LookWindows2000)->isChecked());
    // A new frame reads the look back from the settings, as the program does when it is started
    // again.
    frame.reset();
    EXPECT_EQ(Frame().ApplicationLook(), Cmd::LookWindows2000);
}

// Two palettes are looked at for each look: that of the function window, whose ground must stay
// light for black text, and that of the application, which the panes and buttons use.
TEST_F(MainFrameTest, EveryLookKeepsTheDocumentsTextReadable)
{
    OpenWindow();
    CChildFrame *window = Frame().ActiveChildFrame();
    ASSERT_NE(window, nullptr);
    // The document's own text is black unless its fonts say otherwise: its ground stays light.
    const auto light = [](const QColor &colour) { return colour.lightnessF() > 0.6; };
    // Measures the distance in lightness without regard to direction, so dark text on light and
    // light text on dark both pass. Text at 0.1 on a ground at 0.9 gives 0.8, well over the 0.4
    // asked for.
    const auto contrast = [](const QColor &a, const QColor &b) {
        return std::abs(a.lightnessF() - b.lightnessF()) > 0.4;
    };
    for (int id = CMainFrame::kFirstLook; id <= CMainFrame::kLastLook; ++id) {
        Frame().FindCommandAction(id)->trigger();
        const QPalette document = window->palette();
        EXPECT_TRUE(light(document.color(QPalette::Base))) << id;
        EXPECT_TRUE(light(document.color(QPalette::Window))) << id;
        const QPalette shell = QApplication::palette();
        EXPECT_TRUE(light(shell.color(QPalette::Base))) << id << " lists and fields of the panes";
        EXPECT_TRUE(contrast(shell.color(QPalette::Text), shell.color(QPalette::Base))) << id;
        EXPECT_TRUE(contrast(shell.color(QPalette::WindowText), shell.color(QPalette::Window))) << id;
        EXPECT_TRUE(contrast(shell.color(QPalette::ButtonText), shell.color(QPalette::Button))) << id;
    }
    Frame().FindCommandAction(CMainFrame::kDefaultLook)->trigger();
}

// The largest difference of lightness between the picture's pixels and the ground.
double ContrastWithGround(const QImage &picture, const QColor &ground)
{
    // Stays 0 when each pixel has the lightness of the ground, or when the picture is empty, so a
    // sign that has vanished fails a check for a minimum. A stroke at 0.3 on a ground at 0.95
    // gives 0.65.
    double largest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            largest = std::max<double>(largest,
                                       std::abs(picture.pixelColor(x, y).lightnessF() - ground.lightnessF()));
    }
    return largest;
}

TEST_F(MainFrameTest, EveryLookKeepsBranchArrowsAndPaneTitleButtonsVisible)
{
    Frame().show();
    QDockWidget *dock = Frame().DockPane(CMainFrame::LexicographicalPane);
    // The title buttons are filtered by visibility and grabbed below, which needs a frame that is
    // really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    for (int id = CMainFrame::kFirstLook; id <= CMainFrame::kLastLook; ++id) {
        // The look is applied before the tree below is made, so the tree starts with the style and
        // palette of that look.
        Frame().FindCommandAction(id)->trigger();
        QApplication::processEvents();
        // A closed branch of a tree, drawn on the tree's own ground.
        QTreeView tree;
        QStyleOption branch;
        branch.initFrom(&tree);
        branch.rect = QRect(0, 0, 20, 20);
        // State_Children without State_Open describes a branch that has children and is closed,
        // which is when a style draws its arrow pointing at the hidden rows.
        branch.state = QStyle::State_Children | QStyle::State_Item | QStyle::State_Enabled;
        QImage arrow(20, 20, QImage::Format_ARGB32);
        arrow.fill(tree.palette().color(QPalette::Base));
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter painter(&arrow);
            tree.style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, &painter, &tree);
        }
        EXPECT_GT(ContrastWithGround(arrow, tree.palette().color(QPalette::Base)), 0.4) << id;
        // The pane's close button on its title.
        for (QAbstractButton *button : dock->findChildren<QAbstractButton *>()) {
            // The class of these buttons is private to Qt and can be recognised by its name alone.
            // Buttons the dock keeps hidden are passed over, as a user does not see them.
            if (!button->inherits("QDockWidgetTitleButton") || !button->isVisible())
                continue;
            const QImage picture = button->grab().toImage();
            EXPECT_GT(ContrastWithGround(picture, dock->palette().color(QPalette::Window)), 0.4) << id;
        }
    }
    Frame().FindCommandAction(CMainFrame::kDefaultLook)->trigger();
}

TEST_F(MainFrameTest, EveryLookKeepsTheSignsOfItsMenusVisible)
{
    OpenWindow();
    const QIcon picture = Frame().FindCommandAction(Cmd::FileNew)->icon();
    for (int id = CMainFrame::kFirstLook; id <= CMainFrame::kLastLook; ++id) {
        SCOPED_TRACE(id);
        Frame().FindCommandAction(id)->trigger();
        QApplication::processEvents();
        // A new menu is built for each look, so its sizes and signs come from the style just set
        // and not from the one before.
        QMenu menu;
        QMenu *submenu = menu.addMenu(QStringLiteral("Submenu"));
        submenu->addAction(QStringLiteral("Item"));
        QAction *checked = menu.addAction(QStringLiteral("Chosen look"));
        checked->setCheckable(true);
        checked->setChecked(true);
        QAction *pictured = menu.addAction(picture, QStringLiteral("Picture"));
        // The menu is never shown, so it is given its proper size here before it is drawn into a
        // picture.
        menu.adjustSize();
        const QImage image = menu.grab().toImage();
        // The ground of each row is read in the middle of its text's gap; the sign stands at one end.
        const auto sign = [&](QAction *action, bool atEnd) {
            // Cuts a strip from one end of the row and compares it with the row's ground. The
            // strip is at most 28 pixels and at most a quarter of the row: a row of 200 gives 28,
            // a row of 80 gives 20, which keeps the text mostly out of it.
            const QRect row = menu.actionGeometry(action);
            const QColor ground = image.pixelColor(row.center().x(), row.top() + 1);
            const int width = std::min(28, row.width() / 4);
            const QRect end = atEnd ? QRect(row.right() - width, row.top(), width, row.height())
                                    : QRect(row.left(), row.top(), width, row.height());
            return ContrastWithGround(image.copy(end), ground);
        };
        EXPECT_GT(sign(submenu->menuAction(), true), 0.4) << "submenu arrow";
        EXPECT_GT(sign(checked, false), 0.4) << "check mark";
        EXPECT_GT(sign(pictured, false), 0.35) << "picture";
    }
    Frame().FindCommandAction(CMainFrame::kDefaultLook)->trigger();
}

// The mnemonic of a menu item: the letter after a single "&", upper-cased; none when absent.
QChar MnemonicOf(const QString &text)
{
    // A doubled "&" stands for a plain ampersand, so both signs are stepped over: "A && B(&C)"
    // gives C. The bound i + 1 keeps a lone "&" at the end from being read past the text, and
    // upper-casing makes "&a" and "&A" the same key.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

// Within each menu, each letter leads to one item at most.
void ExpectDistinctMnemonics(const QMenu &menu)
{
    // Each menu starts its own map, so a letter may come back in a submenu, which is a separate
    // choice for the keyboard. The item that opens the submenu still counts among its neighbours
    // in this menu.
    std::map<QChar, QString> seen;
    for (const QAction *action : menu.actions()) {
        if (action->menu())
            ExpectDistinctMnemonics(*action->menu());
        const QChar letter = MnemonicOf(action->text());
        if (letter.isNull() || action->isSeparator())
            continue;
        // emplace keeps the first item when the letter is already taken, which lets the message
        // name both items that claim it.
        const auto [it, added] = seen.emplace(letter, action->text());
        EXPECT_TRUE(added) << menu.title().toStdString() << ": " << it->second.toStdString() << " and "
                           << action->text().toStdString();
    }
}

// The Japanese menus add each item's letter to its text, which the English menus mark where
// the word has it.
TEST_F(MainFrameTest, EachJapaneseMenuGivesEachOfItsItemsItsOwnMnemonic)
{
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    // The frame is rebuilt after the language is set, so its menus are made with the Japanese
    // texts.
    frame.reset();
    OpenWindow();
    for (const QAction *top : Frame().menuBar()->actions()) {
        if (top->menu())
            ExpectDistinctMnemonics(*top->menu());
    }
}

// Two buttons of the same bar start an inspection of everything, one for the current function and
// one for all of them, so their texts and tool tips must tell them apart.
TEST_F(MainFrameTest, TheTwoTotalInspectionButtonsSayTheirScope)
{
    for (int language : {kLanguageEnglish, kLanguageJapanese}) {
        GetMessageCatalog().SetLanguage(language);
        frame.reset();
        OpenWindow();
        auto *bar = Frame().findChild<QToolBar *>(QStringLiteral("ToolBar129"));
        ASSERT_NE(bar, nullptr);
        QWidget *current = bar->widgetForAction(Frame().FindCommandAction(Cmd::InspectCurrentTotal));
        QWidget *all = bar->widgetForAction(Frame().FindCommandAction(Cmd::InspectAllTotal));
        ASSERT_NE(current, nullptr);
        ASSERT_NE(all, nullptr);
        const auto *currentButton = qobject_cast<QToolButton *>(current);
        const auto *allButton = qobject_cast<QToolButton *>(all);
        EXPECT_EQ(currentButton->text(), GetMessageCatalog().TotalInspectionOfCurrentFunction());
        EXPECT_EQ(allButton->text(), GetMessageCatalog().TotalInspectionOfAllFunctions());
        EXPECT_NE(currentButton->toolTip(), allButton->toolTip());
        EXPECT_EQ(allButton->toolTip(), allButton->text());
    }
    // The loop ends with Japanese, so the frame and the catalogue are in that language for these
    // last checks. Changing the order of the languages above would break them.
    EXPECT_EQ(GetMessageCatalog().TotalInspectionOfAllFunctions(),
              QStringLiteral("すべての単位機能の全項目検査"));
    EXPECT_EQ(Frame().FindCommandAction(Cmd::InspectAllTotal)->text(), QStringLiteral("全項目検査(&T)"))
        << "the menu keeps its text";
}

// The lightness of a colour from 0 (black) to 1 (white).
double Lightness(const QColor &colour)
{
    return colour.toHsl().lightnessF();
}

// The colour of the most opaque pixel of the picture.
QColor InkOf(const QImage &picture)
{
    // Starts as an invalid colour so that the first pixel is taken whatever its opacity. After
    // that a pixel must be strictly more opaque, so among equals the first in reading order stays;
    // an empty picture gives an invalid colour.
    QColor ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (!ink.isValid() || pixel.alpha() > ink.alpha())
                ink = pixel;
        }
    }
    return ink;
}

TEST_F(MainFrameTest, EveryToolBarButtonShowsAPictureWithItsCaptionAsToolTip)
{
    // Finds what a menu text carries and a tool tip must not: an ampersand, a bracketed letter
    // such as "(N)", or the tab that sets off a shortcut.
    static const QRegularExpression mnemonic(QStringLiteral("&|\\([A-Z0-9]\\)|\\t"));
    for (int language : {kLanguageEnglish, kLanguageJapanese}) {
        SCOPED_TRACE(language);
        GetMessageCatalog().SetLanguage(language);
        frame.reset();
        OpenWindow();
        int buttons = 0;
        for (const char *name : {"ToolBar129", "ToolBar797"}) {
            auto *bar = Frame().findChild<QToolBar *>(QString::fromLatin1(name));
            ASSERT_NE(bar, nullptr);
            for (QAction *action : bar->actions()) {
                SCOPED_TRACE(action->text().toStdString());
                ++buttons;
                EXPECT_FALSE(action->icon().pixmap(bar->iconSize()).isNull());
                const QString tip = bar->widgetForAction(action)->toolTip();
                EXPECT_FALSE(tip.isEmpty());
                EXPECT_FALSE(mnemonic.match(tip).hasMatch()) << tip.toStdString();
            }
        }
        // Counted over both tool bars together, so a button that was dropped, or a separator that
        // slipped in among the actions, is noticed.
        EXPECT_EQ(buttons, 12);
    }
    // The last language of the loop was Japanese, so the tip is the Japanese menu text with its
    // bracketed letter taken off.
    EXPECT_EQ(Frame().FindCommandAction(Cmd::FileNew)->toolTip(), QStringLiteral("新規作成"));
}

// Calls check(action, ground lightness) for every button of the main tool bar in every look,
// then puts the default look back.
template <typename Check> void InEveryLook(CMainFrame &frame, const Check &check)
{
    // The callback receives the button's icon, the icon size of the bar and the lightness of the
    // bar's ground. The assertion below leaves just this helper when the bar is missing.
    auto *bar = frame.findChild<QToolBar *>(QStringLiteral("ToolBar129"));
    ASSERT_NE(bar, nullptr);
    for (int look = CMainFrame::kFirstLook; look <= CMainFrame::kLastLook; ++look) {
        SCOPED_TRACE(look);
        frame.OnApplicationLook(look);
        QApplication::processEvents();
        // Read again in each look, after the events are processed, because the palette of the bar
        // changes with the look.
        const double ground = Lightness(bar->palette().color(bar->backgroundRole()));
        for (QAction *action : bar->actions()) {
            SCOPED_TRACE(action->toolTip().toStdString());
            check(action->icon(), bar->iconSize(), ground);
        }
    }
    frame.OnApplicationLook(CMainFrame::kDefaultLook);
}

TEST_F(MainFrameTest, ToolBarPicturesStandOutInEveryLook)
{
    OpenWindow();
    InEveryLook(Frame(), [](const QIcon &icon, QSize size, double ground) {
        // The distance counts in both directions, so light pictures on a dark bar pass as dark
        // ones on a light bar do.
        EXPECT_GT(std::abs(Lightness(InkOf(icon.pixmap(size).toImage())) - ground), 0.35);
    });
}

// A disabled button's picture reads as greyed in every look: fainter than an enabled one, yet
// clear of the bar's ground, also on the dark bars where darkening would make it a shadow.
TEST_F(MainFrameTest, DisabledToolBarPicturesLookGreyedInEveryLook)
{
    OpenWindow();
    InEveryLook(Frame(), [](const QIcon &icon, QSize size, double ground) {
        const double enabled = Lightness(InkOf(icon.pixmap(size).toImage()));
        const double disabled = Lightness(InkOf(icon.pixmap(size, QIcon::Disabled).toImage()));
        // On a bar at 0.2, an enabled picture at 0.9 stands 0.7 away. A disabled one at 0.55
        // stands 0.35 away, which is fainter, still above 0.2 and on the same side; one darkened
        // to 0.05 would fail.
        EXPECT_LT(std::abs(disabled - ground), std::abs(enabled - ground));
        EXPECT_GT(std::abs(disabled - ground), 0.2);
        // On either side of the ground as the enabled picture: never a shadow of a light one.
        EXPECT_EQ(disabled > ground, enabled > ground);
    });
}

// The width of the panes at the first start on a screen of 1,280 or 1,600 pixels shows every tab
// without scrolling, and leaves the function windows most of the screen.
TEST_F(MainFrameTest, AtTheFirstStartEveryPaneTabIsInView)
{
    for (int language : {kLanguageEnglish, kLanguageJapanese}) {
        SCOPED_TRACE(language);
        ShowAtFirstStart(language);
        QApplication::processEvents();
        QDockWidget *panes = Frame().DockPane(CMainFrame::LexicographicalPane);
        const int available = Frame().screen()->availableGeometry().width();
        // The width that the frame really gave its panes may differ by up to 8 pixels from the
        // calculated one, which leaves room for what the layout takes for itself.
        EXPECT_NEAR(panes->width(), CFrameLayout::FirstPaneWidth(Frame(), available), 8);
        for (const QSize screen : {QSize(1280, 800), QSize(1600, 1000)}) {
            SCOPED_TRACE(screen.width());
            // The frame as it stands on that screen.
            Frame().showNormal();
            // The frame has left its maximised state just before this, since a maximised window is
            // not meant to keep a size of its own.
            Frame().resize(screen);
            const int paneWidth = CFrameLayout::FirstPaneWidth(Frame(), screen.width());
            // The panes share one tab group, so setting the width of this one dock sets it for all
            // of them.
            Frame().resizeDocks({panes}, {paneWidth}, Qt::Horizontal);
            QApplication::processEvents();
            int shown = 0;
            for (QTabBar *bar : Frame().findChildren<QTabBar *>(Qt::FindDirectChildrenOnly)) {
                if (!bar->isVisible())
                    continue;
                // When a bar has too little room, the rectangles of some tabs fall outside its own
                // and the user has to scroll. Each rectangle lying within the bar means that
                // nothing is cut off.
                for (int tab = 0; tab < bar->count(); ++tab, ++shown)
                    EXPECT_TRUE(bar->rect().contains(bar->tabRect(tab)))
                        << bar->tabToolTip(tab).toStdString();
            }
            EXPECT_EQ(shown, 7);
            // The panes may take at most half: on the screen of 1,280 pixels that is 640, on the
            // one of 1,600 it is 800.
            EXPECT_GE(screen.width() - paneWidth, screen.width() / 2);
        }
    }
}

TEST_F(MainFrameTest, StoredLayoutIsRestoredUnlessItIsToBeDropped)
{
    // The frame is not shown in this test, so isVisible would be false for every pane. isHidden
    // tells a pane that was hidden on purpose from one that merely waits for its window.
    Frame().DockPane(CMainFrame::MemoPane)->hide();
    Frame().SaveLayout();
    frame.reset();
    EXPECT_TRUE(Frame().DockPane(CMainFrame::MemoPane)->isHidden());

    frame.reset();
    // The request is stored between two frames, since the next one has to find it when it is
    // built. That frame then starts with the pane in view although a layout with the pane hidden
    // is still stored.
    SetRegistryDword(QStringLiteral("ClearRegistryStateInNextExecution"), 1);
    EXPECT_FALSE(Frame().DockPane(CMainFrame::MemoPane)->isHidden());
    // The request is dropped with the layout after the frame's first picture.
    EXPECT_TRUE(WaitFor([] { return GetRegistryDword(QStringLiteral("ClearRegistryStateInNextExecution"), 1) == 0; }));
    // One more start without the request: the pane is still in view, so the old layout was really
    // dropped and not just passed over once.
    frame.reset();
    EXPECT_FALSE(Frame().DockPane(CMainFrame::MemoPane)->isHidden());
}

TEST_F(MainFrameTest, AFreshLayoutLeavesMostOfTheRoomToTheFunctionWindows)
{
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    // With no layout stored, the frame chooses its own: it opens maximised and keeps the column of
    // panes narrow beside the function windows.
    Frame().show();
    QApplication::processEvents();
    EXPECT_TRUE(Frame().isMaximized());
    EXPECT_LE(Frame().DockPane(CMainFrame::LexicographicalPane)->width(), 300);
    EXPECT_GT(Frame().MdiArea()->width(), Frame().DockPane(CMainFrame::LexicographicalPane)->width());
}

TEST_F(MainFrameTest, AtItsFirstStartTheFrameFillsMostOfTheScreenAndItsPaneTabsReadWhole)
{
    for (int language : {kLanguageEnglish, kLanguageJapanese}) {
        SCOPED_TRACE(language);
        ShowAtFirstStart(language);
        QApplication::processEvents();
        const QSize available = Frame().screen()->availableGeometry().size();
        // normalGeometry is the size the frame returns to when it is no longer maximised. On a
        // free width of 1,920 pixels it must be at least 1,728.
        EXPECT_GE(Frame().normalGeometry().width(), available.width() * 9 / 10);
        EXPECT_GE(Frame().normalGeometry().height(), available.height() * 9 / 10);

        const CMessageCatalog &catalog = GetMessageCatalog();
        // Maps each pane's whole title, which its tab keeps as a tool tip, to the short caption
        // the tab must show. It is built after the frame because one of the titles is read from
        // its dock.
        const std::map<QString, QString> tabCaptions = {
            {catalog.OutlineNumberOrderedTableOfContents(), catalog.PaneTabOutline()},
            {catalog.HierarchicalTableOfContents(), catalog.PaneTabHierarchy()},
            {catalog.StructureDiagram(), catalog.PaneTabStructure()},
            {catalog.FunctionListPlural(), catalog.PaneTabFunctions()},
            {catalog.MessagesDockingWindowPlural(), catalog.PaneTabMessages()},
            {catalog.NotesPlural(), catalog.PaneTabNotes()},
            {Frame().DockPane(CMainFrame::SttPane)->windowTitle(), catalog.PaneTabStates()},
        };
        // The styles draw and measure their tabs each in its own way.
        for (int look : {CMainFrame::kDefaultLook, static_cast<int>(Cmd::LookWindows2000)}) {
            SCOPED_TRACE(look);
            Frame().OnApplicationLook(look);
            QApplication::processEvents();
            ExpectPaneTabsShowTheirCaptions(tabCaptions);
        }
    }
}

// Counts the paint events of each object it watches.
struct CPaintCounter : QObject
{
    // The comparison adds 1 for a paint event and 0 for any other, and an object not yet known
    // starts at 0. Returning false lets the event go on to the widget, which then paints as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        paints[watched] += event->type() == QEvent::Paint;
        return false;
    }
    QHash<QObject *, int> paints;
};

// The short captions of the panes are their titles in Japanese, shorter ones in English.
TEST_F(MainFrameTest, PaneTabsStayStillOnceShown)
{
    for (int language : {kLanguageEnglish, kLanguageJapanese}) {
        SCOPED_TRACE(language);
        ShowAtFirstStart(language);
        CPaintCounter counter;
        for (QTabBar *bar : Frame().findChildren<QTabBar *>(Qt::FindDirectChildrenOnly)) {
            if (bar->isVisible()) {
                // Each bar is entered with 0, so a 0 left in the table means a bar that has not
                // been painted yet; the wait below relies on this.
                counter.paints.insert(bar, 0);
                bar->installEventFilter(&counter);
            }
        }
        ASSERT_FALSE(counter.paints.isEmpty());
        // Shown means painted once and nothing more waiting to be drawn, however slow the machine.
        ASSERT_TRUE(WaitFor([&counter] { return !counter.paints.values().contains(0); }));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Counting starts afresh once the first paints and the events they left behind are done,
        // so later paints are the ones that count.
        for (int &paints : counter.paints)
            paints = 0;
        // Lets the event loop run for about 100 milliseconds. Tabs that keep changing their own
        // size or text would ask for new paints in that time and fail the check below.
        for (int round = 0; round < 5; ++round)
            QTest::qWait(20);
        EXPECT_FALSE(std::any_of(counter.paints.begin(), counter.paints.end(), [](int n) { return n > 0; }));
    }
}

TEST_F(MainFrameTest, TheMoveMenuListsTheRunningInstances)
{
    QTemporaryDir runtime;
    // A runtime directory is meant to be open to its owner alone, so the temporary one gets just
    // the owner's rights.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Set before the table is opened, so that the list of instances lives in the temporary
    // directory and programs running on the same machine do not appear in it.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    {
        CInstanceTable table;
        ASSERT_TRUE(table.Open());
        // The entry carries this process's own number, which is why its menu item is expected to
        // be checked below. The "&" in the title is there to test how it is shown.
        ASSERT_TRUE(table.AppendInstanceEntry({QCoreApplication::applicationPid(), QString(),
                                               QStringLiteral("spec.zup & more"), 1, QString()}));
        OpenWindow();
        // The menu is found through a command that stands in it: an action knows the widgets it
        // was added to, and the first of them that is a menu is taken.
        QMenu *move = nullptr;
        for (QObject *owner : Frame().FindCommandAction(Cmd::NavigateBack)->associatedObjects())
            move = move ? move : qobject_cast<QMenu *>(owner);
        ASSERT_NE(move, nullptr);
        // The signal is sent by hand, as the instances are listed when the menu is about to open
        // and the test does not open it.
        Q_EMIT move->aboutToShow();
        QAction *own = Frame().FindCommandAction(Cmd::InstanceFirst);
        ASSERT_NE(own, nullptr);
        // The ampersand is doubled so that the menu shows it as a character instead of taking the
        // next one for a mnemonic.
        EXPECT_EQ(own->text(), QStringLiteral("spec.zup && more"));
        EXPECT_TRUE(own->isChecked());
        EXPECT_TRUE(own->isEnabled());
        EXPECT_EQ(Frame().FindCommandAction(Cmd::InstanceFirst + 1), nullptr);

        // Listing again replaces the list instead of adding to it.
        table.RemoveInstanceEntry(QCoreApplication::applicationPid());
        Q_EMIT move->aboutToShow();
        EXPECT_EQ(Frame().FindCommandAction(Cmd::InstanceFirst), nullptr);
        // With no instance left, the separator that set the list off must go as well, or the menu
        // would end in a bare line.
        EXPECT_FALSE(move->actions().back()->isSeparator());
    }
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

// Adds the application object to the same frame tests, for commands that are disabled without it,
// such as saving, changing the language and the zoom window.
class MainFrameWithAppTest : public MainFrameTest
{
  protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        app = std::make_unique<CZUPApp>();
    }
    void TearDown() override
    {
        // The base class destroys the frame here, while the application object still exists; the
        // frame must not outlive an object its commands go to.
        MainFrameTest::TearDown();
        app.reset();
    }

    std::unique_ptr<CZUPApp> app;
};

TEST_F(MainFrameWithAppTest, CancellingTheSaveQuestionKeepsTheFrame)
{
    Frame().show();
    // Marks the document as changed so that closing asks whether to save. Cancel must then stop
    // the close, keep the frame on the screen and leave the mark as it was.
    app->m_bModified = 1;
    ModalScript script;
    script.Press(QMessageBox::Cancel);
    EXPECT_FALSE(Frame().CloseWithSavePrompt());
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(app->m_bModified, 1);
}

TEST_F(MainFrameWithAppTest, FileAndLanguageCommandsGoToTheApplication)
{
    OpenWindow();
    for (int id : {Cmd::FileNew, Cmd::FileOpen, Cmd::FileSave, Cmd::FileSaveAs, Cmd::LanguageEnglish,
                   Cmd::LanguageJapanese, Cmd::ExitApplication, Cmd::Zoom})
        EXPECT_TRUE(Enabled(id)) << id;
    // Choosing a language shows a message that has to be confirmed, so the answer is prepared
    // before the command is triggered.
    ModalScript script;
    script.Press(QMessageBox::Ok);
    Frame().FindCommandAction(Cmd::LanguageEnglish)->trigger();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(GetRegistryDword(QStringLiteral("language"), 1), kLanguageEnglish);
    // An application object alone is not enough for saving: without a document the command is
    // disabled again.
    Data().documentExists = 0;
    EXPECT_FALSE(Enabled(Cmd::FileSave));
}

} // namespace

// Every setting of the range table, stored below, at and above the edges of its range, beyond
// 32 bits and as no number, read by the program's own reader: within the range it is taken,
// otherwise the default.
TEST_F(MainFrameTest, StoredSettingsOutsideTheirRangeReadAsTheirDefaults)
{
    // Pairs each setting's name with the function that reads it. They are kept as functions
    // because every case below stores a new value and must read it afresh.
    const std::map<std::string, std::function<int64_t()>> readers = {
        {"language", [] { return CProgramLanguage::ApplyStored(GetMessageCatalog()); }},
        {"StartUpWait", [] { return CStartUpDialog::StoredWaitSeconds(); }},
        {"UseTemplate", [] { return GetRangedSetting("UseTemplate"); }},
        {"ClearRegistryStateInNextExecution",
         [] { return GetRangedSetting("ClearRegistryStateInNextExecution"); }},
        // The frame keeps its pane sizes as text; a number stored as such is read as its text.
        {"PaneSize",
         [] {
             const QString name = QStringLiteral("PaneSize");
             // A text is taken as it stands; when there is none, the number stored under the name
             // is turned into text. Either way the reader gets it in the form "Pane=" followed by
             // the value.
             const QString size = GetRegistryString(name, QString::number(GetRegistryDword(name, 0)));
             return CFrameLayout::StoredPaneSize(QStringLiteral("Pane=") + size);
         }},
    };
    int covered = 0;
    // The table also describes ranges that belong to other owners; these are passed over, as they
    // are not kept in the settings.
    for (const stValueRange &range : ValueRanges()) {
        if (std::string(range.owner) != "settings")
            continue;
        SCOPED_TRACE(range.name);
        const auto reader = readers.find(range.name);
        ASSERT_NE(reader, readers.end()) << "every setting of the table is read here";
        ++covered;
        const QString name = QString::fromLatin1(range.name);
        // For a range from 0 to 1, the texts "0" and "1" are taken as they are, while "-1" and "2"
        // give the default. The row of nines does not fit in 64 bits either, so a reader must
        // notice that the conversion failed.
        const std::pair<QString, int64_t> cases[] = {
            {QString::number(range.minimum), range.minimum},
            {QString::number(range.maximum), range.maximum},
            {QString::number(range.minimum - 1), range.fallback},
            {QString::number(range.maximum + 1), range.fallback},
            {QStringLiteral("134217728"), range.fallback},
            {QStringLiteral("99999999999999999999"), range.fallback},
            {QStringLiteral("abc"), range.fallback},
            {QString(), range.fallback},
        };
        for (const auto &[text, expected] : cases) {
            SCOPED_TRACE(text.toStdString());
            ASSERT_TRUE(SetRegistryString(name, text));
            EXPECT_EQ(reader->second(), expected);
        }
        // The cases above were stored as text. Here the values just above the range and at its
        // lower edge are stored as numbers, so both forms a setting can have are read.
        ASSERT_TRUE(SetRegistryDword(name, int32_t(range.maximum + 1)));
        EXPECT_EQ(reader->second(), range.fallback);
        ASSERT_TRUE(SetRegistryDword(name, int32_t(range.minimum)));
        EXPECT_EQ(reader->second(), range.minimum);
    }
    // The lookup above fails for a setting without a reader; this count fails for a reader whose
    // setting is not in the table. Together they keep the two lists equal.
    EXPECT_EQ(covered, int(readers.size()));
    // Reading the stored language also applies it to the shared catalogue, so the language is set
    // back here.
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
}
