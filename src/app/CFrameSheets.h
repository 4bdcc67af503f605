#pragma once

#include "settings/CEnvironmentSheet.h"
#include "settings/stPrintSheetCopy.h"
#include "ui/EnvironmentRefresh.h"

#include <functional>
#include <map>
#include <memory>

class CMainFrame;
class CSheetPage;

// The environment-settings sheet and the print-items sheet of the main frame.
// The pages come with their own features and register here in their sheet
// order; a sheet without pages is not offered. Both sheets reopen on the page
// used last, also after Cancel.
class CFrameSheets : public CEnvironmentSheet, private CEnvironmentRefreshTargets
{
  public:
    // A print page edits its section of the copy of the document's print settings.
    using PrintPageFactory = std::function<std::unique_ptr<CSheetPage>(stPrintSettings &copy)>;
    // A print page that also edits the title or the print-target choice.
    using PrintCopyPageFactory = std::function<std::unique_ptr<CSheetPage>(stPrintSheetCopy &copy)>;

    static constexpr int kEnvironmentNavigationWidth = 200;
    static constexpr int kPrintNavigationWidth = 180;

    explicit CFrameSheets(CMainFrame &frame);

    void AddEnvironmentPage(int order, EnvironmentPageFactory factory) override;
    void AddPrintItemsPage(int order, PrintPageFactory factory);
    void AddPrintItemsPage(int order, PrintCopyPageFactory factory);
    bool HasEnvironmentPages() const { return !m_environmentPages.empty(); }
    bool HasPrintItemsPages() const { return !m_printPages.empty(); }
    // What the index views and the state-transition view do when their settings changed.
    void SetIndexSettingsHook(std::function<void()> hook) { m_applyIndexSettings = std::move(hook); }
    void SetStateTableHook(std::function<void()> hook) { m_redrawStateTable = std::move(hook); }

    void OnEnvironmentSettings();
    void OnPrintItems();

  private:
    int &EnvironmentPageMemory();
    int &PrintPageMemory();

    // CEnvironmentRefreshTargets
    void ApplyIndexSettings() override;
    bool HasIndexViews() const override;
    void UpdateIndexViews() override;
    void UpdateAllPanes() override;
    void UpdateAllDocuments() override;
    void RedrawStateTable() override;

    CMainFrame &m_frame;
    std::multimap<int, EnvironmentPageFactory> m_environmentPages;
    std::multimap<int, PrintCopyPageFactory> m_printPages;
    std::function<void()> m_applyIndexSettings;
    std::function<void()> m_redrawStateTable;
    // The page memory of a process without an application object.
    int m_environmentPage = 0;
    int m_printPage = 0;
};
