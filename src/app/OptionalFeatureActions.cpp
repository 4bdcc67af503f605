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

namespace Ids = OptionalFeaturesIds;

namespace {

// Each dialog lives for one run only; its result is not used.
template <class Dialog> void RunModal(QWidget *parent)
{
    Dialog dialog(GetDocumentData(), parent);
    dialog.exec();
}

// Runs the signal selection over the open document, with the main frame's
// table of contents when there is one.
void RunSignalSelection(QWidget *parent)
{
    const CMainFrame *frame = HasApp() ? theApp().MainFrame() : nullptr;
    const auto *view =
        frame ? qobject_cast<CLexicographicalView *>(frame->PaneWidget(CMainFrame::LexicographicalPane))
              : nullptr;
    CSmdlVerificationDlg dialog(GetDocumentData(), parent, view);
    dialog.exec();
}

} // namespace

void RegisterOptionalFeatures(COptionalFeaturesDlg &launcher)
{
    launcher.SetAction(Ids::CSourceImport, [&launcher] { RunModal<CC2zupMainDlg>(&launcher); });
    launcher.SetAction(Ids::JamaLink, [&launcher] { RunModal<CJamaDlg>(&launcher); });
    launcher.SetAction(Ids::UpdateStateTable, [] { UpdateActiveStateTable(false); });
    launcher.SetAction(Ids::UpdateStateTableWithChildren, [] { UpdateActiveStateTable(true); });
    launcher.SetAction(Ids::ImportZipcText, [&launcher] { ImportActiveZipcText(&launcher); });
    launcher.SetAction(Ids::ExportZipcText, [&launcher] { ExportActiveZipcText(&launcher); });
    launcher.SetAction(Ids::SpecConversion, [&launcher] { RunModal<CSpecMainDlg>(&launcher); });
    launcher.SetAction(Ids::SimulinkImport, [&launcher] { RunModal<CSmdlMainDlg>(&launcher); });
    launcher.SetAction(Ids::JapaneseProcessing, [&launcher] { RunModal<CJpnMainDlg>(&launcher); });
    launcher.SetAction(Ids::RunTranslation, [&launcher] { RunModal<CSmdlTransDlg>(&launcher); });
    launcher.SetAction(Ids::TranslationSettings, [&launcher] { RunModal<CSmdlDbsetDlg>(&launcher); });
    launcher.SetAction(Ids::TranslationRegistration, [&launcher] { RunModal<CSmdlDbregDlg>(&launcher); });
    launcher.SetAction(Ids::MeaningSettings, [&launcher] { RunModal<CSmdlDbmeanDlg>(&launcher); });
    launcher.SetAction(Ids::SignalSelection, [&launcher] { RunSignalSelection(&launcher); });
}

void RunOptionalFeatures(QWidget *parent)
{
    COptionalFeaturesDlg launcher(parent);
    RegisterOptionalFeatures(launcher);
    launcher.exec();
}
