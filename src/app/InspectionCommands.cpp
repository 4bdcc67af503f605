/*
 * Supplies the frame's worker runs with their inspection engine and opens the dialogs for
 * correspondences, same-member rules and semantic relations. The engine is a set of callbacks: one
 * makes the progress dialog, one runs the requested inspection into a line sink, and one inspects
 * reasons straight into the results view. The two commands that add an entry share one path: check
 * the limit, edit a copy of the document's list, and store it and mark the document modified only
 * after OK.
 */
#include "app/InspectionCommands.h"

#include "analysis/CInspectionProgress.h"
#include "analysis/InspectionDriver.h"
#include "analysis/SemanticRelationRules.h"
#include "analysis/SyntaxInspection.h"
#include "app/CCheckThreadDialog.h"
#include "app/CMainFrame.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "panes/CInspectionView.h"
#include "panes/CInspectionViewOutput.h"
#include "panes/CResultSinkInspectionOutput.h"
#include "panes/dialogs/CCheckDlg.h"
#include "panes/dialogs/CInconsistencyDialog.h"
#include "panes/dialogs/CInconsistencyPage.h"
#include "panes/dialogs/CIntelligenceDialog.h"
#include "panes/dialogs/CIntelligencePage.h"
#include "panes/dialogs/InspectionDialogHelpers.h"

namespace {

// Null when the pane's widget is absent or of another type; the callers then do nothing.
CInspectionView *ResultsView(const CMainFrame &frame)
{
    return qobject_cast<CInspectionView *>(frame.PaneWidget(CMainFrame::InspectionPane));
}

void MarkModified()
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}

// Worker thread: the document stays as it is while the modal progress dialog runs.
void RunInspection(const stInspectionRequest &request, CWorkerProgressDialog &dialog, CResultLineSink &sink)
{
    // Only this dialog type offers the wait; with another progress dialog the run goes on at once.
    if (auto *checkDialog = dynamic_cast<CCheckThreadDialog *>(&dialog))
        checkDialog->WaitUntilShown();
    CInspectionProgress &progress = GetInspectionProgress();
    progress.Arm();
    // A Cancel pressed before the state was armed still stops the run at its first poll.
    if (dialog.StopRequested())
        progress.RequestCancel();
    // The request names the unit function by id, so it is looked up anew; an id that is not found
    // falls back to the root. Without a root nothing is inspected, but the progress state is still
    // reset below.
    const CZupFunction *current = GetDocumentData().functionHolder.FindById(request.currentFunctionId);
    if (!current)
        current = GetDocumentData().functionHolder.GetRoot();
    CResultSinkInspectionOutput output(sink);
    // A nonzero mode inspects the current unit function alone; with mode 0 the command id and the
    // scope decide.
    if (current && request.currentMode != 0)
        RunCurrentFunctionInspection(request.currentMode, *current, output);
    else if (current)
        RunWholeInspection(request.commandId, request.scope, *current, output);
    progress.Reset();
}

void RefuseMore()
{
    // The same text in both languages.
    InspectionDialogs::Ask(QStringLiteral("これ以上追加できません。"), CCoreServices::Icon::Warning);
}

} // namespace

CWorkerRuns::stInspectionEngine MakeInspectionEngine(CMainFrame &frame)
{
    CWorkerRuns::stInspectionEngine engine;
    engine.makeProgressDialog = [&frame] { return std::make_unique<CCheckThreadDialog>(&frame); };
    engine.run = RunInspection;
    engine.inspectReasons = [&frame] {
        // Looked up at each call, not when the engine is made, so the pane need not exist by then.
        CInspectionView *view = ResultsView(frame);
        if (!view)
            return;
        CInspectionViewOutput output(*view);
        InspectReasons(0, nullptr, output);
    };
    return engine;
}

void RunCorrespondenceListDialog(CMainFrame &frame)
{
    CInspectionView *view = ResultsView(frame);
    if (!view)
        return;
    CCheckDlg dialog(*view);
    dialog.exec();
}

void RunIntraMemberRules(CMainFrame &frame)
{
    CIntelligencePage page(GetDocumentData(), &frame);
    page.exec();
}

void AddSameMemberRule(CMainFrame &frame)
{
    CDocumentData &data = GetDocumentData();
    // With kMaxRules - 1 rules one more can be added; at kMaxRules the editor does not open.
    if (int(data.nonInconsistencies.size()) >= CIntelligencePage::kMaxRules) {
        RefuseMore();
        return;
    }
    // The dialog edits this list, and a Cancel returns before it is stored, leaving the document's
    // rules and its modified mark alone.
    IntraMemberRules rules = CopyRules(data.nonInconsistencies);
    CIntelligenceDialog dialog(rules, -1, &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    StoreRules(data.nonInconsistencies, rules);
    MarkModified();
}

void RunSemanticRelations(CMainFrame &frame)
{
    CInconsistencyPage page(GetDocumentData(), &frame);
    page.exec();
}

void AddSemanticRelation(CMainFrame &frame)
{
    CDocumentData &data = GetDocumentData();
    if (int(data.inconsistencies.size()) >= SemanticRelationLimits::kRelations) {
        RefuseMore();
        return;
    }
    // As with the rules, the relations reach the document only after OK.
    SemanticRelations relations = CopyRelations(data.inconsistencies);
    CInconsistencyDialog dialog(relations, -1, &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    StoreRelations(data.inconsistencies, relations);
    MarkModified();
}
