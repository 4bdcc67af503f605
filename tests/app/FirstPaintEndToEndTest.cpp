// What the frame shows at its first paint, before the document is read, is what it
// shows once the document is open: the document's menus, the tool bar in the interface
// language with its final captions, and a table of contents that is empty or shows the
// document. The start writes no settings before the document's window has painted.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "catalogue/CMessageSettings.h"
#include "catalogue/widgets/CMFCMenuBarEx.h"
#include "model/CDocumentData.h"
#include "panes/CLexicographicalView.h"
#include "platform/core/Registry.h"
#include "support/ShellSession.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QSettings>
#include <QToolBar>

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

// Takes what the settings file holds when a function window paints for the first time.
class CFirstWindowPaintWatch : public QObject
{
  public:
    CFirstWindowPaintWatch() { qApp->installEventFilter(this); }
    ~CFirstWindowPaintWatch() override { qApp->removeEventFilter(this); }
    CFirstWindowPaintWatch(const CFirstWindowPaintWatch &) = delete;
    CFirstWindowPaintWatch &operator=(const CFirstWindowPaintWatch &) = delete;

    std::optional<stStoredOpen> atPaint;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!atPaint && event->type() == QEvent::Paint && qobject_cast<QMdiSubWindow *>(watched))
            atPaint = StoredOpen();
        return QObject::eventFilter(watched, event);
    }
};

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
    CFirstWindowPaintWatch watch;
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
