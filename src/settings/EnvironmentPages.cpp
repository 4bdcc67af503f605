/*
 * Registers factories for a set of environment pages, each under a number that fixes its place in
 * the sheet. No page is built here: the sheet gets a lambda, and the page and its call to
 * GetDocumentData() come into being only when that lambda runs. Pages that have to act on the main
 * window receive one of the small functions below as a callback, and these reach the window
 * through CSettingsFrame::Instance().
 */
#include "settings/EnvironmentPages.h"

#include "model/CDocumentData.h"
#include "settings/CDisplayPage.h"
#include "settings/CDlgHeader.h"
#include "settings/CDlgIndexView.h"
#include "settings/CEnvironmentSheet.h"
#include "settings/CEnvironmentalSettingsInputPage.h"
#include "settings/CExplanationSettingsPage.h"
#include "settings/CFAreaDialog.h"
#include "settings/CMessageSettingsPage.h"
#include "settings/COtherPage.h"
#include "settings/COutlineNumberOrderdIndexSettingsPage.h"
#include "settings/CSelectConditionPage.h"
#include "settings/CSettingsFrame.h"
#include "settings/CSyntaxSymbolDialog.h"
#include "settings/CTemplatePage.h"

namespace {

// The sheet's order; the other features' pages sit between these at 30, 40,
// 60 and 130.
enum PageOrder {
    // The steps of ten leave room for a page between two others without renumbering; a new value
    // must also keep clear of the numbers used by the other features.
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
    CSettingsFrame::Instance().TrimFunctionWindows();
}

// Reads the setting and the editable state anew at each call, so it must run after the new values
// are stored. The else branch matters as much as the start: it ends a timer still running from an
// earlier setting.
void RestartAutoSave()
{
    const CDocumentData &data = GetDocumentData();
    CSettingsFrame &frame = CSettingsFrame::Instance();
    if (data.AutoSaveOnOff && frame.IsDocumentEditable())
        frame.StartAutoSaveTimer(data.AutoSaveInterval);
    else
        frame.StopAutoSaveTimer();
}

QString SaveCurrentDocument()
{
    return CSettingsFrame::Instance().SaveDocument();
}

// The font is taken from the document data at the moment of the call, so the page has to store its
// values before it runs this callback.
void ApplyViewSettings()
{
    CSettingsFrame &frame = CSettingsFrame::Instance();
    frame.ApplyIndexViewSettings();
    frame.ApplyResultsFont(GetDocumentData().outputFont);
}

} // namespace

// The lambdas capture nothing, so the sheet may keep them after this function has returned.
void RegisterEnvironmentPages(CEnvironmentSheet &sheets)
{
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
    // This page is handed no document data, only the means to save the document.
    sheets.AddEnvironmentPage(TemplatePageOrder,
                              [] { return std::make_unique<CTemplatePage>(SaveCurrentDocument); });
    sheets.AddEnvironmentPage(TermsPageOrder, [] { return std::make_unique<CMessageSettingsPage>(); });
    sheets.AddEnvironmentPage(SettingsInputPageOrder, [] {
        return std::make_unique<CEnvironmentalSettingsInputPage>(GetDocumentData(), ApplyViewSettings);
    });
    sheets.AddEnvironmentPage(
        OtherPageOrder, [] { return std::make_unique<COtherPage>(GetDocumentData(), RestartAutoSave); });
}
