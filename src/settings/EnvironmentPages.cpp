#include "settings/EnvironmentPages.h"

#include "app/CFrameSheets.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "model/CDocumentData.h"
#include "panes/CHierarchicalView.h"
#include "panes/CInspectionView.h"
#include "panes/CLexicographicalView.h"
#include "settings/CDisplayPage.h"
#include "settings/CDlgHeader.h"
#include "settings/CDlgIndexView.h"
#include "settings/CEnvironmentalSettingsInputPage.h"
#include "settings/CExplanationSettingsPage.h"
#include "settings/CFAreaDialog.h"
#include "settings/CMessageSettingsPage.h"
#include "settings/COtherPage.h"
#include "settings/COutlineNumberOrderdIndexSettingsPage.h"
#include "settings/CSelectConditionPage.h"
#include "settings/CSyntaxSymbolDialog.h"
#include "settings/CTemplatePage.h"

namespace {

// The sheet's order; the other features' pages sit between these at 30, 40,
// 60 and 130.
enum PageOrder {
    IndexPageOrder = 10,
    OutlineIndexPageOrder = 20,
    DisplayPageOrder = 50,
    ExplanationPageOrder = 70,
    HeaderPageOrder = 80,
    LogicDisplayPageOrder = 90,
    SymbolPageOrder = 100,
    ConditionPageOrder = 110,
    TemplatePageOrder = 120,
    TermsPageOrder = 140,
    SettingsInputPageOrder = 150,
    OtherPageOrder = 160,
};

void CloseSurplusWindows()
{
    if (HasApp())
        theApp().TrimFunctionWindows();
}

void RestartAutoSave(CMainFrame &frame)
{
    const CDocumentData &data = GetDocumentData();
    const bool editable = HasApp() && theApp().m_nOpenMode == CZUPApp::ModeEditable;
    if (data.AutoSaveOnOff && editable)
        frame.StartAutoSaveTimer(data.AutoSaveInterval);
    else
        frame.StopAutoSaveTimer();
}

QString SaveCurrentDocument()
{
    if (!HasApp() || !theApp().SaveDocumentToFile(QString(), true))
        return QString();
    return theApp().m_strPathName;
}

void ApplyViewSettings(CMainFrame &frame)
{
    if (auto *hierarchy = qobject_cast<CHierarchicalView *>(frame.PaneWidget(CMainFrame::HierarchicalPane)))
        hierarchy->ApplySettings(false);
    if (auto *toc = qobject_cast<CLexicographicalView *>(frame.PaneWidget(CMainFrame::LexicographicalPane)))
        toc->UpdateParams();
    if (auto *results = qobject_cast<CInspectionView *>(frame.PaneWidget(CMainFrame::InspectionPane)))
        results->ApplyFont(GetDocumentData().outputFont);
}

} // namespace

void RegisterEnvironmentPages(CMainFrame &frame)
{
    CFrameSheets &sheets = frame.Sheets();
    sheets.AddEnvironmentPage(IndexPageOrder,
                              [] { return std::make_unique<CDlgIndexView>(GetDocumentData()); });
    sheets.AddEnvironmentPage(OutlineIndexPageOrder, [] {
        return std::make_unique<COutlineNumberOrderdIndexSettingsPage>(GetDocumentData());
    });
    sheets.AddEnvironmentPage(DisplayPageOrder, [] {
        return std::make_unique<CDisplayPage>(GetDocumentData(), CloseSurplusWindows);
    });
    sheets.AddEnvironmentPage(ExplanationPageOrder,
                              [] { return std::make_unique<CExplanationSettingsPage>(GetDocumentData()); });
    sheets.AddEnvironmentPage(HeaderPageOrder,
                              [] { return std::make_unique<CDlgHeader>(GetDocumentData()); });
    sheets.AddEnvironmentPage(LogicDisplayPageOrder,
                              [] { return std::make_unique<CFAreaDialog>(GetDocumentData()); });
    sheets.AddEnvironmentPage(SymbolPageOrder,
                              [] { return std::make_unique<CSyntaxSymbolDialog>(GetDocumentData()); });
    sheets.AddEnvironmentPage(ConditionPageOrder,
                              [] { return std::make_unique<CSelectConditionPage>(GetDocumentData()); });
    sheets.AddEnvironmentPage(TemplatePageOrder,
                              [] { return std::make_unique<CTemplatePage>(SaveCurrentDocument); });
    sheets.AddEnvironmentPage(TermsPageOrder, [] { return std::make_unique<CMessageSettingsPage>(); });
    sheets.AddEnvironmentPage(SettingsInputPageOrder, [&frame] {
        return std::make_unique<CEnvironmentalSettingsInputPage>(GetDocumentData(),
                                                                 [&frame] { ApplyViewSettings(frame); });
    });
    sheets.AddEnvironmentPage(OtherPageOrder, [&frame] {
        return std::make_unique<COtherPage>(GetDocumentData(), [&frame] { RestartAutoSave(frame); });
    });
}
