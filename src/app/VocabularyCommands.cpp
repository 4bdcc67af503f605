/*
 * Connects the vocabulary, attribute, traceability and process-matrix commands to their windows.
 * Register sets up two tool windows that stay with the frame and a settings page that is made on
 * demand; the other commands each run a dialog or an import on the current document. The two
 * commands of a view need its unit function and do nothing without one.
 */
#include "app/VocabularyCommands.h"

#include "app/CFrameSheets.h"
#include "app/CMainFrame.h"
#include "app/CToolDialogs.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "app/MemberNamePrefix.h"
#include "model/CDocumentData.h"
#include "settings/CAddMemberDlg.h"
#include "settings/CAttributeDlg.h"
#include "settings/CChangeRequirementDialog.h"
#include "settings/CExportMemberNamesAndStateNamesWindow.h"
#include "settings/CFlowchartPage.h"
#include "settings/CFuncAttrPage.h"
#include "settings/CMemberDlg.h"
#include "settings/CTraceabilityPage.h"
#include "settings/CUniqueLabelDialog.h"
#include "ui/CommandIds.h"

namespace VocabularyCommands {
namespace {

// Where the header page stands among the pages of the environment settings.
constexpr int kHeaderPageOrder = 60;

// Does nothing when there is no application object.
void RefreshDocuments()
{
    if (HasApp())
        theApp().UpdateAllDocuments();
}

} // namespace

void Register(CMainFrame &frame)
{
    // The window is created once, kept hidden and handed to the tool dialogs under its command.
    // The callback holds a bare pointer to it, so the window must live as long as its registration
    // can be used; the same goes for the prefix window below.
    auto *member = new CAddMemberDlg(GetDocumentData(), &frame);
    member->hide();
    frame.ToolDialogs().Register(MainCommand::ShowMemberRegistration,
                                 {member, CToolDialogs::TextSource::Selection, 256,
                                  [member](const QString &text) { member->SetName(text); }});
    auto *prefix = new CAddPrefixDlg(&frame);
    prefix->hide();
    frame.ToolDialogs().Register(MainCommand::AppendPrefixToUnregisteredMemberNames,
                                 {prefix, CToolDialogs::TextSource::FunctionName, 256,
                                  [prefix](const QString &text) { prefix->SetPrefix(text); }});
    // The frame is the connection's context object, so the link ends when either the prefix window
    // or the frame is destroyed.
    QObject::connect(prefix, &CAddPrefixDlg::PrefixChosen, &frame, &AppendPrefixToUnregisteredMemberNames);
    // Only a factory is registered: the page is created, and the document data fetched, when the
    // factory is called.
    frame.Sheets().AddEnvironmentPage(kHeaderPageOrder,
                                      [] { return std::make_unique<CFuncAttrPage>(GetDocumentData()); });
}

void OnDescriptionSupportSettings(CMainFrame &frame)
{
    CMemberDlg dialog(GetDocumentData(), &frame);
    // The documents are refreshed only when the dialog is accepted; closing it otherwise leaves
    // the views alone.
    if (dialog.exec() == QDialog::Accepted)
        RefreshDocuments();
}

void OnImportMemberAndStateNames(CMainFrame &frame)
{
    ImportMemberAndStateNames(GetDocumentData(), &frame);
}

void OnExportMemberAndStateNames(CMainFrame &frame)
{
    CExportMemberNamesAndStateNamesWindow dialog(GetDocumentData(), &frame);
    dialog.exec();
}

void OnFunctionAttributes(CMainFrame &frame)
{
    CAttributeDlg dialog(GetDocumentData(), &frame);
    dialog.exec();
}

void OnTraceability(CMainFrame &frame)
{
    // Without an application object the dialog gets an empty backup path.
    const QString backupPath = HasApp() ? theApp().m_strTraceabilityBackup : QString();
    CTraceabilityPage dialog(GetDocumentData(), backupPath, &frame);
    dialog.exec();
}

void OnProcessMatrix(CMainFrame &frame)
{
    CFlowchartPage dialog(GetDocumentData(), &frame);
    dialog.exec();
}

void OnUpdateRequirements(CZUPView &view)
{
    CZupFunction *function = view.GetFunction();
    // The dialog takes the function by reference, so there must be one before it is created.
    if (!function)
        return;
    CChangeRequirementDialog dialog(GetDocumentData(), *function, &view);
    if (dialog.exec() == QDialog::Accepted)
        view.OnUpdate();
}

void OnAssignUniqueLabel(CZUPView &view)
{
    CZupFunction *function = view.GetFunction();
    if (!function)
        return;
    // This dialog updates the view through the callback and its result is not looked at. The
    // captured reference holds because the dialog is local and ends before this function returns.
    CUniqueLabelDialog dialog(
        GetDocumentData(), *function, [&view] { view.OnUpdate(); }, &view);
    dialog.exec();
}

} // namespace VocabularyCommands
