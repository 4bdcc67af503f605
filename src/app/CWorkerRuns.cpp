#include "app/CWorkerRuns.h"

#include "app/CMainFrame.h"
#include "app/CWorkerProgressDialog.h"
#include "app/CWorkerThread.h"
#include "model/CDocumentData.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>

CWorkerRuns::CWorkerRuns(CMainFrame &frame) : QObject(&frame), m_frame(frame) {}

CWorkerRuns::~CWorkerRuns()
{
    // A busy run still going when the frame goes reads data that is about to go too.
    if (m_busyWorker)
        m_busyWorker->wait();
}

void CWorkerRuns::SetInspectionEngine(stInspectionEngine engine)
{
    m_engine = std::move(engine);
    m_frame.UpdateCommandUI();
}

CWorkerThread *CWorkerRuns::StartWorker(std::function<void(CResultLineSink &)> body)
{
    auto *worker = new CWorkerThread(std::move(body), this);
    connect(worker, &CWorkerThread::ResultsCleared, &m_frame, &CMainFrame::ClearResults,
            Qt::QueuedConnection);
    connect(
        worker, &CWorkerThread::ResultLineAdded, &m_frame,
        [this](const QString &text, quint64 functionId, qint64 value) {
            m_frame.AddResultLine(text, functionId, value);
        },
        Qt::QueuedConnection);
    connect(
        worker, &CWorkerThread::SearchHitLineAdded, &m_frame,
        [this](const QString &text, const stSearchHit &hit) {
            if (m_frame.ResultsHooks().addSearchHitLine)
                m_frame.ResultsHooks().addSearchHitLine(text, hit);
        },
        Qt::QueuedConnection);
    connect(
        worker, &CWorkerThread::ResultLineInserted, &m_frame,
        [this](qint64 n, const QString &text) {
            if (m_frame.ResultsHooks().insertLineAt)
                m_frame.ResultsHooks().insertLineAt(n, text);
        },
        Qt::QueuedConnection);
    connect(
        worker, &CWorkerThread::ResultsMarked, &m_frame,
        [this](bool wordUsage) {
            if (m_frame.ResultsHooks().markResults)
                m_frame.ResultsHooks().markResults(wordUsage);
        },
        Qt::QueuedConnection);
    return worker;
}

bool CWorkerRuns::RunInspectionThread(int commandId, int scope)
{
    if (m_inspecting || !m_bReady || !m_engine.run)
        return false;
    m_inspecting = true;
    m_frame.ShowResults();
    m_frame.ClearResults();
    const stInspectionRequest request{commandId, scope};
    std::unique_ptr<CWorkerProgressDialog> dialog =
        m_engine.makeProgressDialog ? m_engine.makeProgressDialog() : nullptr;
    if (!dialog)
        dialog = std::make_unique<CWorkerProgressDialog>();
    m_pProgressDialog = dialog.get();
    m_frame.PauseDocumentTimers();
    CWorkerThread *worker = StartWorker([run = m_engine.run, request, progress = dialog.get()](
                                            CResultLineSink &sink) { run(request, *progress, sink); });
    // Queued behind every line the run wrote, so the dialog closes after them.
    connect(worker, &QThread::finished, dialog.get(), &CWorkerProgressDialog::Finish, Qt::QueuedConnection);
    worker->start();
    dialog->exec();
    // The dialog only ends early when something closed it behind its back: the run must still stop first.
    dialog->RequestStop();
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
    qApp->installEventFilter(this);
    m_frame.PauseDocumentTimers();
    CWorkerThread *worker = StartWorker(std::move(body));
    m_busyWorker = worker;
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
    worker->wait();
    delete worker;
    qApp->removeEventFilter(this);
    m_bReady = true;
    m_frame.setEnabled(true);
    QGuiApplication::restoreOverrideCursor();
    m_frame.ResumeDocumentTimers();
    m_frame.ShowResults();
    m_frame.UpdateCommandUI();
    Q_EMIT Ready();
}

bool CWorkerRuns::eventFilter(QObject *watched, QEvent *event)
{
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
    if (!widget || widget->window() != &m_frame)
        return false;
    // Accepted and kept: a shortcut of the frame does not fire either.
    event->accept();
    return true;
}
