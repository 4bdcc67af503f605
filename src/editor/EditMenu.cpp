/*
 * Fills a menu from a fixed table, translates it, disables every item and then applies the
 * caller's rules. The order matters: disabling after the rules would undo them.
 */
#include "editor/EditMenu.h"

#include "ui/CommandIds.h"
#include "catalogue/CMessageCatalog.h"
#include "platform/ui/WidgetIds.h"

#include <QMenu>

void AddEditMenuItems(QMenu &menu, const std::vector<EditMenuRule> &rules)
{
    namespace Cmd = MainCommand;
    const std::pair<int, const char16_t *> items[] = {
        {Cmd::EditUndo, u"元に戻す(&U)"},
        {Cmd::EditRedo, u"やり直し(&Y)"},
        {0, nullptr},
        {Cmd::EditCut, u"切り取り(&T)"},
        {Cmd::EditCopy, u"コピー(&C)"},
        {Cmd::EditPaste, u"貼り付け(&P)"},
        {Cmd::SavePlainText, u"テキスト形式で保存(&E)"},
        {Cmd::EditClear, u"削除(&D)"},
        {0, nullptr},
        {Cmd::EditSelectAll, u"すべて選択(&A)"},
        {Cmd::Font, u"フォント(&F)"},
    };
    for (const auto &[id, text] : items) {
        // Id 0 stands for a separator, and its null text is never converted.
        if (id == 0)
            menu.addSeparator();
        else
            AddCommand(&menu, id, QString::fromUtf16(text));
    }
    GetMessageCatalog().TranslateMainMenu(&menu);
    for (QAction *action : menu.actions())
        action->setEnabled(false);
    for (const auto &[id, rule] : rules) {
        QAction *action = FindCommand(&menu, id);
        // A rule for a command this menu lacks is skipped.
        if (!action)
            continue;
        action->setEnabled(rule.first);
        // The menu is the context object, so the connection ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, &menu, rule.second);
    }
}
