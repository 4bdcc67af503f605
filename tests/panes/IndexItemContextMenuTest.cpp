/*
 * Checks the context menu of an index entry: its items at both menu levels, its texts in two
 * languages, its enabled and ticked states, and the running of a chosen command. Build creates the
 * items, TranslateIndexItemMenu sets their texts and ApplyStates sets their states, so one menu
 * can be retexted and updated repeatedly. TrackContextMenu is tested from the popup to the
 * executed command. The pending cut or copy and the message catalogue outlive a single test, so
 * the fixture resets them.
 */
#include "model/CIndexItemCommands.h"
#include "model/IndexCommandIds.h"
#include "panes/CIndexItemContextMenu.h"
#include "platform/ui/WidgetIds.h"
#include "support/CIndexTreeFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

class IndexItemContextMenu : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        // A cut or copy left pending by an earlier test would enable the paste items and spoil the
        // state checks.
        CIndexTreeFixture::SetUp();
        CIndexItemCommands::EndPendingCutOrCopy();
    }
    void TearDown() override
    {
        CIndexItemCommands::EndPendingCutOrCopy();
        // One test stores a user term and switches to Japanese, and both would leak into later
        // tests through the shared catalogue.
        GetMessageCatalog().GetTerms() = CMessageSettings();
        GetMessageCatalog().SetLanguage(kLanguageEnglish);
    }

    // Turns a menu into comparable numbers: -1 for a separator, 0 for a submenu, otherwise the
    // command id. Submenus are not expanded, so the tests compare their contents separately.
    static QList<int> Layout(const QMenu *menu)
    {
        QList<int> ids;
        for (const QAction *action : menu->actions())
            ids.append(action->isSeparator() ? -1 : action->menu() ? 0 : CommandId(action));
        return ids;
    }

    // The search also reaches into submenus: the tests find PasteAsChild and SimpleMenu from the
    // top menu.
    static QAction *Item(const QMenu *menu, int command) { return FindCommand(menu, command); }

    CIndexItemCommands commands{Document(), host};
};

} // namespace

TEST_F(IndexItemContextMenu, FullAndSimpleMenusHoldTheirItemsInOrder)
{
    using namespace IndexCommand;
    const auto full = CIndexItemContextMenu::Build(IndexMenuLevel::Full);
    EXPECT_EQ(Layout(full.get()),
              QList<int>({CreateChild, CreateElderSibling, CreateYoungerSibling, AddCurrentAsChild,
                          AddCurrentAsElderSibling, AddCurrentAsYoungerSibling, Cut, Copy, 0, Rename, Move,
                          Delete, SelectBatchDeletionTarget, DeleteAllSelectedItems, DeleteCompletely,
                          IsolateFromSharedFunction, ChangeToSourceOfReuse, -1, 0}));
    // Submenus have no command to search for, so they are addressed by position: in the full menu
    // 8 is the paste submenu and 18 the menu type submenu.
    EXPECT_EQ(Layout(full->actions()[8]->menu()),
              QList<int>({PasteAsChild, PasteAsElderSibling, PasteAsYoungerSibling}));
    EXPECT_EQ(Layout(full->actions()[18]->menu()), QList<int>({SimpleMenu, FullMenu}));

    const auto simple = CIndexItemContextMenu::Build(IndexMenuLevel::Simple);
    EXPECT_EQ(Layout(simple.get()), QList<int>({CreateChild, CreateYoungerSibling, AddCurrentAsChild, Cut,
                                                Copy, 0, Rename, Move, Delete, -1, 0}));
}

TEST_F(IndexItemContextMenu, ItemsAreRetextedInEitherLanguageWithTheUsersTerms)
{
    const auto menu = CIndexItemContextMenu::Build(IndexMenuLevel::Full);
    TranslateIndexItemMenu(menu.get());
    const CMessageCatalog &catalog = GetMessageCatalog();
    EXPECT_EQ(Item(menu.get(), IndexCommand::CreateChild)->text(), catalog.CreateChildFunction());
    EXPECT_EQ(Item(menu.get(), IndexCommand::SimpleMenu)->text(), "Simple");
    EXPECT_EQ(menu->actions()[8]->text(), catalog.PasteFunction());
    EXPECT_EQ(menu->actions()[18]->text(), "Context menu type");

    // A term set by the user replaces the built-in text for that language only, so it has to show
    // after the switch to Japanese.
    ASSERT_TRUE(GetMessageCatalog().GetTerms().SetText({"ChangeMenu", kLanguageJapanese, ""},
                                                       QStringLiteral("メニュー")));
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    TranslateIndexItemMenu(menu.get());
    EXPECT_EQ(menu->actions()[18]->text(), QStringLiteral("メニュー"));
    EXPECT_EQ(Item(menu.get(), IndexCommand::FullMenu)->text(), QStringLiteral("フル"));
    EXPECT_EQ(Item(menu.get(), IndexCommand::Move)->text(), QStringLiteral("移動"));
}

TEST_F(IndexItemContextMenu, StatesFollowTheMenuKindThePendingPasteAndTheOptions)
{
    // With this option at 0, ChangeToSourceOfReuse is expected to be disabled below.
    Document().environment.DistinguishPrimaryOutlineNumber = 0;
    const auto menu = CIndexItemContextMenu::Build(IndexMenuLevel::Full);
    TranslateIndexItemMenu(menu.get());
    CIndexItemContextMenu::ApplyStates(menu.get(), commands, IndexMenuLevel::Full);
    EXPECT_TRUE(Item(menu.get(), IndexCommand::FullMenu)->isChecked());
    EXPECT_FALSE(Item(menu.get(), IndexCommand::SimpleMenu)->isChecked());
    EXPECT_FALSE(menu->actions()[8]->isEnabled());
    EXPECT_FALSE(Item(menu.get(), IndexCommand::PasteAsChild)->isEnabled());
    EXPECT_FALSE(Item(menu.get(), IndexCommand::ChangeToSourceOfReuse)->isEnabled());
    EXPECT_FALSE(Item(menu.get(), IndexCommand::AddCurrentAsChild)->isEnabled()) << "no function window";
    EXPECT_TRUE(Item(menu.get(), IndexCommand::CreateChild)->isEnabled());

    // The copy makes something available to paste, and the active window supplies the function
    // that AddCurrentAsChild needs. The existing menu picks up both on the next ApplyStates.
    commands.Copy(Holder().RootIndexItem());
    services.activeWindow = ActiveWindowOf(Root());
    // The level passed here moves the tick but does not rebuild the menu, so the items of the full
    // menu can still be found.
    CIndexItemContextMenu::ApplyStates(menu.get(), commands, IndexMenuLevel::Simple);
    EXPECT_TRUE(Item(menu.get(), IndexCommand::SimpleMenu)->isChecked());
    EXPECT_TRUE(menu->actions()[8]->isEnabled());
    EXPECT_TRUE(Item(menu.get(), IndexCommand::PasteAsYoungerSibling)->isEnabled());
    EXPECT_TRUE(Item(menu.get(), IndexCommand::AddCurrentAsChild)->isEnabled());
}

TEST_F(IndexItemContextMenu, TrackingRunsTheChosenCommandOnTheNode)
{
    Document().environment.IndexMenuLevel = IndexMenuLevel::Simple;
    // TrackContextMenu does not return until the popup closes, so the key press is queued
    // beforehand and runs inside the popup's own event loop.
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        menu->setActiveAction(FindCommand(menu, IndexCommand::Copy));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    CIndexItemContextMenu::TrackContextMenu(Holder().RootIndexItem(), QPoint(10, 10), host);
    // The pending state is static, so the copy shows here although the menu did not use the
    // fixture's commands object.
    EXPECT_TRUE(CIndexItemCommands::HasPendingCutOrCopy());
}
