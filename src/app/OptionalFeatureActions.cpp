#include "app/OptionalFeatureActions.h"

#include "app/COptionalFeaturesDlg.h"
#include "app/SttPane.h"
#include "importers/widgets/CC2zupMainDlg.h"
#include "importers/widgets/CSmdlMainDlg.h"
#include "model/CDocumentData.h"
#include "nlp/widgets/CJpnMainDlg.h"
#include "nlp/widgets/CSpecMainDlg.h"
#include "reqlink/widgets/CJamaDlg.h"

namespace Ids = OptionalFeaturesIds;

namespace {

// Each dialog lives for one run only; its result is not used.
template <class Dialog> void RunModal(QWidget *parent)
{
    Dialog dialog(GetDocumentData(), parent);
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
}

void RunOptionalFeatures(QWidget *parent)
{
    COptionalFeaturesDlg launcher(parent);
    RegisterOptionalFeatures(launcher);
    launcher.exec();
}
