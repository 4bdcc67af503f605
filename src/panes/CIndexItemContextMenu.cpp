/*
 * Builds a popup menu from static tables and runs the item the user picks. Build creates the
 * entries with their designed Japanese texts, TranslateIndexItemMenu replaces those texts, and
 * ApplyStates sets enabled states and check marks. The later steps find entries by command id, so
 * position and wording do not matter to them. TrackContextMenu takes the steps in that order,
 * waits in exec() and hands the chosen id to CIndexItemCommands.
 */
#include "panes/CIndexItemContextMenu.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CIndexItemCommands.h"
#include "model/IndexCommandIds.h"
#include "panes/CIndexCommandDialogs.h"
#include "platform/ui/WidgetIds.h"

#include <QAction>
#include <QMenu>

namespace {

using MessageText = QString (CMessageCatalog::*)() const;

// One item of the designed menus, with the menus that hold it.
struct stIndexMenuItem
{
    int command;
    const char16_t *designed;
    // The full menu ignores this flag and takes every row; the simple menu takes only the rows
    // where it is true.
    bool inSimpleMenu;
};

// Row order is menu order. The simple menu keeps five of these eight rows: CreateChild,
// CreateYoungerSibling, AddCurrentAsChild, Cut and Copy.
const stIndexMenuItem kLeadingItems[] = {
    {IndexCommand::CreateChild, u"子単位機能を新規作成", true},
    {IndexCommand::CreateElderSibling, u"兄単位機能を新規作成", false},
    {IndexCommand::CreateYoungerSibling, u"弟単位機能を新規作成", true},
    {IndexCommand::AddCurrentAsChild, u"現在開いている単位機能を子として追加", true},
    {IndexCommand::AddCurrentAsElderSibling, u"現在開いている単位機能を兄として追加", false},
    {IndexCommand::AddCurrentAsYoungerSibling, u"現在開いている単位機能を弟として追加", false},
    {IndexCommand::Cut, u"単位機能の切り取り", true},
    {IndexCommand::Copy, u"単位機能のコピー", true},
};

const stIndexMenuItem kPasteItems[] = {
    {IndexCommand::PasteAsChild, u"子として貼り付け", true},
    {IndexCommand::PasteAsElderSibling, u"兄として貼り付け", true},
    {IndexCommand::PasteAsYoungerSibling, u"弟として貼り付け", true},
};

// The simple menu keeps only the first three rows: Rename, Move and Delete.
const stIndexMenuItem kTrailingItems[] = {
    {IndexCommand::Rename, u"単位機能名の変更", true},
    {IndexCommand::Move, u"移動", true},
    {IndexCommand::Delete, u"削除", true},
    {IndexCommand::SelectBatchDeletionTarget, u"一括削除対象の選択", false},
    {IndexCommand::DeleteAllSelectedItems, u"選択項目を一括削除", false},
    {IndexCommand::DeleteCompletely, u"単位機能一覧から削除", false},
    {IndexCommand::IsolateFromSharedFunction, u"共通単位機能を個別単位機能に変更", false},
    {IndexCommand::ChangeToSourceOfReuse, u"単位機能を再利用元に変更", false},
};

// These two commands have no row in kItemTexts: TranslateIndexItemMenu sets their texts
// separately, and ApplyStates gives them a check mark but leaves their enabled state alone.
const stIndexMenuItem kLevelItems[] = {
    {IndexCommand::SimpleMenu, u"シンプル", true},
    {IndexCommand::FullMenu, u"フル", true},
};

struct stIndexMenuText
{
    int command;
    MessageText text;
};

using C = CMessageCatalog;
// Used twice: for the texts in TranslateIndexItemMenu and as the list of commands whose enabled
// state ApplyStates sets. A command added to the menu tables needs a row here as well, or it keeps
// its designed text and is not disabled. Row order has no effect.
const stIndexMenuText kItemTexts[] = {
    {IndexCommand::CreateChild, &C::CreateChildFunction},
    {IndexCommand::CreateElderSibling, &C::CreateElderSiblingFunction},
    {IndexCommand::CreateYoungerSibling, &C::CreateYoungerSiblingFunction},
    {IndexCommand::AddCurrentAsChild, &C::AddCurrentAsChild},
    {IndexCommand::AddCurrentAsElderSibling, &C::AddCurrentAsElderSibling},
    {IndexCommand::AddCurrentAsYoungerSibling, &C::AddCurrentAsYoungerSibling},
    {IndexCommand::Move, &C::Move},
    {IndexCommand::Delete, &C::DeleteItem},
    {IndexCommand::DeleteCompletely, &C::DeleteCompletely},
    {IndexCommand::IsolateFromSharedFunction, &C::IsolateFromSharedFunction},
    {IndexCommand::ChangeToSourceOfReuse, &C::ChangeToSourceOfReuse},
    {IndexCommand::Rename, &C::ChangeFunctionName},
    {IndexCommand::Cut, &C::CutFunction},
    {IndexCommand::Copy, &C::CopyFunction},
    {IndexCommand::PasteAsChild, &C::PasteAsChild},
    {IndexCommand::PasteAsElderSibling, &C::PasteAsElderSibling},
    {IndexCommand::PasteAsYoungerSibling, &C::PasteAsYoungerSibling},
    {IndexCommand::SelectBatchDeletionTarget, &C::SelectBatchDeletionTarget},
    {IndexCommand::DeleteAllSelectedItems, &C::DeleteAllSelectedItems},
};

// A template so that each table arrives as an array of known length, which the range-for needs.
template <class Items> void AddItems(QMenu *menu, const Items &items, bool simple)
{
    for (const stIndexMenuItem &item : items) {
        if (!simple || item.inSimpleMenu)
            AddCommand(menu, item.command, QString::fromUtf16(item.designed));
    }
}

// The entry that opens the submenu holding the command.
QAction *SubmenuHolding(QMenu *menu, int command)
{
    // A submenu is recognised by a command inside it, because its title changes with the language.
    // Only direct submenus of the menu are tried.
    const auto actions = menu->actions();
    for (QAction *action : actions) {
        if (action->menu() && FindCommand(action->menu(), command))
            return action;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<QMenu> CIndexItemContextMenu::Build(unsigned level)
{
    // Any level other than Simple gives the full menu.
    const bool simple = level == IndexMenuLevel::Simple;
    auto menu = std::make_unique<QMenu>();
    AddItems(menu.get(), kLeadingItems, simple);
    // The menu owns its submenus, so the returned pointer frees the whole tree.
    QMenu *paste = menu->addMenu(QStringLiteral("単位機能の貼り付け"));
    AddItems(paste, kPasteItems, simple);
    AddItems(menu.get(), kTrailingItems, simple);
    menu->addSeparator();
    QMenu *kinds = menu->addMenu(QStringLiteral("右クリックメニューの種類の選択"));
    AddItems(kinds, kLevelItems, simple);
    return menu;
}

void TranslateIndexItemMenu(QMenu *menu)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // The table stores member pointers, not strings, so the texts are fetched from the catalogue
    // at each call.
    for (const stIndexMenuText &item : kItemTexts)
        catalog.SetMenuItemText(menu, item.command, (catalog.*item.text)(), QString());
    // The menu kinds read "シンプル"/"Simple" and "フル"/"Full" whatever the message's case.
    catalog.SetMenuItemText(menu, IndexCommand::SimpleMenu, Capitalize(catalog.Simple()), QString());
    catalog.SetMenuItemText(menu, IndexCommand::FullMenu, Capitalize(catalog.Full()), QString());
    if (QAction *paste = SubmenuHolding(menu, IndexCommand::PasteAsChild))
        paste->setText(catalog.MakeMenuLabel(catalog.PasteFunction(), QString()));
    if (QAction *kinds = SubmenuHolding(menu, IndexCommand::SimpleMenu))
        kinds->setText(catalog.MakeMenuLabel(Capitalize(catalog.ChangeMenu()), QString()));
}

void CIndexItemContextMenu::ApplyStates(QMenu *menu, const CIndexItemCommands &commands, unsigned level)
{
    for (const stIndexMenuText &item : kItemTexts) {
        // The simple menu lacks some of these commands, CreateElderSibling for one; such a row is
        // passed over.
        if (QAction *action = FindCommand(menu, item.command))
            action->setEnabled(commands.IsEnabled(item.command));
    }
    for (const auto &[command, itemLevel] : {std::pair{IndexCommand::SimpleMenu, IndexMenuLevel::Simple},
                                             {IndexCommand::FullMenu, IndexMenuLevel::Full}}) {
        if (QAction *action = FindCommand(menu, command)) {
            action->setCheckable(true);
            action->setChecked(level == itemLevel);
        }
    }
    // Disabling the entry closes off the whole submenu, so its three pastes cannot be reached
    // while nothing is cut or copied.
    if (QAction *paste = SubmenuHolding(menu, IndexCommand::PasteAsChild))
        paste->setEnabled(CIndexItemCommands::HasPendingCutOrCopy());
}

void CIndexItemContextMenu::TrackContextMenu(CAbstractIndexItem &node, const QPoint &screenPoint,
                                             CIndexCommandHost &host)
{
    CDocumentData &document = GetDocumentData();
    CIndexItemCommands commands(document, host);
    // Read once, so that the menu built and the check mark set agree on the kind.
    const unsigned level = document.environment.IndexMenuLevel;
    const std::unique_ptr<QMenu> menu = Build(level);
    TranslateIndexItemMenu(menu.get());
    ApplyStates(menu.get(), commands, level);
    const QAction *chosen = menu->exec(screenPoint);
    // exec() returns null when the menu is dismissed. The chosen action belongs to the menu, which
    // therefore has to live until its command id has been read.
    if (chosen && CommandId(chosen) != 0)
        commands.Run(CommandId(chosen), node);
}

void CIndexItemContextMenu::TrackContextMenu(CAbstractIndexItem &node, const QPoint &screenPoint,
                                             QWidget *owner)
{
    // This host can live on the stack because the other overload returns only after the command
    // has run. It is handed no batch-deletion operations, so those two calls do nothing on this
    // path.
    CIndexCommandDialogs dialogs(GetDocumentData(), owner);
    TrackContextMenu(node, screenPoint, dialogs);
}
