// What the frame shows at its first paint, before the document is read, is what it
// shows once the document is open: the document's menus, the tool bar in the interface
// language with its final captions, and a table of contents that is empty or shows the
// document.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "catalogue/CMessageSettings.h"
#include "catalogue/widgets/CMFCMenuBarEx.h"
#include "model/CDocumentData.h"
#include "panes/CLexicographicalView.h"
#include "platform/core/Registry.h"
#include "support/ShellSession.h"

#include <QAction>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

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

} // namespace
