/*
 * Builds the context menus of the logic column from the static table kRows and later adjusts their
 * actions by command id. CreateLogicMenu turns the menu id into a bit and adds the rows whose mask
 * holds that bit. SetLogicMenuTexts overwrites texts with the configured keywords and the
 * catalog's wording, and ApplyLogicMenuEnabling sets the enabled state. Both work on a finished
 * menu and pass over what it does not hold, so the same call serves each kind of menu.
 */
#include "editor/LogicMenus.h"

#include "ui/CommandIds.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CommandIds.h"
#include "model/ConstructionTable.h"
#include "platform/ui/WidgetIds.h"

#include <QMenu>

namespace {

namespace Ed = EditorCommand;
namespace Main = MainCommand;

// Which menus hold an item.
enum MenuMask : unsigned {
    // One bit for each menu, so that a row can name several menus in one or-ed value.
    M819 = 1,
    M824 = 2,
    M828 = 4,
    M829 = 8,
    M821 = 16,
    // LineMenus is 1 | 4 = 5 and BelowMenus 2 | 8 = 10. WithStates, 1 | 2 = 3, leaves out the two
    // menus shown while the state-transition option is off, and PopupMenus, 15, leaves out M821.
    LineMenus = M819 | M828,
    BelowMenus = M824 | M829,
    WithStates = M819 | M824,
    PopupMenus = LineMenus | BelowMenus,
};

unsigned MaskOf(int menuId)
{
    switch (menuId) {
    case LogicMenu::Line:
        return M819;
    case LogicMenu::BelowLastLine:
        return M824;
    case LogicMenu::LineWithoutStates:
        return M828;
    case LogicMenu::BelowLastLineWithoutStates:
        return M829;
    // LogicMenu::Selection lands here, and so does an id that none of the cases names.
    default:
        return M821;
    }
}

// A row: the menus holding it, its submenu (-1 the menu itself; a submenu row
// itself has id 0), the command id (-1 a separator) and the resource text.
struct stMenuRow
{
    // One bit in common with the result of MaskOf is enough for the row to be added.
    unsigned menus;
    int submenu;
    // Zero and negative values select the submenu and separator branches, so a command id must be
    // positive to become an item.
    int id;
    const char16_t *text;
};

// Rows are added in table order. The title row of a submenu must come before its items and be in
// each menu that holds one of them, or those items would go to a null submenu. The order of the
// titles also fixes the positions that ApplyLogicMenuEnabling counts. An id should occur once per
// menu, because a lookup yields a single action: InsertTransitState has two rows, but M819 and
// M824 share no bit.
constexpr stMenuRow kRows[] = {
    {PopupMenus, 0, 0, u"候補から入力"},
    {PopupMenus, 0, Ed::NoCandidates, u"候補なし"},
    {PopupMenus, 1, 0, u"構文を入力"},
    {LineMenus, 1, Ed::InsertIfBelow, u"if"},
    {LineMenus, 1, Ed::InsertDoBelow, u"Do"},
    {M819, 1, Ed::InsertTransitState, u"Transit State"},
    {M819, 1, Ed::InsertAttribute, u"Attribute"},
    {LineMenus, 1, Ed::InsertFnBelow, u"Fn"},
    {LineMenus, 1, Ed::InsertDoNothingBelow, u"Do nothing"},
    {LineMenus, 1, Ed::InsertCommentBelow, u"コメント"},
    {LineMenus, 1, Ed::InsertBlankLineBelow, u"改行"},
    {LineMenus, 1, Ed::InsertSwitchBelow, u"switch"},
    {LineMenus, 1, Ed::InsertCaseBelow, u"case"},
    {LineMenus, 1, Ed::InsertLoopBelow, u"loop"},
    {LineMenus, 1, Ed::InsertWhileBelow, u"while"},
    {LineMenus, 1, Ed::InsertForBelow, u"for"},
    {LineMenus, 1, Ed::InsertExitlpBelow, u"exitlp"},
    {BelowMenus, 1, Ed::InsertIfHere, u"if"},
    {BelowMenus, 1, Ed::InsertDoHere, u"Do"},
    {M824, 1, Ed::InsertTransitState, u"Transit State"},
    {M824, 1, Ed::InsertAttribute, u"Attribute"},
    {BelowMenus, 1, Ed::InsertFnHere, u"Fn"},
    {BelowMenus, 1, Ed::InsertDoNothingHere, u"Do nothing"},
    {BelowMenus, 1, Ed::InsertCommentHere, u"コメント"},
    {BelowMenus, 1, Ed::InsertBlankLineHere, u"改行"},
    {BelowMenus, 1, Ed::InsertSwitchHere, u"switch"},
    {BelowMenus, 1, Ed::InsertCaseHere, u"case"},
    {BelowMenus, 1, Ed::InsertLoopHere, u"loop"},
    {BelowMenus, 1, Ed::InsertWhileHere, u"while"},
    {BelowMenus, 1, Ed::InsertForHere, u"for"},
    {BelowMenus, 1, Ed::InsertExitlpHere, u"exitlp"},
    {PopupMenus, 2, 0, u"構文を編集"},
    {PopupMenus, 2, Ed::ReplaceWithDo, u"Doに置換"},
    {WithStates, 2, Ed::ReplaceWithTransitState, u"Transit Stateに置換"},
    {WithStates, 2, Ed::ReplaceWithAttribute, u"Attributeに置換"},
    {PopupMenus, 2, Ed::ReplaceWithFn, u"Fnに置換"},
    {M828, 2, Ed::ProvisionalToDecision, u"暫定を確定に変更"},
    {M828, 2, Ed::IsolateFromSharedFunction, u"共通単位機能を個別単位機能に変更"},
    {PopupMenus, 2, -1, nullptr},
    {PopupMenus, 2, Ed::AddHankakuNegation, u"半角否定記号を挿入"},
    {PopupMenus, 2, Ed::AddZenkakuNegation, u"全角否定記号を挿入"},
    {WithStates, 2, -1, nullptr},
    {WithStates, 2, Ed::SetEventAttribute, u"イベント属性を付与"},
    {WithStates, 2, Ed::SetStateAttribute, u"ステート属性を付与"},
    {WithStates, 2, Ed::ClearEventStateAttribute, u"イベント/ステート属性を削除"},
    {PopupMenus, 3, 0, u"構文を削除"},
    {PopupMenus, 3, Main::EditClear, u"削除"},
    {PopupMenus, 3, Ed::DeleteLine, u"行削除"},
    {PopupMenus, 3, Ed::DeleteBlock, u"ブロック削除"},
    {PopupMenus, 3, Ed::DeleteFrame, u"フレーム削除"},
    {PopupMenus, 4, 0, u"前行に追加"},
    {PopupMenus, 4, Ed::InsertIfFirst, u"if"},
    {LineMenus, 4, Ed::InsertDoFirst, u"Do"},
    {LineMenus, 4, Ed::InsertFnFirst, u"Fn"},
    {LineMenus, 4, Ed::InsertCommentFirst, u"コメント"},
    {LineMenus, 4, Ed::InsertBlankLineFirst, u"改行"},
    {LineMenus, 4, Ed::InsertLoopFirst, u"loop"},
    {LineMenus, 4, Ed::InsertWhileFirst, u"while"},
    {LineMenus, 4, Ed::InsertForFirst, u"for"},
    {PopupMenus, -1, -1, nullptr},
    {PopupMenus, -1, Main::EditUndo, u"元に戻す"},
    {PopupMenus, -1, Main::EditRedo, u"やり直し"},
    {PopupMenus, -1, -1, nullptr},
    {PopupMenus, -1, Main::EditCut, u"切り取り"},
    {PopupMenus, -1, Main::EditCopy, u"コピー"},
    {PopupMenus, -1, Main::EditPaste, u"貼り付け"},
    {PopupMenus, -1, Ed::PasteLines, u"行貼り付け"},
    {PopupMenus, -1, Main::EditSelectAll, u"すべて選択"},
    {PopupMenus, -1, -1, nullptr},
    {PopupMenus, -1, Ed::SelectSameNameFunction, u"同名の単位機能を選択"},
    {PopupMenus, -1, Ed::Font, u"フォント"},
    {PopupMenus, -1, Ed::RegisterThisMemberName, u"このメンバー名を登録"},
    {M821, -1, Ed::WrapInIfElse, u"if_else内に挿入"},
    {M821, -1, Ed::WrapInElseEndif, u"else_endif内に挿入"},
    {M821, -1, Ed::WrapInLoop, u"loop内に挿入"},
    {M821, -1, Ed::WrapInWhile, u"while内に挿入"},
    {M821, -1, Ed::WrapInFor, u"for内に挿入"},
    {M821, -1, -1, nullptr},
    {M821, -1, Ed::CutLines, u"行切り取り"},
    {M821, -1, Ed::CopyLines, u"コピー(&C)"},
    {M821, -1, Ed::DeleteSelectedLines, u"削除"},
    {M821, -1, -1, nullptr},
    {M821, -1, Ed::Font, u"フォント(&F)"},
};

// Items whose text is a construct's keyword.
struct stKeywordText
{
    int kind;
    std::initializer_list<int> commands;
};

// The ids of one kind belong to different menus and submenus but show the same keyword. Ids that a
// menu lacks are skipped by SetText.
const stKeywordText kKeywordTexts[] = {
    {LineKind::Fn, {Ed::InsertFnBelow, Ed::InsertFnHere, Ed::InsertFnFirst}},
    {LineKind::If, {Ed::InsertIfBelow, Ed::IfText2, Ed::InsertIfHere, Ed::InsertIfFirst}},
    {LineKind::Do, {Ed::InsertDoBelow, Ed::InsertDoHere, Ed::InsertDoFirst}},
    {LineKind::Switch, {Ed::InsertSwitchBelow, Ed::SwitchText2, Ed::InsertSwitchHere, Ed::SwitchFirstText}},
    {LineKind::Case, {Ed::InsertCaseBelow, Ed::CaseText2}},
    {LineKind::Loop, {Ed::InsertLoopBelow, Ed::LoopText2, Ed::InsertLoopHere, Ed::InsertLoopFirst}},
    {LineKind::ExitLp, {Ed::InsertExitlpBelow, Ed::ExitlpText2}},
    {LineKind::DoNothing, {Ed::InsertDoNothingBelow, Ed::DoNothingText2}},
    {LineKind::TransitState, {Ed::InsertTransitState}},
    {LineKind::Attribute, {Ed::InsertAttribute}},
};

QString MenuText(const QString &text)
{
    // Qt reads a single & in an action's text as the mark of a shortcut key, so a keyword "a&b" is
    // passed on as "a&&b" to be shown as written.
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

void SetText(QMenu *menu, int command, const QString &text)
{
    if (QAction *action = FindCommand(menu, command))
        action->setText(text);
}

// Counts only actions that carry a submenu, so items and separators between them do not shift the
// position. Gives null when the menu has fewer submenus.
QAction *SubmenuAction(QMenu *menu, int position)
{
    int index = 0;
    for (QAction *action : menu->actions()) {
        if (!action->menu())
            continue;
        if (index++ == position)
            return action;
    }
    return nullptr;
}

} // namespace

// For LogicMenu::Line the mask is 1: a LineMenus row (5) is kept as 5 & 1 = 1, and an M828 row (4)
// is skipped as 4 & 1 = 0. The menu belongs to the parent, and its submenus to the menu; with a
// null parent the caller has to delete it.
QMenu *CreateLogicMenu(int menuId, QWidget *parent)
{
    const unsigned mask = MaskOf(menuId);
    auto *menu = new QMenu(parent);
    menu->setProperty("menuId", menuId);
    QMenu *submenus[5] = {};
    for (const stMenuRow &row : kRows) {
        if (!(row.menus & mask))
            continue;
        // For a title row this is still null and stays unused: the id 0 branch creates the submenu
        // and stores it for the rows that follow.
        QMenu *target = row.submenu < 0 ? menu : submenus[row.submenu];
        if (row.id == 0) {
            submenus[row.submenu] = menu->addMenu(QString::fromUtf16(row.text));
        } else if (row.id < 0) {
            target->addSeparator();
        } else {
            AddCommand(target, row.id, QString::fromUtf16(row.text));
        }
    }
    return menu;
}

// Texts are set by id, so the call can be repeated on the same menu after the keywords change.
void SetLogicMenuTexts(QMenu *menu, const ConstructionTable &constructs, const CMessageCatalog &catalog)
{
    for (const stKeywordText &row : kKeywordTexts) {
        for (int command : row.commands)
            SetText(menu, command, MenuText(constructs.GetKeyword(row.kind)));
    }
    const auto keyword = [&constructs](int kind) { return constructs.GetKeyword(kind); };
    // The Wrap items are in the selection menu alone; in the others these calls find nothing.
    // Escaping comes after the text is composed, so an & from the catalog is doubled as well as
    // one from a keyword.
    SetText(menu, Ed::WrapInIfElse,
            MenuText(catalog.PutIntoKeywordPair(keyword(LineKind::If), keyword(LineKind::Else))));
    SetText(menu, Ed::WrapInElseEndif,
            MenuText(catalog.PutIntoKeywordPair(keyword(LineKind::Else), keyword(LineKind::EndIf))));
    SetText(menu, Ed::WrapInLoop, MenuText(catalog.PutIntoKeyword(keyword(LineKind::Loop))));
    SetText(menu, Ed::WrapInWhile, MenuText(catalog.PutIntoKeyword(keyword(LineKind::While))));
    SetText(menu, Ed::WrapInFor, MenuText(catalog.PutIntoKeyword(keyword(LineKind::For))));
    SetText(menu, Ed::DeleteSelectedLines, MenuText(catalog.DeleteLine()));
    SetText(menu, Ed::CutLines, MenuText(catalog.EditCutLine()));
    SetText(menu, Ed::CopyLines, MenuText(catalog.EditCopyLine()));
}

// Actions that the enabling does not mention keep their state.
void ApplyLogicMenuEnabling(QMenu *menu, const stMenuEnabling &enabling)
{
    // Position 0 is the first title row of kRows. The selection menu has no submenus, so there
    // each position is passed over.
    for (int position = 0; position < int(enabling.submenus.size()); ++position) {
        if (QAction *submenu = SubmenuAction(menu, position))
            submenu->setEnabled(enabling.submenus[position]);
    }
    for (auto it = enabling.items.cbegin(); it != enabling.items.cend(); ++it) {
        if (QAction *action = FindCommand(menu, it.key()))
            action->setEnabled(it.value());
    }
}
