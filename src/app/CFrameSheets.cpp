/*
 * Runs the two settings sheets of the frame from page factories that other features register. Each
 * command builds a fresh sheet, opens it on the remembered page, runs it modally and stores the
 * last page. The environment sheet then combines the change masks of its pages and passes them to
 * the refresh routine, which calls back into this object through its target methods. The print
 * sheet works on a copy that reaches the document only after OK and only if something differs.
 */
#include "app/CFrameSheets.h"

#include "app/CMainFrame.h"
#include "app/CMyMFCPropertySheet.h"
#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "panes/CHierarchicalView.h"
#include "panes/CLexicographicalView.h"
#include "ui/CSheetPage.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <vector>

CFrameSheets::CFrameSheets(CMainFrame &frame) : m_frame(frame) {}

// Pages appear by ascending order value; pages with the same value keep the order in which they
// registered.
void CFrameSheets::AddEnvironmentPage(int order, EnvironmentPageFactory factory)
{
    m_environmentPages.emplace(order, std::move(factory));
    m_frame.UpdateCommandUI();
}

void CFrameSheets::AddPrintItemsPage(int order, PrintPageFactory factory)
{
    // The page sees only the settings part of the copy. Wrapping its factory lets both kinds of
    // print page share one map, and so one order; naming the wrapper's type selects the other
    // overload.
    AddPrintItemsPage(order, PrintCopyPageFactory([factory = std::move(factory)](stPrintSheetCopy &copy) {
                          return factory(copy.settings);
                      }));
}

void CFrameSheets::AddPrintItemsPage(int order, PrintCopyPageFactory factory)
{
    m_printPages.emplace(order, std::move(factory));
    m_frame.UpdateCommandUI();
}

// Returns a reference so that the same call serves for reading the page before the sheet opens and
// for storing it afterwards.
int &CFrameSheets::EnvironmentPageMemory()
{
    return HasApp() ? theApp().m_nEnvironmentSheetPage : m_environmentPage;
}

int &CFrameSheets::PrintPageMemory()
{
    return HasApp() ? theApp().m_nPrintSheetPage : m_printPage;
}

void CFrameSheets::OnEnvironmentSettings()
{
    CMyMFCPropertySheet sheet(GetMessageCatalog().EnvironmentalSettingsPlural(),
                              CMyMFCPropertySheet::Navigation::Tree, kEnvironmentNavigationWidth, &m_frame);
    std::vector<CSheetPage *> pages;
    for (const auto &[order, factory] : m_environmentPages) {
        // The sheet gets the raw pointer, and the list keeps it as well, because the pages are
        // asked for their changes after the sheet has closed.
        CSheetPage *page = factory().release();
        sheet.AddPage(page);
        pages.push_back(page);
    }
    sheet.SetActivePage(EnvironmentPageMemory());
    const bool accepted = sheet.exec() == QDialog::Accepted;
    // Stored before the test for OK, so a cancelled sheet is remembered too.
    EnvironmentPageMemory() = sheet.LastActivatedPage();
    if (!accepted)
        return;
    // The bits of all pages are joined: masks 1 and 4 give 5, and a change reported by two pages
    // counts once.
    int mask = 0;
    for (const CSheetPage *page : pages)
        mask |= page->ChangeMask();
    RefreshAfterEnvironmentChange(mask, *this);
}

void CFrameSheets::OnPrintItems()
{
    CDocumentData &data = GetDocumentData();
    // The untouched original serves only for the comparison after OK. The pages hold references to
    // the other copy, so Cancel needs no undoing.
    const stPrintSheetCopy original{data.printSettings, data.header.Title, GetPrintTargetChoice()};
    stPrintSheetCopy copy = original;
    const bool japanese = GetMessageCatalog().GetLanguage() == kLanguageJapanese;
    CMyMFCPropertySheet sheet(japanese ? QStringLiteral("印刷項目選択")
                                       : QStringLiteral("Select Printing items"),
                              CMyMFCPropertySheet::Navigation::List, kPrintNavigationWidth, &m_frame);
    for (const auto &[order, factory] : m_printPages)
        sheet.AddPage(factory(copy).release());
    sheet.SetActivePage(PrintPageMemory());
    const bool accepted = sheet.exec() == QDialog::Accepted;
    PrintPageMemory() = sheet.LastActivatedPage();
    // OK without a real change stops here, and the document is not marked as modified.
    if (!accepted || copy == original)
        return;
    data.printSettings = copy.settings;
    data.header.Title = copy.title;
    GetPrintTargetChoice() = copy.choice;
    if (HasApp())
        theApp().m_nPrintTarget = copy.choice.PSPrintedObject;
    // Print settings travel with the document: a change must be saved.
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}

// Without a registered hook there is nothing to apply.
void CFrameSheets::ApplyIndexSettings()
{
    if (m_applyIndexSettings)
        m_applyIndexSettings();
}

bool CFrameSheets::HasIndexViews() const
{
    return m_frame.HasPaneView(CMainFrame::HierarchicalPane) &&
           m_frame.HasPaneView(CMainFrame::LexicographicalPane);
}

// Only views that are already built are updated; for a missing widget the cast gives null and the
// pane is passed over.
void CFrameSheets::UpdateIndexViews()
{
    // The entries carry the outline numbers in the form the settings ask for: rebuilt, not repainted.
    if (auto *hierarchy =
            qobject_cast<CHierarchicalView *>(m_frame.BuiltPaneWidget(CMainFrame::HierarchicalPane)))
        hierarchy->OnUpdate();
    if (auto *toc =
            qobject_cast<CLexicographicalView *>(m_frame.BuiltPaneWidget(CMainFrame::LexicographicalPane)))
        toc->OnUpdate();
}

// With an application object the work is left to it; otherwise the frame's own subwindows and
// panes are repainted.
void CFrameSheets::UpdateAllPanes()
{
    if (HasApp()) {
        theApp().UpdateAllPanes();
        return;
    }
    UpdateAllDocuments();
    m_frame.RepaintPanes();
}

void CFrameSheets::UpdateAllDocuments()
{
    if (HasApp()) {
        theApp().UpdateAllDocuments();
        return;
    }
    // update() only schedules the painting, so this returns before the windows are redrawn.
    for (QMdiSubWindow *window : m_frame.MdiArea()->subWindowList())
        window->update();
}

void CFrameSheets::RedrawStateTable()
{
    if (m_redrawStateTable)
        m_redrawStateTable();
}
