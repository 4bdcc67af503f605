#include "app/FindCommands.h"

#include "app/CMainFrame.h"
#include "app/WindowPlacement.h"
#include "model/CDocumentData.h"
#include "panes/CAdvancedSearchDlg.h"
#include "panes/CSearchRun.h"

namespace {

// The frame's one search run: find and word usage never run side by side.
CSearchRun &SearchRun(CMainFrame &frame)
{
    if (auto *run = frame.findChild<CSearchRun *>())
        return *run;
    return *new CSearchRun(GetDocumentData(), &frame, &frame);
}

CAdvancedSearchDlg &FindDialog(CMainFrame &frame)
{
    if (auto *dialog = frame.findChild<CAdvancedSearchDlg *>())
        return *dialog;
    auto *dialog = new CAdvancedSearchDlg(&frame);
    frame.AddToolWindow(dialog);
    CSearchRun &run = SearchRun(frame);
    QObject::connect(dialog, &CAdvancedSearchDlg::FindRequested, dialog, [dialog, &run] {
        const stSearchOptions options = dialog->Options();
        run.Start([options](CTextSearchEngine &engine) { engine.RunSearch(options); });
    });
    QObject::connect(&run, &CSearchRun::Started, dialog, [dialog] { dialog->SetSearchRunning(true); });
    QObject::connect(&run, &CSearchRun::Finished, dialog, [dialog] { dialog->SetSearchRunning(false); });
    return *dialog;
}

} // namespace

void ShowFindDialog(CMainFrame &frame)
{
    CAdvancedSearchDlg &dialog = FindDialog(frame);
    dialog.show();
    CenterWindowOnMainFrame(&dialog);
    frame.ShowOnlyToolWindow(&dialog);
    dialog.raise();
    dialog.activateWindow();
    dialog.FocusFindText();
}

void RunWordUsageReport(CMainFrame &frame)
{
    const stFuzzwordSettings &words = GetDocumentData().fuzzwords;
    const bool content = words.CKFunction != 0;
    const bool logic = words.CKLogic != 0;
    SearchRun(frame).Start(
        [content, logic](CTextSearchEngine &engine) { engine.ReportWordUsage(content, logic); });
}
