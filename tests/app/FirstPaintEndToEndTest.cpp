// What the frame shows at its first paint, before the document is read, is what it
// shows once the document is open: the document's menus, the tool bar in the interface
// language with its final captions, and a table of contents that is empty or shows the
// document. The start writes no settings before the document's window has painted, the
// splash comes on top of the painted frame, and a pane behind another's tab is built when
// it is first shown or asked for.

#include "app/CMainFrame.h"
#include "app/CStartUpDialog.h"
#include "app/CZUPApp.h"
#include "catalogue/CMessageSettings.h"
#include "catalogue/widgets/CMFCMenuBarEx.h"
#include "model/CDocumentData.h"
#include "panes/CFunctionListView.h"
#include "panes/CLexicographicalView.h"
#include "panes/ControlIds.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "support/ShellSession.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// What the settings file on disk says of the last document opened.
struct stStoredOpen
{
    QString recentFile;
    QString folder;
    bool operator==(const stStoredOpen &) const = default;
};

stStoredOpen StoredOpen()
{
    const QSettings stored(RegistryFileName(), QSettings::IniFormat);
    return {stored.value(QStringLiteral("Recent File List/File1")).toString(),
            stored.value(QStringLiteral("DefaultFolder")).toString()};
}

// Takes a snapshot when a window of the kind paints for the first time.
template <class Window, class Snapshot> class CFirstPaintWatch : public QObject
{
  public:
    explicit CFirstPaintWatch(std::function<Snapshot()> take) : m_take(std::move(take))
    {
        qApp->installEventFilter(this);
    }
    ~CFirstPaintWatch() override { qApp->removeEventFilter(this); }
    CFirstPaintWatch(const CFirstPaintWatch &) = delete;
    CFirstPaintWatch &operator=(const CFirstPaintWatch &) = delete;

    std::optional<Snapshot> atPaint;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!atPaint && event->type() == QEvent::Paint && qobject_cast<Window *>(watched))
            atPaint = m_take();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<Snapshot()> m_take;
};

int VisibleSplashes()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<CStartUpDialog *>(widget) && widget->isVisible();
    return count;
}

int StoredSplashSeconds()
{
    return GetRegistryDword(QString::fromLatin1(CStartUpDialog::kStartUpWaitValue), -1);
}

class FirstPaintEndToEndTest : public ShellSessionTest
{
  protected:
    QStringList ToolBarTexts() const
    {
        QStringList texts;
        for (const QToolBar *bar : m_app->MainFrame()->findChildren<QToolBar *>()) {
            for (const QAction *action : bar->actions())
                texts.append(action->iconText() + u'|' + action->toolTip());
        }
        return texts;
    }

    QStringList MenuTitles() const
    {
        QStringList titles;
        for (const QAction *menu : m_app->MainFrame()->MenuBarEx()->actions())
            titles.append(menu->text());
        return titles;
    }

    QStringList TocTexts() const
    {
        QStringList texts;
        const QAbstractItemModel *model = IndexView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, 0).data().toString());
        return texts;
    }
};

TEST_F(FirstPaintEndToEndTest, TheFirstFrameShowsTheTextsOfTheOpenDocument)
{
    for (const int language : {kLanguageJapanese, kLanguageEnglish}) {
        ASSERT_TRUE(SetRegistryDword(QStringLiteral("language"), language));
        GetDocumentData().Clear();
        m_app = std::make_unique<CZUPApp>();
        ASSERT_TRUE(m_app->InitInstance({QStringLiteral("zup"), m_path}));
        ASSERT_FALSE(m_app->IsStartedUp()) << "the document follows the first paint";
        const QStringList firstMenus = MenuTitles();
        const QStringList firstBar = ToolBarTexts();
        const QStringList firstToc = TocTexts();

        ASSERT_TRUE(WaitFor([this] { return m_app->IsStartedUp(); }));
        ASSERT_TRUE(WaitFor([this] { return !m_app->MainFrame()->MdiArea()->subWindowList().isEmpty(); }));
        EXPECT_EQ(firstMenus, MenuTitles()) << language;
        EXPECT_GT(firstMenus.size(), 3) << language;
        EXPECT_FALSE(firstBar.isEmpty());
        EXPECT_EQ(firstBar, ToolBarTexts()) << language;
        if (!firstToc.isEmpty())
            EXPECT_EQ(firstToc, TocTexts()) << language;
        ASSERT_NO_FATAL_FAILURE(Close());
    }
}

TEST_F(FirstPaintEndToEndTest, TheStartStoresTheOpenedFileAfterItsWindowPainted)
{
    CFirstPaintWatch<QMdiSubWindow, stStoredOpen> watch(StoredOpen);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(WaitFor([&watch] { return watch.atPaint.has_value(); }));
    const stStoredOpen expected{QFileInfo(m_path).absoluteFilePath(), QFileInfo(m_path).absolutePath()};
    ASSERT_TRUE(WaitFor([&expected] { return StoredOpen() == expected; }));
    QTest::qWait(50);

    ASSERT_EQ(m_app->MainFrame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(*watch.atPaint, stStoredOpen()) << "nothing written before the window painted";
    EXPECT_EQ(m_app->RecentFiles().value(0), expected.recentFile);
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(FirstPaintEndToEndTest, TheSplashComesOnTopOfTheFramesFirstPaint)
{
    // A picture for a few seconds; the animation of a first start, which stores a shorter time.
    for (const auto &[seconds, storedAfter] : {std::pair{3, 3}, std::pair{10, 3}}) {
        ASSERT_TRUE(SetRegistryDword(QString::fromLatin1(CStartUpDialog::kStartUpWaitValue), seconds));
        CFirstPaintWatch<CMainFrame, std::pair<int, int>> watch([] {
            return std::pair{VisibleSplashes(), StoredSplashSeconds()};
        });
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(watch.atPaint.has_value());
        EXPECT_EQ(watch.atPaint->first, 0) << seconds << ": the first paint waited for the splash";
        EXPECT_EQ(watch.atPaint->second, seconds) << "the splash time was written before the first paint";
        EXPECT_EQ(VisibleSplashes(), 1) << seconds;
        EXPECT_EQ(StoredSplashSeconds(), storedAfter);
        ASSERT_NO_FATAL_FAILURE(Close());
    }
}

TEST_F(FirstPaintEndToEndTest, APaneBehindAnotherTabIsBuiltWhenFirstShownOrAskedFor)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CMainFrame *frame = m_app->MainFrame();
    // Behind the table of contents at the first start; the updates of the command states
    // since the open only looked at them.
    for (const int pane :
         {CMainFrame::HierarchicalPane, CMainFrame::InspectionPane, CMainFrame::FunctionListPane,
          CMainFrame::StructureDiagramPane, CMainFrame::MemoPane, CMainFrame::SttPane}) {
        EXPECT_EQ(frame->BuiltPaneWidget(pane), nullptr) << pane;
        EXPECT_TRUE(frame->DockPane(pane)->toggleViewAction()->isEnabled()) << pane;
    }

    // Its tab brings the list forward, built on the document it meets: the sample's five functions.
    const QDockWidget *dock = frame->DockPane(CMainFrame::FunctionListPane);
    for (QTabBar *tabs : frame->findChildren<QTabBar *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == dock->windowTitle())
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
    }
    ASSERT_TRUE(WaitFor([frame] { return frame->BuiltPaneWidget(CMainFrame::FunctionListPane) != nullptr; }));
    const auto *list =
        FindControl<QTreeView>(frame->BuiltPaneWidget(CMainFrame::FunctionListPane), FunctionListView::List);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), 5);

    // A line for the results pane builds it first.
    frame->AddResultLine(QStringLiteral("結果"), 0, 0);
    EXPECT_NE(frame->BuiltPaneWidget(CMainFrame::InspectionPane), nullptr);
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(FirstPaintEndToEndTest, AnOpenEndedBeforeItsWindowPaintedStillStoresTheFile)
{
    GetDocumentData().Clear();
    m_app = std::make_unique<CZUPApp>();
    ASSERT_TRUE(m_app->InitInstance({QStringLiteral("zup")}));
    ASSERT_TRUE(WaitFor([this] { return m_app->IsStartedUp(); }));
    m_app->m_bModified = 0;
    GetDocumentData().Clear();
    m_app->OpenDocumentFile(m_path);
    ASSERT_EQ(m_app->m_nOpenMode, CZUPApp::ModeEditable);
    m_app.reset();

    EXPECT_EQ(StoredOpen(),
              (stStoredOpen{QFileInfo(m_path).absoluteFilePath(), QFileInfo(m_path).absolutePath()}));
}

} // namespace
