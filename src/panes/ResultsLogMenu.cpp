/*
 * Fills a popup menu from command entries that pair an enabled state with an action, and runs it
 * at the given point.
 */
#include "panes/ResultsLogMenu.h"

#include "ui/CommandIds.h"
#include "editor/CRichEditCtrlEx.h"
#include "editor/EditMenu.h"

#include <QMenu>
#include <QPlainTextEdit>

void ShowLogMenu(QPlainTextEdit &log, const QPoint &globalPoint)
{
    namespace Cmd = MainCommand;
    QPlainTextEdit *edit = &log;
    QMenu menu(&log);
    AddEditMenuItems(menu,
                     {
                         {Cmd::EditCopy, {log.textCursor().hasSelection(), [edit] { edit->copy(); }}},
                         {Cmd::EditSelectAll, {!log.document()->isEmpty(), [edit] { edit->selectAll(); }}},
                         {Cmd::SavePlainText, {true, [edit] { SaveLogAsText(edit, edit->toPlainText()); }}},
                     });
    // exec returns only when the menu has closed, so the local menu lives while the user chooses.
    menu.exec(globalPoint);
}
