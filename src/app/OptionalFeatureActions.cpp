/*
 * Ties the launcher's buttons to the features they start. Most buttons run a dialog over the open
 * document through one template; the state table and its text go to the functions of the state
 * table pane, and the signal selection has a function of its own because its dialog takes one more
 * argument. The actions are registered before the launcher is shown and run while it is open.
 */
#include "app/OptionalFeatureActions.h"

#include "app/CMainFrame.h"
#include "app/COptionalFeaturesDlg.h"
#include "app/CZUPApp.h"
#include "app/SttPane.h"
#include "importers/widgets/CC2zupMainDlg.h"
#include "importers/widgets/CSmdlDbmeanDlg.h"
#include "importers/widgets/CSmdlDbregDlg.h"
#include "importers/widgets/CSmdlDbsetDlg.h"
#include "importers/widgets/CSmdlMainDlg.h"
#include "importers/widgets/CSmdlTransDlg.h"
#include "importers/widgets/CSmdlVerificationDlg.h"
#include "model/CDocumentData.h"
#include "nlp/widgets/CJpnMainDlg.h"
#include "nlp/widgets/CSpecMainDlg.h"
#include "panes/CLexicographicalView.h"
#include "reqlink/widgets/CJamaDlg.h"

namespace {

// Each dialog lives for one run only; its result is not used.
template <class Dialog> void RunModal(QWidget *parent)
{
    // The document is fetched when the button is pressed, not when the action is registered. A
    // dialog type fits here only if it can be constructed from the document and a parent.
    Dialog dialog(GetDocumentData(), parent);
    dialog.exec();
}

// Runs the signal selection over the open document, with the main frame's
// table of contents when there is one.
void RunSignalSelection(QWidget *parent)
{
    // HasApp is asked first, so theApp is not called when there is no application object; the view
    // then stays null.
    const CMainFrame *frame = HasApp() ? theApp().MainFrame() : nullptr;
    const auto *view =
        frame ? qobject_cast<CLexicographicalView *>(frame->PaneWidget(CMainFrame::LexicographicalPane))
              : nullptr;
    // The view may be null here: without a frame, or when the pane's widget is of another class.
    CSmdlVerificationDlg dialog(GetDocumentData(), parent, view);
    dialog.exec();
}

} // namespace

// The stored actions keep a reference to the launcher as the parent of their dialogs, so they must
// not run after it is gone.
void RegisterOptionalFeatures(COptionalFeaturesDlg &launcher)
{
    launcher.SetAction(OptionalFeaturesIds::CSourceImport,
                       [&launcher] { RunModal<CC2zupMainDlg>(&launcher); });
    launcher.SetAction(OptionalFeaturesIds::JamaLink, [&launcher] { RunModal<CJamaDlg>(&launcher); });
    // Captures nothing, since the update takes no parent window; the flag alone tells this action
    // from the next, which includes the children.
    launcher.SetAction(OptionalFeaturesIds::UpdateStateTable, [] { UpdateActiveStateTable(false); });
    launcher.SetAction(OptionalFeaturesIds::UpdateStateTableWithChildren,
                       [] { UpdateActiveStateTable(true); });
    launcher.SetAction(OptionalFeaturesIds::ImportZipcText, [&launcher] { ImportActiveZipcText(&launcher); });
    launcher.SetAction(OptionalFeaturesIds::ExportZipcText, [&launcher] { ExportActiveZipcText(&launcher); });
    launcher.SetAction(OptionalFeaturesIds::SpecConversion,
                       [&launcher] { RunModal<CSpecMainDlg>(&launcher); });
    launcher.SetAction(OptionalFeaturesIds::SimulinkImport,
                       [&launcher] { RunModal<CSmdlMainDlg>(&launcher); });
    launcher.SetAction(OptionalFeaturesIds::JapaneseProcessing,
                       [&launcher] { RunModal<CJpnMainDlg>(&launcher); });
    launcher.SetAction(OptionalFeaturesIds::RunTranslation,
                       [&launcher] { RunModal<CSmdlTransDlg>(&launcher); });
    launcher.SetAction(OptionalFeaturesIds::TranslationSettings,
                       [&launcher] { RunModal<CSmdlDbsetDlg>(&launcher); });
    launcher.SetAction(OptionalFeaturesIds::TranslationRegistration,
                       [&launcher] { RunModal<CSmdlDbregDlg>(&launcher); });
    launcher.SetAction(OptionalFeaturesIds::MeaningSettings,
                       [&launcher] { RunModal<CSmdlDbmeanDlg>(&launcher); });
    launcher.SetAction(OptionalFeaturesIds::SignalSelection, [&launcher] { RunSignalSelection(&launcher); });
}

void RunOptionalFeatures(QWidget *parent)
{
    // The launcher lives on the stack and exec blocks until it closes, which keeps the reference
    // held by its actions valid for as long as buttons can be pressed.
    COptionalFeaturesDlg launcher(parent);
    RegisterOptionalFeatures(launcher);
    launcher.exec();
}
