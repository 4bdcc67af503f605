#include "panes/CDialogSearchRun.h"

#include "model/CCoreServices.h"
#include "model/CDocumentRun.h"
#include "panes/CResultsServiceSink.h"
#include "panes/CTextSearchEngine.h"
#include "panes/CWorkerThread.h"

CDialogSearchRun::CDialogSearchRun(QObject *parent) : QObject(parent) {}

CDialogSearchRun::~CDialogSearchRun()
{
    StopAndWait();
}

void CDialogSearchRun::Start(Body body)
{
    StopAndWait();
    m_stop = std::make_shared<std::atomic<int32_t>>(0);
    m_documentRun = std::make_unique<CDocumentRun>([this] { Abort(); });
    const bool hasResultsPane = CCoreServices::Instance() != nullptr;
    m_worker =
        new CWorkerThread([body = std::move(body), stop = m_stop, hasResultsPane](
                              CResultLineSink &sink) { body(hasResultsPane ? &sink : nullptr, *stop); },
                          this);
    m_delivery = new QObject(this);
    connect(m_worker, &CWorkerThread::ResultsDelivered, m_delivery, &CResultsServiceSink::Deliver,
            Qt::QueuedConnection);
    connect(
        m_worker, &QThread::finished, m_delivery, [this] { OnWorkerFinished(); }, Qt::QueuedConnection);
    m_worker->start();
    // A thread that could not be started never finishes; nobody must wait for it.
    if (!m_worker->isRunning() && !m_worker->isFinished())
        OnWorkerFinished();
}

void CDialogSearchRun::Abort()
{
    if (m_stop)
        m_stop->store(CTextSearchEngine::kStop);
}

void CDialogSearchRun::StopAndWait()
{
    if (!m_worker)
        return;
    Abort();
    // Deleting the receiver drops every delivery still queued.
    delete m_delivery;
    m_delivery = nullptr;
    Release();
}

void CDialogSearchRun::OnWorkerFinished()
{
    if (!m_worker)
        return;
    // Called from the receiver's own event: it goes once this event is done,
    // and every delivery of the run came before it.
    m_delivery->deleteLater();
    m_delivery = nullptr;
    Release();
    Q_EMIT Finished();
}

void CDialogSearchRun::Release()
{
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    m_documentRun.reset();
}
