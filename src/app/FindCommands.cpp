#include "app/FindCommands.h"

#include "app/CMainFrame.h"
#include "app/CToolDialogs.h"
#include "app/CWorkerRuns.h"
#include "app/WindowPlacement.h"
#include "model/CDocumentData.h"
#include "panes/CAdvancedSearchDlg.h"
#include "panes/CTextSearchEngine.h"

namespace {

// Find and word usage are busy runs of the frame: never side by side with
// each other or with another run.
CAdvancedSearchDlg &FindDialog(CMainFrame &frame)
{
    if (auto *dialog = frame.findChild<CAdvancedSearchDlg *>())
        return *dialog;
    auto *dialog = new CAdvancedSearchDlg(&frame);
    frame.AddToolWindow(dialog);
    CWorkerRuns &runs = frame.WorkerRuns();
    QObject::connect(dialog, &CAdvancedSearchDlg::FindRequested, dialog, [dialog, &runs] {
        const stSearchOptions options = dialog->Options();
        const bool started = runs.RunBusyWorker([options](CResultLineSink &sink) {
            CTextSearchEngine(GetDocumentData(), &sink).RunSearch(options);
        });
        if (started)
            dialog->SetSearchRunning(true);
    });
    // Only one busy run goes at a time: the one that ends is the search, when one was started.
    QObject::connect(&runs, &CWorkerRuns::Ready, dialog, [dialog] { dialog->SetSearchRunning(false); });
    return *dialog;
}

} // namespace

void ShowFindDialog(CMainFrame &frame)
{
    CAdvancedSearchDlg &dialog = FindDialog(frame);
    // Without a selection the dialog keeps the text of the last find.
    const QString selected = frame.ToolDialogs().SelectedText();
    if (!selected.isEmpty())
        dialog.SetFindText(selected);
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
    CWorkerRuns &runs = frame.WorkerRuns();
    runs.RunBusyWorker([content, logic, stop = &runs.BusyStopFlag()](CResultLineSink &sink) {
        CTextSearchEngine(GetDocumentData(), &sink, stop).ReportWordUsage(content, logic);
    });
}
