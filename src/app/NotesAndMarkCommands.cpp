/*
 * Hands the frame's notes commands to the notes pane and runs the line-mark dialogs over the open
 * document; the enabled check merely looks the notes pane up, while running a command asks the
 * frame for it.
 */
#include "app/NotesAndMarkCommands.h"

#include "app/CMainFrame.h"
#include "model/CDocumentData.h"
#include "panes/CMemoView.h"
#include "panes/CResultsServiceSink.h"
#include "panes/CTivraMarkSearch.h"
#include "panes/dialogs/CTivraSearchDlg.h"
#include "panes/dialogs/CTivraSettingDlg.h"
#include "panes/dialogs/MarkDialogIds.h"

namespace NotesAndMarkCommands {
namespace {

CMemoView *Notes(const CMainFrame &frame)
{
    return qobject_cast<CMemoView *>(frame.PaneWidget(CMainFrame::MemoPane));
}

} // namespace

bool IsNotesCommandEnabled(const CMainFrame &frame, int commandId)
{
    // Looking builds nothing: a notes pane not built yet offers no command.
    const auto *notes = qobject_cast<const CMemoView *>(frame.BuiltPaneWidget(CMainFrame::MemoPane));
    return notes && notes->IsCommandEnabled(commandId);
}

void RunNotesCommand(const CMainFrame &frame, int commandId)
{
    if (CMemoView *notes = Notes(frame))
        notes->RunCommand(commandId);
}

void OnTivraSettings(CMainFrame &frame)
{
    CTivraSettingDlg dialog(GetDocumentData(), &frame);
    // The flags are a bit mask and count only after an accepted dialog, so cancelling never
    // re-texts the menus.
    if (dialog.exec() == QDialog::Accepted && dialog.ChangeFlags() & TivraSettingDlg::TablesChanged)
        frame.RetranslateMenus();
}

void OnTivraSearch(CMainFrame &frame)
{
    CTivraSearchDlg dialog(GetDocumentData(), &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only after acceptance, so a cancelled search leaves the results pane as it was.
    frame.ShowResults();
    CResultsServiceSink pane;
    CTivraMarkSearch(&GetDocumentData(), &pane).Run(dialog.Mode(), dialog.Index());
}

} // namespace NotesAndMarkCommands
