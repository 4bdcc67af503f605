#include "panes/ResultsLogMenu.h"

#include "app/CommandIds.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CRichEditCtrlEx.h"
#include "platform/ui/WidgetIds.h"

#include <QMenu>
#include <QPlainTextEdit>

#include <functional>

void ShowLogMenu(QPlainTextEdit &log, const QPoint &globalPoint)
{
    QMenu menu(&log);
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
        if (id == 0)
            menu.addSeparator();
        else
            AddCommand(&menu, id, QString::fromUtf16(text))->setEnabled(false);
    }
    GetMessageCatalog().TranslateMainMenu(&menu);
    QPlainTextEdit *edit = &log;
    const std::pair<int, std::pair<bool, std::function<void()>>> actions[] = {
        {Cmd::EditCopy, {log.textCursor().hasSelection(), [edit] { edit->copy(); }}},
        {Cmd::EditSelectAll, {!log.document()->isEmpty(), [edit] { edit->selectAll(); }}},
        {Cmd::SavePlainText, {true, [edit] { SaveLogAsText(edit, edit->toPlainText()); }}},
    };
    for (const auto &[id, rule] : actions) {
        QAction *action = FindCommand(&menu, id);
        action->setEnabled(rule.first);
        QObject::connect(action, &QAction::triggered, &log, rule.second);
    }
    menu.exec(globalPoint);
}
