/*
 * Runs a stored callable on a thread of its own and passes it the thread object as the results
 * sink, so that each line written becomes a signal emission.
 */
#include "app/CWorkerThread.h"

CWorkerThread::CWorkerThread(std::function<void(CResultLineSink &)> body, QObject *parent)
    : QThread(parent), m_body(std::move(body))
{
}

void CWorkerThread::run()
{
    if (m_body)
        m_body(*this);
}

void CWorkerThread::Clear()
{
    Q_EMIT ResultsCleared();
}

void CWorkerThread::AddLine(const QString &text, uint64_t functionId, int64_t value)
{
    Q_EMIT ResultLineAdded(text, functionId, value);
}

void CWorkerThread::AddSearchHitLine(const QString &text, const stSearchHit &hit)
{
    Q_EMIT SearchHitLineAdded(text, hit);
}

void CWorkerThread::InsertLineAt(int64_t n, const QString &text)
{
    Q_EMIT ResultLineInserted(n, text);
}

void CWorkerThread::MarkSearchResults()
{
    // False stands for search results, true for word usage; both marks share one signal.
    Q_EMIT ResultsMarked(false);
}

void CWorkerThread::MarkWordUsageResults()
{
    Q_EMIT ResultsMarked(true);
}
