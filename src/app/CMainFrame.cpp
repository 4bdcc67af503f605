/*
 * Builds the main window, connects its parts and passes calls from the rest of the program on to
 * them. The constructor creates the parts in dependency order, and from then on most methods are a
 * single call to the part in charge. The frame itself keeps the results hooks, the list of tool
 * windows and the pointer behind Instance. Result lines may come from worker threads and are moved
 * to the interface thread first. Closing goes through closeEvent, which waits for document runs,
 * asks about saving and stores the layout, in that order.
 */
#include "app/CMainFrame.h"

#include "app/CChildFrame.h"
#include "app/CDocumentTimers.h"
#include "app/CEditFocus.h"
#include "app/CFrameAreaKeys.h"
#include "app/CFrameCommandBindings.h"
#include "app/CFrameCommands.h"
#include "app/CFrameKeyFilter.h"
#include "app/CFrameLayout.h"
#include "app/CFrameLook.h"
#include "app/CFrameMenus.h"
#include "app/CFramePanes.h"
#include "app/CFrameSheets.h"
#include "app/CFrameToolBars.h"
#include "app/CFunctionWindowTabs.h"
#include "app/CPrintRouting.h"
#include "app/CToolDialogs.h"
#include "app/CWorkerRuns.h"
#include "app/CZUPApp.h"
#include "app/PaneTabBars.h"
#include "catalogue/widgets/CMFCMenuBarEx.h"
#include "model/CDocumentData.h"
#include "model/CDocumentRun.h"
#include "panes/CIndexCommandDialogs.h"
#include "ui/CZoomWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPointer>
#include <QThread>

namespace {

// Does not own the frame: the constructor sets it and the destructor clears it.
CMainFrame *g_frame = nullptr;

constexpr int kMinimumFrameSize = 300;

} // namespace

CMainFrame::CMainFrame(QWidget *parent) : QMainWindow(parent)
{
    // Set before the parts are built, so code they run during construction already gets this frame
    // from Instance, though not yet a finished one.
    g_frame = this;
    setObjectName(QStringLiteral("CMainFrame"));
    m_look = std::make_unique<CFrameLook>(*this);
    m_panes = std::make_unique<CFramePanes>(*this);
    m_toolBars = std::make_unique<CFrameToolBars>(*this);
    // The menus keep to the panes and toolbars they are given here, so those two have to exist
    // first. They are also declared earlier in the class, which means they are destroyed later.
    m_menus = std::make_unique<CFrameMenus>(*this, *m_panes, *m_toolBars);
    m_commands = std::make_unique<CFrameCommands>(*this);
    new CFrameKeyFilter(*this);
    m_layout = std::make_unique<CFrameLayout>(*this);
    m_tabs = std::make_unique<CFunctionWindowTabs>(*this);
    setMinimumSize(kMinimumFrameSize, kMinimumFrameSize);
    setDockOptions(AnimatedDocks | AllowTabbedDocks | AllowNestedDocks);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabsMovable(true);
    m_mdiArea->setDocumentMode(true);
    setCentralWidget(m_mdiArea);

    m_look->Apply(m_look->Current());

    new PaneTabBars(*this);
    m_wndMenuBar = new CMFCMenuBarEx(this);
    setMenuBar(m_wndMenuBar);
    // The call alone matters: QMainWindow creates its status bar the first time it is asked for
    // it.
    statusBar();
    m_panes->Create();
    m_workerRuns = new CWorkerRuns(*this);
    m_toolDialogs = std::make_unique<CToolDialogs>(*this);
    m_sheets = std::make_unique<CFrameSheets>(*this);
    m_printRouting = std::make_unique<CPrintRouting>();
    // The menus are built after the panes are created and before the toolbars, which are made from
    // them further down.
    m_menus->Build();
    m_bindings = std::make_unique<CFrameCommandBindings>(*this, *m_commands, *m_panes);
    m_bindings->BindAll();
    m_commands->AddShortcutActions(*m_menus);
    m_toolBars->Create(*m_menus);
    // The commands follow the keyboard focus, the edit commands also the selection.
    m_editFocus = std::make_unique<CEditFocus>(*this);
    // F6 between the areas, F10 to the menus, Shift+F10 to a context menu.
    m_areaKeys = std::make_unique<CFrameAreaKeys>(*this);

    m_timers = std::make_unique<CDocumentTimers>(*this);

    m_indexDialogs = std::make_unique<CIndexCommandDialogs>(GetDocumentData(), this);
    if (HasApp()) {
        m_wndZoom = new CZoomWindow(theApp().m_dZoomFactor, this);
        m_wndZoom->hide();
    }

    // Connected only now because the handler uses the menus and the tabs. Activation also changes
    // when a window closes, so it can run during the destructor's delete of the area, while those
    // parts are still alive.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        UpdateMenuBar();
        OnActiveTabChanged();
    });
    // The first update is made by hand, since it cannot wait for a function window to be
    // activated.
    UpdateMenuBar();
    UpdateFrameTitle(HasApp() ? theApp().m_strTitle : QString());
    // Comes last, when the panes and bars that a stored layout arranges have been created.
    RestoreLayout();
}

// The body runs while the parts held by unique_ptr still exist. Left to Qt's own deletion of
// children, the MDI area would go after them, and closing windows would reach parts already
// destroyed.
CMainFrame::~CMainFrame()
{
    // The command table goes before the widgets whose focus changes would consult it.
    m_editFocus.reset();
    m_areaKeys.reset();
    // Cuts the signals of the application object to the frame, so that those raised while the
    // windows are torn down no longer arrive here.
    disconnect(qApp, nullptr, this, nullptr);
    // The function windows go first: their closing reaches back into the frame.
    delete m_mdiArea;
    // ActiveChildFrame tests this pointer and answers null from here on.
    m_mdiArea = nullptr;
    // Another frame that has registered itself in the meantime stays registered.
    if (g_frame == this)
        g_frame = nullptr;
}

CMainFrame *CMainFrame::Instance()
{
    return g_frame;
}

// ---- Panes -----------------------------------------------------------------

QDockWidget *CMainFrame::DockPane(int paneId) const
{
    return m_panes->Dock(paneId);
}

void CMainFrame::SetPaneWidget(int paneId, QWidget *widget)
{
    m_panes->SetWidget(paneId, widget);
}

void CMainFrame::SetPaneBuilder(int paneId, std::function<void()> build)
{
    m_panes->SetBuilder(paneId, std::move(build));
}

QWidget *CMainFrame::PaneWidget(int paneId) const
{
    return m_panes->Widget(paneId);
}

QWidget *CMainFrame::BuiltPaneWidget(int paneId) const
{
    return m_panes->BuiltWidget(paneId);
}

bool CMainFrame::HasPaneView(int paneId) const
{
    return m_panes->HasView(paneId);
}

void CMainFrame::SetResultsPaneHooks(ResultsPaneHooks hooks)
{
    m_resultsHooks = std::move(hooks);
}

// Asking for the pane's widget is done for its side effect: building the view fills
// m_resultsHooks, and the returned reference shows the new hooks. Only addLine decides whether
// this happens. Any hook may still be empty afterwards, so callers test the one they need.
const CMainFrame::ResultsPaneHooks &CMainFrame::ResultsHooks() const
{
    // The results pane registers its hooks when built; hooks set by someone else stay.
    if (!m_resultsHooks.addLine)
        PaneWidget(InspectionPane);
    return m_resultsHooks;
}

void CMainFrame::AddResultLine(const QString &text, uint64_t functionId, int64_t value)
{
    // A worker writes through the interface thread.
    if (QThread::currentThread() != thread()) {
        // The worker does not wait for the line to be written. The text is captured by value
        // because the caller's string may be gone by then, and Qt drops the call if the frame is
        // destroyed first.
        QMetaObject::invokeMethod(
            this, [this, text, functionId, value] { AddResultLine(text, functionId, value); },
            Qt::QueuedConnection);
        return;
    }
    if (const ResultsPaneHooks &hooks = ResultsHooks(); hooks.addLine)
        hooks.addLine(text, functionId, value);
}

void CMainFrame::AddHeaderJumpLine(const QString &text, uint64_t functionId)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, text, functionId] { AddHeaderJumpLine(text, functionId); }, Qt::QueuedConnection);
        return;
    }
    if (const ResultsPaneHooks &hooks = ResultsHooks(); hooks.addHeaderJumpLine)
        hooks.addHeaderJumpLine(text, functionId);
}

void CMainFrame::ClearResults()
{
    // Queued like the lines, so a clear from a worker keeps its place among the lines that worker
    // sends. A clear from the interface thread runs at once and does not wait for lines already
    // queued.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { ClearResults(); }, Qt::QueuedConnection);
        return;
    }
    if (const ResultsPaneHooks &hooks = ResultsHooks(); hooks.clear)
        hooks.clear();
}

void CMainFrame::ShowResults()
{
    m_panes->ShowResults();
}

void CMainFrame::SetBatchDeletionHandlers(std::function<void()> deleteChecked,
                                          std::function<void()> toggleMode)
{
    m_panes->SetBatchDeletionHandlers(std::move(deleteChecked), std::move(toggleMode));
}

// Null and repeated windows are ignored. The frame does not own the windows and has no way to take
// one out again, so each must live as long as ShowOnlyToolWindow can be called.
void CMainFrame::AddToolWindow(QWidget *window)
{
    if (window && !m_toolWindows.contains(window))
        m_toolWindows.append(window);
}

// Only hides the others; showing the given window is left to the caller.
void CMainFrame::ShowOnlyToolWindow(QWidget *window)
{
    for (QWidget *toolWindow : std::as_const(m_toolWindows)) {
        if (toolWindow != window)
            toolWindow->hide();
    }
}

void CMainFrame::RepaintPanes()
{
    m_panes->Repaint();
}

// ---- Look, menus and commands ----------------------------------------------

void CMainFrame::OnApplicationLook(int lookId)
{
    m_look->Apply(lookId);
}

int CMainFrame::ApplicationLook() const
{
    return m_look->Current();
}

QAction *CMainFrame::FindCommandAction(int commandId) const
{
    return m_menus->FindCommandAction(commandId);
}

void CMainFrame::UpdateMenuBar()
{
    m_menus->UpdateMenuBar();
}

void CMainFrame::ExpectDocument(bool expected)
{
    m_menus->ExpectDocument(expected);
}

void CMainFrame::RetranslateMenus()
{
    m_menus->Retranslate();
}

void CMainFrame::UpdateCommandUI()
{
    m_menus->UpdateCommandUI();
}

bool CMainFrame::RunInspectionThread(int commandId, int scope)
{
    return m_workerRuns->RunInspectionThread(commandId, scope);
}

bool CMainFrame::IsCommandEnabled(int commandId) const
{
    return m_commands->IsEnabled(commandId);
}

void CMainFrame::OnCommand(int commandId)
{
    m_commands->Run(commandId);
}

std::vector<int> CMainFrame::CommandIds() const
{
    return m_commands->Ids();
}

// ---- Timers ----------------------------------------------------------------

void CMainFrame::StartNotifyTimer()
{
    m_timers->StartNotify();
}

void CMainFrame::StopNotifyTimer()
{
    m_timers->StopNotify();
}

void CMainFrame::StartAutoSaveTimer(int minutes)
{
    m_timers->StartAutoSave(minutes);
}

void CMainFrame::StopAutoSaveTimer()
{
    m_timers->StopAutoSave();
}

void CMainFrame::PauseDocumentTimers()
{
    m_timers->Pause();
}

void CMainFrame::ResumeDocumentTimers()
{
    m_timers->Resume();
}

bool CMainFrame::IsTimerActive(int timerId) const
{
    // The timers are created late in the constructor, and a question asked before that answers
    // false. The calls that start, stop, pause or resume have no such test and need m_timers to
    // exist.
    return m_timers && m_timers->IsActive(timerId);
}

bool CMainFrame::IsTimerStarted(int timerId) const
{
    return m_timers && m_timers->IsStarted(timerId);
}

// ---- Caption, closing and layout ---------------------------------------------

void CMainFrame::UpdateFrameTitle(const QString &documentTitle)
{
    const QString program = QGuiApplication::applicationDisplayName();
    setWindowTitle(documentTitle.isEmpty() ? program : program + QStringLiteral(" - ") + documentTitle);
}

// close() runs closeEvent and returns false when the event was ignored. That includes a close put
// off by a running document run, where no question has been asked yet.
bool CMainFrame::CloseWithSavePrompt()
{
    return close();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // A run still uses the document's data: the close follows once it has ended.
    if (CDocumentRun::IsAnyRunning()) {
        event->ignore();
        // The frame may be gone when the runs end, hence the QPointer. The later close() passes
        // through this handler again, so the save question comes then, on the data the run left
        // behind.
        CDocumentRun::AfterRuns([frame = QPointer<CMainFrame>(this)] {
            if (frame)
                frame->close();
        });
        return;
    }
    if (HasApp() && !theApp().ConfirmSaveModified()) {
        event->ignore();
        return;
    }
    // Saved only once nothing can stop the close any more, and while the panes and bars still
    // stand as the user left them.
    SaveLayout();
    event->accept();
}

void CMainFrame::SaveLayout() const
{
    m_layout->Save();
}

bool CMainFrame::RestoreLayout()
{
    return m_layout->Restore();
}

void CMainFrame::ClearStoredState()
{
    CFrameLayout::ClearStored();
}

// ---- Function windows --------------------------------------------------------

CChildFrame *CMainFrame::ActiveChildFrame() const
{
    // currentSubWindow keeps its answer while the program is in the background, where
    // activeSubWindow would give null. The cast gives null for no window or one of another type.
    return m_mdiArea ? qobject_cast<CChildFrame *>(m_mdiArea->currentSubWindow()) : nullptr;
}

CChildFrame *CMainFrame::FindFunctionWindow(const CZupFunction *function) const
{
    return CFunctionWindowTabs::Find(function);
}

void CMainFrame::ApplyColumnLayoutToViews(bool oldInputShown, bool oldOutputShown)
{
    m_tabs->ApplyColumnLayout(oldInputShown, oldOutputShown);
}

void CMainFrame::OnJumpToLine(int line, int fieldCode)
{
    m_tabs->JumpToLine(line, fieldCode);
}

void CMainFrame::OnActiveTabChanged()
{
    m_tabs->OnActiveTabChanged();
}

// ---- Index commands ------------------------------------------------------------

std::optional<QString> CMainFrame::AskNewFunctionName()
{
    return m_indexDialogs->AskNewFunctionName();
}

std::optional<IsolationScope> CMainFrame::AskIsolationScope()
{
    return m_indexDialogs->AskIsolationScope();
}

std::optional<QString> CMainFrame::AskIsolationName(const QString &proposal)
{
    return m_indexDialogs->AskIsolationName(proposal);
}

void CMainFrame::RunMoveWindow(CAbstractIndexItem &node)
{
    m_indexDialogs->RunMoveWindow(node);
}

void CMainFrame::RunRenameDialog(CZupFunction &function)
{
    m_indexDialogs->RunRenameDialog(function);
}

void CMainFrame::DeleteCheckedIndexItems()
{
    // Goes to the same part that SetBatchDeletionHandlers gives its operations to.
    m_panes->DeleteCheckedIndexItems();
}

void CMainFrame::ToggleBatchDeletionMode()
{
    m_panes->ToggleBatchDeletionMode();
}
