#pragma once

#include "model/CAbstractIndexItem.h"
#include "model/CIndexCommandHost.h"

#include <QList>
#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CChildFrame;
class CDocumentTimers;
class CEditFocus;
class CFrameAreaKeys;
class CFrameCommandBindings;
class CFrameCommands;
class CFrameLayout;
class CFrameLook;
class CFrameMenus;
class CFramePanes;
class CFrameSheets;
class CFrameToolBars;
class CFunctionWindowTabs;
class CIndexCommandDialogs;
class CMFCMenuBarEx;
class CPrintRouting;
class CToolDialogs;
class CWorkerRuns;
class CZoomWindow;
class CZupFunction;
class QAction;
class QDockWidget;
class QMdiArea;
struct stSearchHit;

// The one top-level window of the process: the function windows as tabs of an
// MDI area, the menu bar, the seven docking panes and the document timers.
// Panes and their views come with their own features and register here; until
// one registers, its dock stays empty and its show command disabled. The
// panes, menus, toolbars, command table, look, timers, stored layout and
// function-window tabs are each kept by a part of their own; the frame hands
// the calls on to them.
class CMainFrame : public QMainWindow, public CIndexCommandHost
{
    Q_OBJECT

  public:
    // Docking panes by their designed ids.
    enum PaneId {
        HierarchicalPane = 108,
        LexicographicalPane = 110,
        InspectionPane = 112,
        MemoPane = 113,
        SttPane = 118,
        FunctionListPane = 819,
        StructureDiagramPane = 822,
    };
    static constexpr int kNotifyTimerId = 100;
    static constexpr int kAutoSaveTimerId = 101;
    static constexpr int kNotifyInterval = 1000;
    static constexpr int kFirstLook = 210;
    static constexpr int kLastLook = 218;
    static constexpr int kDefaultLook = 214;

    explicit CMainFrame(QWidget *parent = nullptr);
    ~CMainFrame() override;

    // The frame of the process, or null before it is built and after it is gone.
    static CMainFrame *Instance();

    QMdiArea *MdiArea() const { return m_mdiArea; }
    CMFCMenuBarEx *MenuBarEx() const { return m_wndMenuBar; }
    // The zoom window, or null without the application.
    CZoomWindow *ZoomWindow() const { return m_wndZoom; }
    // The command with that id on the menu bar shown now, or among the frame's shortcuts.
    QAction *FindCommandAction(int commandId) const;
    QDockWidget *DockPane(int paneId) const;

    // A pane's view registers with its pane id; the frame takes it over.
    void SetPaneWidget(int paneId, QWidget *widget);
    // A pane behind another's tab gets its view when first shown or asked for (CFramePanes).
    void SetPaneBuilder(int paneId, std::function<void()> build);
    QWidget *PaneWidget(int paneId) const;
    // The pane's view if built, without building it (CFramePanes::BuiltWidget).
    QWidget *BuiltPaneWidget(int paneId) const;
    bool HasPaneView(int paneId) const;

    // The results pane's line operations; lines are dropped until it registers.
    struct ResultsPaneHooks
    {
        std::function<void(const QString &, uint64_t, int64_t)> addLine;
        std::function<void(const QString &, uint64_t)> addHeaderJumpLine;
        std::function<void()> clear;
        std::function<void(const QString &, const stSearchHit &)> addSearchHitLine;
        std::function<void(int64_t, const QString &)> insertLineAt;
        std::function<void(bool wordUsage)> markResults;
    };
    void SetResultsPaneHooks(ResultsPaneHooks hooks);
    void AddResultLine(const QString &text, uint64_t functionId, int64_t value);
    void AddHeaderJumpLine(const QString &text, uint64_t functionId);
    void ClearResults();
    // The hooks of the results pane, built first when it waits for its first showing.
    const ResultsPaneHooks &ResultsHooks() const;
    // Shows the results pane and makes it the active pane.
    void ShowResults();

    // The table of contents hands in its batch-deletion operations when it registers.
    void SetBatchDeletionHandlers(std::function<void()> deleteChecked, std::function<void()> toggleMode);

    // The visual look: command ids 210 to 218; any other id is kept and shown as the default style.
    void OnApplicationLook(int lookId);
    int ApplicationLook() const;

    // Timer 100 polls a document opened to be notified; timer 101 auto-saves.
    // While paused, started timers wait for the last resume.
    void StartNotifyTimer();
    void StopNotifyTimer();
    void StartAutoSaveTimer(int minutes);
    void StopAutoSaveTimer();
    void PauseDocumentTimers();
    void ResumeDocumentTimers();
    bool IsTimerActive(int timerId) const;
    // True when the timer is started, whether or not it is held back by a pause.
    bool IsTimerStarted(int timerId) const;

    // The caption: the program's title, and " - " and the document title when there is one.
    void UpdateFrameTitle(const QString &documentTitle);
    // The close with the save question; false when the user cancelled and the frame stays.
    bool CloseWithSavePrompt();
    // The modeless tool windows (search, replace, prefix, registration) register here.
    void AddToolWindow(QWidget *window);
    // Hides every modeless tool window but the given one (null: all of them).
    void ShowOnlyToolWindow(QWidget *window);
    void RepaintPanes();
    // Chooses the bar with or without the document menus, re-texts it and updates the enabling.
    void UpdateMenuBar();
    // The start opens or creates a document after the first paint: its menus are there before.
    void ExpectDocument(bool expected);
    // Re-texts the menus through the catalogue and applies the commands' enabling rules.
    void RetranslateMenus();
    void UpdateCommandUI();
    // Routing: the active function window's header form first, then the frame's table.
    bool IsCommandEnabled(int commandId) const;
    void OnCommand(int commandId);
    // Every command the frame's table holds a row for.
    std::vector<int> CommandIds() const;

    // Worker runs, tool dialogs, the two sheets and the print routing; what
    // they need of later features registers through them.
    CWorkerRuns &WorkerRuns() const { return *m_workerRuns; }
    CToolDialogs &ToolDialogs() const { return *m_toolDialogs; }
    CFrameSheets &Sheets() const { return *m_sheets; }
    CPrintRouting &PrintRouting() const { return *m_printRouting; }
    // Inspection on a worker thread under the modal progress dialog; a request while one runs is ignored.
    bool RunInspectionThread(int commandId, int scope);

    // The stored layout of panes and bars.
    void SaveLayout() const;
    bool RestoreLayout();
    // Drops the stored layout and the request to drop it at the next start.
    static void ClearStoredState();

    // Function windows.
    CChildFrame *ActiveChildFrame() const;
    CChildFrame *FindFunctionWindow(const CZupFunction *function) const;
    // Lays out the logic row of every function window again after Input or Output changed.
    void ApplyColumnLayoutToViews(bool oldInputShown, bool oldOutputShown);
    // After the results pane activated a unit function's window: puts the caret on the
    // 1-based logic line, or, for line 0, the focus on the header field of the code.
    void OnJumpToLine(int line, int fieldCode);
    // Another function window became active: the index selection follows it.
    void OnActiveTabChanged();

    // CIndexCommandHost
    std::optional<QString> AskNewFunctionName() override;
    std::optional<IsolationScope> AskIsolationScope() override;
    std::optional<QString> AskIsolationName(const QString &proposal) override;
    void RunMoveWindow(CAbstractIndexItem &node) override;
    void RunRenameDialog(CZupFunction &function) override;
    void DeleteCheckedIndexItems() override;
    void ToggleBatchDeletionMode() override;

  Q_SIGNALS:
    // Timer 100 ticked: the application tries to take the document for editing.
    void NotifyPollTick();
    // The application updates every view and pane; the index panes refill.
    void PanesUpdateRequested();
    // The index selection moved, or an index item is to be scrolled into view.
    void IndexItemSelected(const CAbstractIndexItem &item);
    void IndexItemVisibilityRequested(const CAbstractIndexItem &item);
    // The document changed: panes that list its unit functions fill themselves again.
    void PanesUpdated();
    // Only the unit function's name changed: the panes show it where they show the unit function.
    void FunctionRenamed(const CZupFunction &function);
    // The placement at the path left the index tree, just before the panes update: the table of
    // contents takes out its entries alone.
    void PlacementRemoved(const std::vector<uint32_t> &path);

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    QMdiArea *m_mdiArea = nullptr;
    CMFCMenuBarEx *m_wndMenuBar = nullptr;
    std::unique_ptr<CFrameLook> m_look;
    std::unique_ptr<CFramePanes> m_panes;
    std::unique_ptr<CFrameToolBars> m_toolBars;
    std::unique_ptr<CFrameMenus> m_menus;
    std::unique_ptr<CFrameCommands> m_commands;
    std::unique_ptr<CFrameCommandBindings> m_bindings;
    std::unique_ptr<CFrameLayout> m_layout;
    std::unique_ptr<CFunctionWindowTabs> m_tabs;
    std::unique_ptr<CDocumentTimers> m_timers;
    ResultsPaneHooks m_resultsHooks;
    std::unique_ptr<CIndexCommandDialogs> m_indexDialogs;
    QList<QWidget *> m_toolWindows;
    CZoomWindow *m_wndZoom = nullptr;
    CWorkerRuns *m_workerRuns = nullptr;
    std::unique_ptr<CToolDialogs> m_toolDialogs;
    std::unique_ptr<CFrameSheets> m_sheets;
    std::unique_ptr<CPrintRouting> m_printRouting;
    std::unique_ptr<CEditFocus> m_editFocus;
    std::unique_ptr<CFrameAreaKeys> m_areaKeys;
};
