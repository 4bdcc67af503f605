#include "app/DocumentPrinting.h"

#include "app/CFrameSheets.h"
#include "app/CMainFrame.h"
#include "app/CPrintRouting.h"
#include "app/PrinterSetup.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "output/CPrintEngine.h"
#include "panes/CDocumentPrintRun.h"
#include "panes/CHierarchicalPrintJob.h"
#include "panes/CInspectionView.h"
#include "panes/CLexicographicalView.h"
#include "panes/CPacedRunProgress.h"
#include "settings/CPSOther.h"
#include "settings/CPSSingle.h"
#include "settings/CPSTargetPage.h"
#include "settings/CPSTitle.h"
#include "settings/CPrintedObjectPage.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

constexpr int kAllTargets = 0x3F;

CLexicographicalView *IndexView(const CMainFrame &frame)
{
    return qobject_cast<CLexicographicalView *>(frame.PaneWidget(CMainFrame::LexicographicalPane));
}

// The results pane's lines, the last one dropped when the text ends with a line break.
QStringList ResultsLines(const CMainFrame &frame)
{
    const auto *view = qobject_cast<CInspectionView *>(frame.PaneWidget(CMainFrame::InspectionPane));
    if (!view || view->LineCount() == 0)
        return {};
    QStringList lines = view->LogText().split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// True when a target of the mask has something to print; otherwise the
// warning of the first target of the mask is shown.
bool HasSomethingToPrint(CMainFrame &frame, int targets)
{
    CLexicographicalView *view = IndexView(frame);
    CDocumentData &data = GetDocumentData();
    int first = -1;
    for (int target = 0; target <= CPrintRouting::Notes; ++target) {
        if (!(targets & (1 << target)))
            continue;
        if (first < 0)
            first = target;
        if (target == CPrintRouting::HierarchicalIndex) {
            CHierarchicalPrintJob probe(data, ApplicationPrinter(), QRect(0, 0, 1, 1));
            if (probe.PreparePrint(CCoreServices::ActiveFunction()))
                return true;
        } else if (view && view->PrintEngine().PrepareJob(target + 1, false)) {
            return true;
        }
    }
    const int kind = first < 0 ? FunctionsJob : first + 1;
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(CPrintEngine::EmptyJobMessage(kind), CCoreServices::Icon::Warning,
                             CCoreServices::Buttons::Ok);
    return false;
}

// The step of the run under its progress window, which comes up once the step lasts past a
// moment and whose Cancel stops the run.
template <class Step> auto UnderPrintProgress(CDocumentPrintRun &run, const QString &title, Step step)
{
    CPacedRunProgress progress(title);
    run.SetProgress([&progress](qint64 done, qint64 total) { return progress.Report(done, total); });
    const auto result = step();
    run.SetProgress({});
    return result;
}

void RegisterPrintPages(CFrameSheets &sheets)
{
    sheets.AddPrintItemsPage(0, CFrameSheets::PrintCopyPageFactory([](stPrintSheetCopy &copy) {
                                 return std::make_unique<CPrintedObjectPage>(copy.choice);
                             }));
    const auto target = [](auto make, int block) {
        return CFrameSheets::PrintPageFactory([make, block](stPrintSettings &copy) {
            return std::unique_ptr<CSheetPage>(make(copy.targets[size_t(block)], nullptr));
        });
    };
    sheets.AddPrintItemsPage(1, target(&CPSTargetPage::IDIndex, stPrintSettings::Lexicographical));
    sheets.AddPrintItemsPage(2, target(&CPSTargetPage::HirIndex, stPrintSettings::Hierarchical));
    sheets.AddPrintItemsPage(3, CFrameSheets::PrintPageFactory([](stPrintSettings &copy) {
                                 return std::make_unique<CPSSingle>(copy.targets[stPrintSettings::Single]);
                             }));
    sheets.AddPrintItemsPage(4, CFrameSheets::PrintCopyPageFactory(
                                    [](stPrintSheetCopy &copy) { return std::make_unique<CPSTitle>(copy); }));
    sheets.AddPrintItemsPage(5, target(&CPSTargetPage::Output, stPrintSettings::Output));
    sheets.AddPrintItemsPage(6, target(&CPSTargetPage::Memo, stPrintSettings::Memo));
    sheets.AddPrintItemsPage(7, CFrameSheets::PrintPageFactory(
                                    [](stPrintSettings &copy) { return std::make_unique<CPSOther>(copy); }));
}

// Counts the pages of the targets under the progress, asks in the print dialog (over parent) for
// the printer and the range, and prints them; false when stopped while counted or when the dialog
// was cancelled.
bool PrintTargets(CMainFrame &frame, int targets, QWidget *parent)
{
    QPrinter &printer = ApplicationPrinter();
    CDocumentPrintRun run(GetDocumentData(), IndexView(frame)->PrintEngine(), printer, targets,
                          CCoreServices::ActiveFunction());
    const int pages = UnderPrintProgress(run, QString(), [&run] { return run.CountPages(); });
    if (run.Stopped())
        return false;
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, std::max(1, pages));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return PrintThroughDialog(dialog, [&] {
        const bool range = printer.printRange() == QPrinter::PageRange;
        return UnderPrintProgress(run, QString(), [&] {
            return run.Print(range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
        });
    });
}

} // namespace

bool RunDocumentPrint(CMainFrame &frame, int targets, bool preview)
{
    if (!IndexView(frame) || !HasSomethingToPrint(frame, targets))
        return false;
    if (!preview)
        return PrintTargets(frame, targets, &frame);
    // The pages are counted once, under the progress; the preview then draws each page it shows
    // from that count, and a preview stopped while counting shows nothing.
    CDocumentPrintRun run(GetDocumentData(), IndexView(frame)->PrintEngine(), ApplicationPrinter(), targets,
                          CCoreServices::ActiveFunction());
    const int pages =
        UnderPrintProgress(run, GetMessageCatalog().PrintPreview(), [&run] { return run.Paginate(); });
    if (pages <= 0)
        return false;
    RunPrintPreview(
        &frame, pages, [&run](QPainter &painter, int page) { run.DrawPage(painter, page); },
        [&frame, targets](QWidget *parent) { return PrintTargets(frame, targets, parent); });
    return true;
}

bool RepeatLastPrintJob(CMainFrame &frame)
{
    const int kind = GetDocumentData().printSettings.PrintType;
    if (kind < IndentIndexJob || kind > NotesJob)
        return false;
    return frame.PrintRouting().Run(kind - IndentIndexJob + CPrintRouting::IndentIndex, false);
}

void InstallDocumentPrinting(CMainFrame &frame)
{
    if (CLexicographicalView *view = IndexView(frame))
        view->PrintEngine().SetResultsSource([&frame] { return ResultsLines(frame); });
    CPrintRouting::stHooks hooks;
    // The targets of the run are settled by prepare and printed by print or preview.
    auto pending = std::make_shared<int>(0);
    hooks.prepare = [&frame, pending](int target) {
        *pending = target == CPrintRouting::ChosenTargets
                       ? GetPrintTargetChoice().PSPrintedObjects & kAllTargets
                       : 1 << target;
        return HasSomethingToPrint(frame, *pending);
    };
    hooks.print = [&frame, pending] { RunDocumentPrint(frame, *pending, false); };
    hooks.preview = [&frame, pending] { RunDocumentPrint(frame, *pending, true); };
    frame.PrintRouting().SetHooks(std::move(hooks));
    RegisterPrintPages(frame.Sheets());
}
