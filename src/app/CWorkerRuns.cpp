/*
 * Runs document work on a worker thread and brings its lines back to the frame's results pane.
 * StartWorker prepares both kinds of run: result batches arrive through a queued signal and are
 * replayed into a CFrameResultSink. An inspection holds its caller in the progress dialog's event
 * loop until the worker has ended, while a busy run returns at once and is completed later by
 * FinishBusyRun. m_inspecting and m_bReady together keep a second run from starting. During a busy
 * run an application-wide event filter also swallows the frame's keyboard input.
 */
#include "app/CWorkerRuns.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CWorkerProgressDialog.h"
#include "model/CDocumentData.h"
#include "model/CDocumentRun.h"
#include "panes/CInspectionView.h"
#include "panes/CWorkerThread.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// Writes a worker's lines into the frame's results pane.
class CFrameResultSink : public CResultLineSink
{
  public:
    explicit CFrameResultSink(CMainFrame &frame) : m_frame(frame) {}

    void Clear() override { m_frame.ClearResults(); }
    void AddLine(const QString &text, uint64_t functionId, int64_t value) override
    {
        m_frame.AddResultLine(text, functionId, value);
    }
    void AddSearchHitLine(const QString &text, const stSearchHit &hit) override
    {
        // The hooks are optional; without one the line is dropped.
        if (Hooks().addSearchHitLine)
            Hooks().addSearchHitLine(text, hit);
    }
    void InsertLineAt(int64_t n, const QString &text) override
    {
        if (Hooks().insertLineAt)
            Hooks().insertLineAt(n, text);
    }
    void MarkSearchResults() override { MarkResults(false); }
    void MarkWordUsageResults() override { MarkResults(true); }
    void AddFunctionLine(const QString &text, uint64_t functionId) override
    {
        if (CInspectionView *view = View())
            view->AddFunctionLine(text, functionId);
    }
    void AddRuleProposalLine(const QString &text, const QString &member, const QString &firstState,
                             const QString &secondState) override
    {
        if (CInspectionView *view = View())
            view->AddRuleProposalLine(text, member, firstState, secondState);
    }

  private:
    CInspectionView *View() const
    {
        // Null when the pane holds another kind of widget; the callers then drop their line.
        return qobject_cast<CInspectionView *>(m_frame.PaneWidget(CMainFrame::InspectionPane));
    }
    const CMainFrame::ResultsPaneHooks &Hooks() const { return m_frame.ResultsHooks(); }
    void MarkResults(bool wordUsage)
    {
        if (Hooks().markResults)
            Hooks().markResults(wordUsage);
    }

    CMainFrame &m_frame;
};

// Falls back from the active window's function to the root, and to 0 when there is no root either.
uint64_t CurrentFunctionId(const CMainFrame &frame)
{
    const CChildFrame *window = frame.ActiveChildFrame();
    const CZupFunction *function = window ? window->GetFunction() : nullptr;
    if (!function)
        function = GetDocumentData().functionHolder.GetRoot();
    return function ? function->InternalID : 0;
}

} // namespace

CWorkerRuns::CWorkerRuns(CMainFrame &frame) : QObject(&frame), m_frame(frame) {}

CWorkerRuns::~CWorkerRuns()
{
    // A busy run still going when the frame goes reads data that is about to go too.
    if (!m_busyWorker)
        return;
    // The flag is set before the wait, so a body that polls it can end early; for one that does
    // not, the wait lasts until it returns.
    m_busyStop.store(CTextSearchEngine::kStop);
    m_busyWorker->wait();
}

void CWorkerRuns::SetInspectionEngine(stInspectionEngine engine)
{
    m_engine = std::move(engine);
    m_frame.UpdateCommandUI();
}

CWorkerThread *CWorkerRuns::StartWorker(std::function<void(CResultLineSink &)> body)
{
    // The worker is returned unstarted, so that the caller can connect to its finished signal
    // first.
    auto *worker = new CWorkerThread(std::move(body), this);
    // With the frame as the receiver, the replay runs in the frame's thread and the pane's widgets
    // are not touched from the worker.
    connect(
        worker, &CWorkerThread::ResultsDelivered, &m_frame,
        [this](const stResultBatch &batch) {
            CFrameResultSink sink(m_frame);
            batch.Replay(sink);
        },
        Qt::QueuedConnection);
    return worker;
}

bool CWorkerRuns::RunInspectionThread(int commandId, int scope)
{
    // The third field, the current function's id, stays 0 here; RunInspection fills it in just
    // before the run.
    return RunInspection({commandId, scope, 0, 0});
}

bool CWorkerRuns::RunCurrentFunctionInspection(int mode)
{
    return RunInspection({0, 0, 0, mode});
}

bool CWorkerRuns::RunInspection(stInspectionRequest request)
{
    if (m_inspecting || !m_bReady || !m_engine.run)
        return false;
    m_inspecting = true;
    m_frame.ShowResults();
    m_frame.ClearResults();
    request.currentFunctionId = CurrentFunctionId(m_frame);
    std::unique_ptr<CWorkerProgressDialog> dialog =
        m_engine.makeProgressDialog ? m_engine.makeProgressDialog() : nullptr;
    if (!dialog)
        dialog = std::make_unique<CWorkerProgressDialog>();
    m_pProgressDialog = dialog.get();
    // The frame's timers wait for its own runs, with or without an application to tell them.
    m_frame.PauseDocumentTimers();
    // The callback refers to the local pointer and tests it, because documentRun lives to the end
    // of this method, past the reset of the dialog.
    const CDocumentRun documentRun([&dialog] {
        if (dialog)
            dialog->RequestStop();
    });
    // The engine's function and the request are copied into the body, so setting another engine
    // during the run does not affect it.
    CWorkerThread *worker = StartWorker([run = m_engine.run, request, progress = dialog.get()](
                                            CResultLineSink &sink) { run(request, *progress, sink); });
    // Queued behind every line the run wrote, so the dialog closes after them.
    connect(worker, &QThread::finished, dialog.get(), &CWorkerProgressDialog::Finish, Qt::QueuedConnection);
    worker->start();
    // The nested event loop also delivers the queued result batches, so lines can appear while the
    // dialog is up.
    dialog->exec();
    // The dialog only ends early when something closed it behind its back: the run must still stop first.
    dialog->RequestStop();
    // The body uses the dialog by pointer, so the worker must have ended before either of them is
    // destroyed.
    worker->wait();
    delete worker;
    m_pProgressDialog = nullptr;
    dialog.reset();
    m_frame.ResumeDocumentTimers();
    m_inspecting = false;
    return true;
}

bool CWorkerRuns::RunBusyWorker(std::function<void(CResultLineSink &)> body)
{
    if (!m_bReady || m_inspecting)
        return false;
    m_frame.ShowResults();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_frame.setEnabled(false);
    m_bReady = false;
    // Installed on the application, the filter sees events before the widgets do; FinishBusyRun
    // takes it off again.
    qApp->installEventFilter(this);
    m_frame.PauseDocumentTimers();
    // Clears a stop left by an earlier run. This comes before the CDocumentRun is made, since its
    // callback may set the flag again.
    m_busyStop.store(0);
    m_busyRun = std::make_unique<CDocumentRun>([this] { m_busyStop.store(CTextSearchEngine::kStop); });
    CWorkerThread *worker = StartWorker(std::move(body));
    m_busyWorker = worker;
    // Queued, so that FinishBusyRun runs in this object's thread: it deletes the worker, which the
    // worker's own thread must not do.
    connect(
        worker, &QThread::finished, this, [this, worker] { FinishBusyRun(worker); }, Qt::QueuedConnection);
    worker->start();
    return true;
}

bool CWorkerRuns::StartMemberRegistration(const QString &name)
{
    // The name is copied: the dialog that typed it stays usable meanwhile.
    return RunBusyWorker([name](CResultLineSink &) { GetDocumentData().RegisterMemberName(name); });
}

void CWorkerRuns::FinishBusyRun(CWorkerThread *worker)
{
    // The finished signal comes just before the thread really ends, and a QThread must not be
    // deleted while it still runs. The deletion also clears the m_busyWorker QPointer, so the
    // destructor then has nothing to wait for.
    worker->wait();
    delete worker;
    qApp->removeEventFilter(this);
    m_bReady = true;
    m_frame.setEnabled(true);
    QGuiApplication::restoreOverrideCursor();
    m_frame.ResumeDocumentTimers();
    m_busyRun.reset();
    m_frame.ShowResults();
    m_frame.UpdateCommandUI();
    // Emitted last, when the frame is enabled and m_bReady is true again, so a slot connected to
    // it can start the next run.
    Q_EMIT Ready();
}

bool CWorkerRuns::eventFilter(QObject *watched, QEvent *event)
{
    // Only keyboard and context-menu events are held back; others, such as paint and timer events,
    // go on as usual.
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    // Compares the top-level window, so a dialog with a window of its own keeps its keys while the
    // frame's child widgets lose theirs.
    if (!widget || widget->window() != &m_frame)
        return false;
    // Accepted and kept: a shortcut of the frame does not fire either.
    event->accept();
    return true;
}
