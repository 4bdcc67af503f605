/*
 * Runs one job at a time on a worker thread and brackets it with interface state: Start sets the
 * wait cursor, disables the frame and pauses the timers, and OnWorkerFinished undoes that. A
 * non-null m_worker marks a run in progress.
 */
#include "panes/CSearchRun.h"

#include "model/CCoreServices.h"
#include "panes/CResultsServiceSink.h"

#include <QApplication>
#include <QWidget>

CSearchRun::CSearchRun(const CDocumentData &data, QWidget *frame, QObject *parent)
    : QObject(parent), m_data(data), m_frame(frame)
{
}

CSearchRun::~CSearchRun()
{
    if (!m_worker)
        return;
    // The stop request has to come before the wait, which would otherwise last as long as the
    // whole job.
    m_stopFlag.store(CTextSearchEngine::kStop);
    m_worker->wait();
    OnWorkerFinished();
}

bool CSearchRun::Start(CTextSearchThread::Job job)
{
    if (m_worker)
        return false;
    CCoreServices *services = CCoreServices::Instance();
    if (services) {
        services->ShowResults();
        services->PauseDocumentTimers();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_frame)
        m_frame->setEnabled(false);
    m_stopFlag.store(0);
    m_worker = new CTextSearchThread(m_data, std::move(job), &m_stopFlag, services != nullptr);
    connect(m_worker, &CTextSearchThread::ResultsDelivered, this, &CResultsServiceSink::Deliver,
            Qt::QueuedConnection);
    // Queued behind the last delivery, so the pane is complete when the run counts as ended.
    connect(m_worker, &QThread::finished, this, &CSearchRun::OnWorkerFinished, Qt::QueuedConnection);
    Q_EMIT Started();
    m_worker->start();
    // A thread that could not be started never finishes; nothing may wait for it.
    if (!m_worker->isRunning() && !m_worker->isFinished())
        OnWorkerFinished();
    return true;
}

void CSearchRun::OnWorkerFinished()
{
    // Override cursors are stacked, so a second call for the same run must not restore one again.
    if (!m_worker)
        return;
    // The finished signal is emitted just before the thread really ends, and deleting a QThread
    // that still runs aborts the program.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    QApplication::restoreOverrideCursor();
    if (m_frame)
        m_frame->setEnabled(true);
    CCoreServices *services = CCoreServices::Instance();
    if (services) {
        services->ResumeDocumentTimers();
        services->ShowResults();
    }
    Q_EMIT Finished();
}
