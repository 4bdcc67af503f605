/*
 * Fills the command table with closures, pairing each command number with a rule, a handler and,
 * where the rule is not enough, a test of whether the command can run now. Handlers run long after
 * binding and reach the frame, the panes and the application by reference, so those objects, and
 * this one, must outlive the table. Commands that call straight into the application are bound
 * only if it exists at that moment. Families of similar commands are bound in loops, and each
 * closure copies its own number or mode out of the loop.
 */
#include "app/CFrameCommandBindings.h"

#include "app/ActiveLogicEdit.h"
#include "app/CAboutDialog.h"
#include "app/CChildFrame.h"
#include "app/CDecisionTblMakeDlg.h"
#include "app/CDlgFileAdd.h"
#include "app/CFileControl.h"
#include "app/CFrameCommands.h"
#include "app/CFramePanes.h"
#include "app/CFrameSheets.h"
#include "app/CMainFrame.h"
#include "app/CMenuLists.h"
#include "app/CPrintRouting.h"
#include "app/CShowDifferenceDialog.h"
#include "app/CStartUpDialog.h"
#include "app/CTestSpecificationsDlg.h"
#include "app/CToolDialogs.h"
#include "app/CWorkerRuns.h"
#include "app/CZUPApp.h"
#include "app/DocumentCommands.h"
#include "app/DocumentPrinting.h"
#include "app/FileTreeImport.h"
#include "app/FindCommands.h"
#include "app/InspectionCommands.h"
#include "app/NaturalSentenceCommand.h"
#include "app/NotesAndMarkCommands.h"
#include "app/OnlineManual.h"
#include "app/OptionalFeatureActions.h"
#include "app/PrinterSetup.h"
#include "app/TableDataTransfer.h"
#include "app/VocabularyCommands.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CFunctionContentView.h"
#include "model/CDocumentData.h"
#include "nlp/widgets/CNaturalLanguageAnalysisStartDialog.h"
#include "panes/CSimilarDlg.h"
#include "panes/dialogs/CFuzzwordPage.h"
#include "settings/CExportContentDialog.h"
#include "settings/CExportIndentDlg.h"
#include "settings/COutputSourceCodeWindow.h"
#include "settings/CQuantifierDialog.h"
#include "settings/CVersionControlDlg.h"
#include "settings/CZup2RtfDlg.h"
#include "ui/CZoomWindow.h"
#include "ui/CommandIds.h"

#include <QApplication>
#include <QWhatsThis>

#include <array>

namespace {

namespace Cmd = MainCommand;
using Rule = CCommandTable::Rule;

// Builds a new dialog for each run, so no state stays in it between two openings, and blocks until
// it closes. The result of exec() is dropped: whatever the user's choice should change, the dialog
// has to do itself. It fits only dialogs whose constructor takes the document data and a parent.
template <class Dialog> void RunDialog(QWidget *parent)
{
    Dialog dialog(GetDocumentData(), parent);
    dialog.exec();
}

} // namespace

CFrameCommandBindings::CFrameCommandBindings(CMainFrame &frame, CFrameCommands &commands, CFramePanes &panes)
    : m_frame(frame), m_commands(commands), m_panes(panes)
{
}

// Both functions are moved on into the table, which keeps them. An empty enabled is passed on as
// it is, for commands that have no test of their own.
void CFrameCommandBindings::Bind(int commandId, Rule rule, std::function<void()> handler,
                                 std::function<bool()> enabled)
{
    m_commands.Bind(commandId, rule, std::move(handler), std::move(enabled));
}

// The application object has to exist before this call. The file, print, move and languages groups
// ask HasApp() while binding and leave commands out if it is missing; nothing here binds them
// later.
void CFrameCommandBindings::BindAll()
{
    BindFileMenu();
    BindPrintCommands();
    BindEditMenu();
    BindLanguageProcessingMenu();
    BindSemanticsMenu();
    BindInspectionMenu();
    BindInspectionRuns();
    BindPlotMenu();
    BindCollaborationMenu();
    BindViewMenu();
    BindMoveMenu();
    BindSettingsMenu();
    BindLanguagesMenu();
    BindHelpMenu();
}

void CFrameCommandBindings::BindFileMenu()
{
    // GetDocumentData() is called inside RunDialog, when the command runs, so the dialog gets the
    // data of that moment and not of the time of binding.
    Bind(Cmd::FileVersionUpdate, Rule::Document, [this] { RunDialog<CFileControl>(&m_frame); });
    Bind(Cmd::FileVersionSettings, Rule::Document, [this] { RunDialog<CVersionControlDlg>(&m_frame); });
    Bind(Cmd::Differences, Rule::Always, [this] { RunDialog<CShowDifferenceDialog>(&m_frame); });
    Bind(Cmd::CombineFunctions, Rule::Document, [this] { RunDialog<CDlgFileAdd>(&m_frame); });
    Bind(Cmd::OptionalFeatures, Rule::Document, [this] { RunOptionalFeatures(&m_frame); });
    Bind(Cmd::ImportMemberAndStateNames, Rule::Document,
         [this] { VocabularyCommands::OnImportMemberAndStateNames(m_frame); });
    Bind(Cmd::ExportMemberAndStateNames, Rule::Document,
         [this] { VocabularyCommands::OnExportMemberAndStateNames(m_frame); });
    Bind(Cmd::ExportIndentToc, Rule::Document, [this] { RunDialog<CExportIndentDlg>(&m_frame); });
    Bind(Cmd::ExportDocumentAsRtf, Rule::Always, [this] { RunDialog<CZup2RtfDlg>(&m_frame); });
    Bind(Cmd::ExportOlderFormat, Rule::Document, [this] { DocumentCommands::OnExportOlderFormat(&m_frame); });
    Bind(Cmd::ExportExplanations, Rule::Document, [this] { RunContentExport(&m_frame); });
    Bind(Cmd::ImportTableData, Rule::Document, [this] { TableDataTransfer::OnImportTableData(&m_frame); });
    Bind(Cmd::ExportTableData, Rule::Document, [this] { TableDataTransfer::OnExportTableData(&m_frame); });
    Bind(Cmd::ImportFileTree, Rule::Document, [this] { FileTreeImport::OnReadFileTree(&m_frame); });
    // The commands above need only the frame. Those below call the application, so without one
    // they stay unbound.
    if (!HasApp())
        return;
    // The closures capture app by reference, which refers to the application object itself and not
    // to this local name, so they stay valid after the method returns.
    CZUPApp &app = theApp();
    Bind(Cmd::FileNew, Rule::Always, [&app] { app.OnFileNew(); });
    Bind(Cmd::FileOpen, Rule::Always, [&app] { app.OnFileOpen(); });
    Bind(Cmd::FileClose, Rule::Document, [&app] { app.OnFileClose(); });
    Bind(Cmd::FileSave, Rule::Document, [&app] { app.OnFileSave(); });
    Bind(Cmd::FileSaveAs, Rule::Document, [&app] { app.OnFileSaveAs(); });
    Bind(Cmd::ImportEnvironmentalSettings, Rule::Document, [&app] { app.OnImportEnvironmentSettings(); });
    Bind(Cmd::ExitApplication, Rule::Always, [&app] { app.OnAppExit(); });
    // The whole command number is handed over, not a position in the list, unlike the history and
    // instance commands, which subtract the first number of their range.
    for (int id = Cmd::RecentFileFirst; id <= Cmd::RecentFileLast; ++id)
        Bind(id, Rule::Always, [&app, id] { app.OnOpenRecentFile(id); });
}

void CFrameCommandBindings::BindPrintCommands()
{
    Bind(
        Cmd::SelectPrintingItems, Rule::Document, [this] { m_frame.Sheets().OnPrintItems(); },
        [this] { return m_frame.Sheets().HasPrintItemsPages(); });
    // One test shared by the print commands below. It is captured by copy wherever it is used,
    // since this local variable is gone by the time a command is tested, and it asks the routing
    // anew each time.
    const auto printReady = [this] { return m_frame.PrintRouting().IsReady(); };
    // The two passes bind Print with preview false and PrintPreview with preview true; both print
    // the chosen targets.
    for (const bool preview : {false, true}) {
        Bind(
            preview ? Cmd::PrintPreview : Cmd::Print, Rule::Document,
            [this, preview] { m_frame.PrintRouting().Run(CPrintRouting::ChosenTargets, preview); },
            printReady);
    }
    // Repeating the last job also needs an active view. HasApp() stands before theApp() in the
    // condition, so the application is not reached for when there is none.
    Bind(
        Cmd::FilePrint, Rule::Document, [this] { RepeatLastPrintJob(m_frame); },
        [printReady] { return printReady() && HasApp() && theApp().GetActiveZupView(); });
    for (int id : CPrintRouting::FixedTargetCommands()) {
        // FixedTarget answers twice: the target as its return value and the preview flag through
        // its second argument. It must therefore run before the handler copies both, and the flag
        // starts at false for each command.
        bool preview = false;
        const int target = CPrintRouting::FixedTarget(id, preview);
        Bind(
            id, Rule::Document, [this, target, preview] { m_frame.PrintRouting().Run(target, preview); },
            printReady);
    }
    if (!HasApp())
        return;
    Bind(Cmd::PrinterSettings, Rule::Document, [this] { RunPrinterSetup(&m_frame); });
}

void CFrameCommandBindings::BindEditMenu()
{
    // The same number goes to the test and to the handler, so one pair of functions serves all
    // five commands. A new edit command of the notes pane can join the list if both functions know
    // it.
    for (int id : {Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste, Cmd::EditClear, Cmd::EditSelectAll})
        Bind(
            id, Rule::Registered, [this, id] { NotesAndMarkCommands::RunNotesCommand(m_frame, id); },
            [this, id] { return NotesAndMarkCommands::IsNotesCommandEnabled(m_frame, id); });
    // Undo outside a function window: the notes pane's own, else the last import.
    Bind(
        Cmd::EditUndo, Rule::Registered,
        [this] {
            // The handler asks the same question in the same order as the test below, so the two
            // agree on who undoes. If both the notes pane and an import can be undone, the notes
            // pane goes first; the import is reached once the notes pane reports nothing to undo.
            // Changing the order in one place only would not change what is offered, but would
            // change what is undone.
            if (NotesAndMarkCommands::IsNotesCommandEnabled(m_frame, Cmd::EditUndo))
                NotesAndMarkCommands::RunNotesCommand(m_frame, Cmd::EditUndo);
            else if (HasApp())
                theApp().UndoImport();
        },
        [this] {
            return NotesAndMarkCommands::IsNotesCommandEnabled(m_frame, Cmd::EditUndo) ||
                   (HasApp() && theApp().CanUndoImport());
        });
    Bind(Cmd::Find, Rule::Document, [this] { ShowFindDialog(m_frame); });
    // Find has its own dialog and worker run, bound with the results pane.
    for (int id : {Cmd::Replace, Cmd::AppendPrefixToUnregisteredMemberNames, Cmd::ShowMemberRegistration})
        Bind(
            id, Rule::Document, [this, id] { m_frame.ToolDialogs().Show(id); },
            [this, id] { return m_frame.ToolDialogs().IsRegistered(id); });
    // The two deletion commands run through the frame, but whether they are offered is asked of
    // the panes.
    Bind(
        Cmd::DeleteAllSelectedItems, Rule::Registered, [this] { m_frame.DeleteCheckedIndexItems(); },
        [this] { return m_panes.CanDeleteCheckedIndexItems(); });
    Bind(
        Cmd::SelectBatchDeletionTarget, Rule::Registered, [this] { m_frame.ToggleBatchDeletionMode(); },
        [this] { return m_panes.CanToggleBatchDeletionMode(); });
}

void CFrameCommandBindings::BindLanguageProcessingMenu()
{
    Bind(Cmd::GenerateNaturalLanguage, Rule::Document, [this] { RunNaturalSentenceCommand(&m_frame); });
    Bind(Cmd::Formalize, Rule::Document,
         [this] { RunDialog<CNaturalLanguageAnalysisStartDialog>(&m_frame); });
}

void CFrameCommandBindings::BindSemanticsMenu()
{
    Bind(Cmd::DescriptionSupportSettings, Rule::Document,
         [this] { VocabularyCommands::OnDescriptionSupportSettings(m_frame); });
    Bind(Cmd::IntraMemberConsistencySettings, Rule::Document, [this] { RunIntraMemberRules(m_frame); });
    Bind(Cmd::SameMemberRules, Rule::Document, [this] { AddSameMemberRule(m_frame); });
    Bind(Cmd::SemanticRelations, Rule::Document, [this] { RunSemanticRelations(m_frame); });
    Bind(Cmd::SemanticRelationRules, Rule::Document, [this] { AddSemanticRelation(m_frame); });
    Bind(Cmd::QuantifierSettings, Rule::Document, [this] { EditQuantifiers(GetDocumentData(), &m_frame); });
}

void CFrameCommandBindings::BindInspectionMenu()
{
    Bind(Cmd::DetectSimilarWords, Rule::Document, [this] { RunDialog<CSimilarDlg>(&m_frame); });
    Bind(Cmd::DecisionTable, Rule::Document, [this] { RunDialog<CDecisionTblMakeDlg>(&m_frame); });
    Bind(Cmd::DetectObscureWords, Rule::Document, [this] { RunDialog<CFuzzwordPage>(&m_frame); });
    Bind(Cmd::ListOfAssumptionsAndConclusions, Rule::Document,
         [this] { RunCorrespondenceListDialog(m_frame); });
    Bind(
        Cmd::ReasonInspection, Rule::Document,
        [this] {
            // The results are shown and emptied before the inspection starts. Clearing them
            // afterwards would wipe out what it has just found.
            m_frame.ShowResults();
            m_frame.ClearResults();
            // Called without a check here, so it relies on the test below, which offers the
            // command only while the engine has this function set.
            m_frame.WorkerRuns().InspectionEngine().inspectReasons();
        },
        [this] { return bool(m_frame.WorkerRuns().InspectionEngine().inspectReasons); });
}

// In the first table a row reads: command, request, scope. InspectDescendantsSyntax, for example,
// sends the request InspectAllSyntax with scope 1, while InspectAllSyntax sends the same request
// with scope 0. The WithoutMenu commands are requests of their own. The array's size is written
// out, so a new row needs a larger number there.
void CFrameCommandBindings::BindInspectionRuns()
{
    // Inspections on a worker thread: the command that chooses what is inspected, and the scope.
    const std::array<std::array<int, 3>, 12> inspections = {{
        {Cmd::InspectAllSyntax, Cmd::InspectAllSyntax, 0},
        {Cmd::InspectAllRedundancy, Cmd::InspectAllRedundancy, 0},
        {Cmd::InspectAllInconsistency, Cmd::InspectAllInconsistency, 0},
        {Cmd::InspectAllTotal, Cmd::InspectAllTotal, 0},
        {Cmd::InspectDescendantsSyntax, Cmd::InspectAllSyntax, 1},
        {Cmd::InspectDescendantsRedundancy, Cmd::InspectAllRedundancy, 1},
        {Cmd::InspectDescendantsInconsistency, Cmd::InspectAllInconsistency, 1},
        {Cmd::InspectDescendantsTotal, Cmd::InspectAllTotal, 1},
        {Cmd::InspectAllSyntaxWithoutMenu, Cmd::InspectAllSyntaxWithoutMenu, 0},
        {Cmd::InspectAllRedundancyWithoutMenu, Cmd::InspectAllRedundancyWithoutMenu, 0},
        {Cmd::InspectAllInconsistencyWithoutMenu, Cmd::InspectAllInconsistencyWithoutMenu, 0},
        {Cmd::InspectAllTotalWithoutMenu, Cmd::InspectAllTotalWithoutMenu, 0},
    }};
    // The table is local to this method, so request and scope are copied into the closure; a
    // reference to the row would dangle once the method returns.
    for (const auto &[id, request, scope] : inspections)
        Bind(
            id, Rule::Document, [this, request, scope] { m_frame.RunInspectionThread(request, scope); },
            [this] { return m_frame.WorkerRuns().HasInspectionEngine(); });
    // Inspections of the active unit function in a mode, on the worker as well: a long
    // unit function shows its progress and can be stopped.
    const std::pair<int, int> currentInspections[] = {{Cmd::InspectCurrentTotal, 1},
                                                      {Cmd::InspectCurrentSyntax, 2},
                                                      {Cmd::InspectCurrentRedundancy, 3},
                                                      {Cmd::InspectCurrentInconsistency, 4},
                                                      {Cmd::InspectCurrentTotalWithoutMenu, 1}};
    // Five commands share four modes: InspectCurrentTotal and InspectCurrentTotalWithoutMenu both
    // run mode 1, so the worker cannot tell them apart by the mode.
    for (const auto &[id, mode] : currentInspections)
        Bind(
            id, Rule::Document, [this, mode] { m_frame.WorkerRuns().RunCurrentFunctionInspection(mode); },
            [this] { return m_frame.WorkerRuns().HasInspectionEngine(); });
}

void CFrameCommandBindings::BindPlotMenu()
{
    Bind(Cmd::ExaminationProcessSettings, Rule::Document,
         [this] { NotesAndMarkCommands::OnTivraSettings(m_frame); });
    Bind(Cmd::ExaminationProcessSearch, Rule::Document,
         [this] { NotesAndMarkCommands::OnTivraSearch(m_frame); });
}

void CFrameCommandBindings::BindCollaborationMenu()
{
    Bind(Cmd::TestSpecification, Rule::Document,
         [this] { RunTestSpecificationCommand(GetDocumentData(), &m_frame); });
    Bind(Cmd::Traceability, Rule::Document, [this] { VocabularyCommands::OnTraceability(m_frame); });
    Bind(Cmd::ProcessMatrix, Rule::Document, [this] { VocabularyCommands::OnProcessMatrix(m_frame); });
    Bind(Cmd::FunctionAttributes, Rule::Document,
         [this] { VocabularyCommands::OnFunctionAttributes(m_frame); });
    Bind(Cmd::CommentSource, Rule::Document, [this] { RunDialog<COutputSourceCodeWindow>(&m_frame); });
}

void CFrameCommandBindings::BindViewMenu()
{
    // The range includes both ends, and the looks must have consecutive numbers. The number itself
    // is passed on, so the frame works out which look is meant.
    for (int id = CMainFrame::kFirstLook; id <= CMainFrame::kLastLook; ++id)
        Bind(id, Rule::Always, [this, id] { m_frame.OnApplicationLook(id); });
    Bind(
        Cmd::Zoom, Rule::Registered,
        [this] {
            // The pointer is used without a check because the test below offers the command only
            // while there is a zoom window. raise() matters when the window is already shown but
            // lies behind another one, where show() alone changes nothing.
            m_frame.ZoomWindow()->show();
            m_frame.ZoomWindow()->raise();
        },
        [this] { return m_frame.ZoomWindow() != nullptr; });
    // Translates command numbers into pane numbers. Both the handler and the test get the pane
    // number, so a pane is offered only while it has a view to show.
    const std::pair<int, int> paneCommands[] = {
        {Cmd::ShowLexicographicalPane, CMainFrame::LexicographicalPane},
        {Cmd::ShowHierarchicalPane, CMainFrame::HierarchicalPane},
        {Cmd::ShowFunctionList, CMainFrame::FunctionListPane}};
    for (const auto &[command, pane] : paneCommands)
        Bind(
            command, Rule::Registered, [this, pane] { m_panes.Show(pane); },
            [this, pane] { return m_panes.HasView(pane); });
}

void CFrameCommandBindings::BindMoveMenu()
{
    // The position counts from 0: InstanceFirst gives 0 and InstanceFirst + 2 gives 2. These
    // commands are bound before the application is asked for, as they need only the frame.
    for (int id = Cmd::InstanceFirst; id <= Cmd::InstanceLast; ++id)
        Bind(id, Rule::Always,
             [this, id] { CMenuLists::ActivateInstance(m_frame, id - Cmd::InstanceFirst); });
    if (!HasApp())
        return;
    CZUPApp &app = theApp();
    Bind(
        Cmd::NavigateBack, Rule::Registered, [&app] { app.OnHistoryBack(); },
        [&app] { return app.CanGoBack(); });
    Bind(
        Cmd::NavigateNext, Rule::Registered, [&app] { app.OnHistoryForward(); },
        [&app] { return app.CanGoForward(); });
    // The whole range is bound once, however long the history is now. The test compares with the
    // current length each time: with three entries, positions 0 to 2 are offered and the rest are
    // not, so the handler is not given a position past the end.
    for (int id = Cmd::HistoryFirst; id <= Cmd::HistoryLast; ++id) {
        const int position = id - Cmd::HistoryFirst;
        Bind(
            id, Rule::Registered, [&app, position] { app.OnHistoryEntry(position); },
            [&app, position] { return position < app.m_History.size(); });
    }
}

void CFrameCommandBindings::BindSettingsMenu()
{
    Bind(
        Cmd::EnvironmentalSettings, Rule::Document, [this] { m_frame.Sheets().OnEnvironmentSettings(); },
        [this] { return m_frame.Sheets().HasEnvironmentPages(); });
    // Nothing is captured here: both functions find the active logic edit themselves, each time
    // they are called.
    Bind(
        Cmd::LogicFont, Rule::Document, [] { EditActiveLogicFont(); },
        [] { return CanEditActiveLogicFont(); });
    Bind(Cmd::ExplanationFont, Rule::Document, [this] {
        // This command has no test of its own, so the handler checks for itself. Without an active
        // function window, or when its content row holds another kind of view or none, the cast
        // gives null and nothing happens.
        if (const CChildFrame *window = m_frame.ActiveChildFrame()) {
            if (auto *content =
                    qobject_cast<CFunctionContentView *>(window->RowView(CChildFrame::ViewKind::Content)))
                content->EditContentFont();
        }
    });
}

void CFrameCommandBindings::BindLanguagesMenu()
{
    if (!HasApp())
        return;
    CZUPApp &app = theApp();
    Bind(Cmd::LanguageEnglish, Rule::Always, [&app] { app.OnSwitchLanguage(kLanguageEnglish); });
    Bind(Cmd::LanguageJapanese, Rule::Always, [&app] { app.OnSwitchLanguage(kLanguageJapanese); });
}

void CFrameCommandBindings::BindHelpMenu()
{
    Bind(Cmd::ShowSplashScreen, Rule::Always, [] { CStartUpDialog::ShowOnRequest(); });
    // The unnamed dialog lives until the end of the statement, and exec() returns only when it is
    // closed, so it is not destroyed while shown.
    Bind(Cmd::About, Rule::Always, [this] { CAboutDialog(&m_frame).exec(); });
    // Both commands open the manual, and the page is chosen when the command runs, from the window
    // that is active then.
    for (int id : {Cmd::Help, Cmd::HelpKey})
        Bind(id, Rule::Always, [] { OpenManualPage(GetManualPageForWindow(QApplication::activeWindow())); });
    // The help mode shows no help: the program has no help file of that kind.
    Bind(Cmd::ContextHelp, Rule::Always, [] { QWhatsThis::enterWhatsThisMode(); });
}
