/*
 * Runs one search job on a worker thread and turns each call on its result sink into an entry of a
 * pending batch. The sink overrides all go through Add, which has Deliver emit the batch as a
 * signal once it is full or old enough. No lock guards the batch, so the sink may be called only
 * from the thread that executes run().
 */
#include "panes/CTextSearchThread.h"

namespace {

// A delivery goes out when it holds this many operations or is this old, so
// that the pane fills while the run goes on without a signal per line.
constexpr qsizetype kBatchSize = 512;
constexpr qint64 kBatchAgeMs = 50;

} // namespace

CTextSearchThread::CTextSearchThread(const CDocumentData &data, Job job, const std::atomic<int32_t> *stopFlag,
                                     bool hasResultsPane, QObject *parent)
    : QThread(parent), m_data(data), m_job(std::move(job)), m_stopFlag(stopFlag),
      m_hasResultsPane(hasResultsPane)
{
    // A queued signal copies its argument through the meta-type system, so the type has to be
    // known before the first delivery.
    qRegisterMetaType<stResultBatch>();
}

void CTextSearchThread::run()
{
    m_sinceDelivery.start();
    CTextSearchEngine engine(m_data, m_hasResultsPane ? this : nullptr, m_stopFlag);
    m_job(engine);
    // Sends what is still below both limits; without it the end of the results would be lost.
    Deliver();
}

void CTextSearchThread::Clear()
{
    Add(stResultBatch::Op::Clear);
}

void CTextSearchThread::AddLine(const QString &text, uint64_t functionId, int64_t value)
{
    Add(stResultBatch::Op::AddLine, text, functionId, value);
}

void CTextSearchThread::AddSearchHitLine(const QString &text, const stSearchHit &hit)
{
    Add(stResultBatch::Op::AddSearchHitLine, text, 0, 0, hit);
}

void CTextSearchThread::InsertLineAt(int64_t n, const QString &text)
{
    Add(stResultBatch::Op::InsertLineAt, text, 0, n);
}

void CTextSearchThread::MarkSearchResults()
{
    Add(stResultBatch::Op::MarkSearch);
}

void CTextSearchThread::MarkWordUsageResults()
{
    Add(stResultBatch::Op::MarkWordUsage);
}

void CTextSearchThread::Add(stResultBatch::Op op, const QString &text, uint64_t functionId, int64_t value,
                            const stSearchHit &hit)
{
    m_batch.entries.append({op, text, functionId, value, hit});
    // The age is looked at only when an entry arrives, so a quiet search holds its last lines
    // until the next one or the end of the run.
    if (m_batch.entries.size() >= kBatchSize || m_sinceDelivery.elapsed() >= kBatchAgeMs)
        Deliver();
}

void CTextSearchThread::Deliver()
{
    m_sinceDelivery.restart();
    if (m_batch.entries.isEmpty())
        return;
    Q_EMIT ResultsDelivered(m_batch);
    m_batch = {};
}
