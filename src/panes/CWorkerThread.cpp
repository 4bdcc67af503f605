/*
 * Runs a caller's function on its own thread and hands itself over as the sink for result lines.
 * Every sink call becomes one entry of the same list, so a clear, an insertion or a mark keeps its
 * place among the lines around it. Add gathers the entries and Deliver emits them. The batch has
 * no lock, so the body must write from the thread it runs on.
 */
#include "panes/CWorkerThread.h"

namespace {

// A delivery goes out when it holds this many operations or is this old, so
// that the pane fills while the run goes on without a signal per line.
constexpr qsizetype kBatchSize = 512;
constexpr qint64 kBatchAgeMs = 50;

} // namespace

CWorkerThread::CWorkerThread(std::function<void(CResultLineSink &)> body, QObject *parent)
    : QThread(parent), m_body(std::move(body))
{
    qRegisterMetaType<stResultBatch>();
}

void CWorkerThread::run()
{
    m_sinceDelivery.start();
    // Calling an empty std::function would throw; without a body the run ends with nothing to
    // deliver.
    if (m_body)
        m_body(*this);
    Deliver();
}

void CWorkerThread::Clear()
{
    Add(stResultBatch::Op::Clear);
}

void CWorkerThread::AddLine(const QString &text, uint64_t functionId, int64_t value)
{
    Add(stResultBatch::Op::AddLine, text, functionId, value);
}

void CWorkerThread::AddSearchHitLine(const QString &text, const stSearchHit &hit)
{
    Add(stResultBatch::Op::AddSearchHitLine, text, 0, 0, hit);
}

void CWorkerThread::InsertLineAt(int64_t n, const QString &text)
{
    // The position travels in the entry's value field.
    Add(stResultBatch::Op::InsertLineAt, text, 0, n);
}

void CWorkerThread::MarkSearchResults()
{
    Add(stResultBatch::Op::MarkSearch);
}

void CWorkerThread::MarkWordUsageResults()
{
    Add(stResultBatch::Op::MarkWordUsage);
}

void CWorkerThread::AddFunctionLine(const QString &text, uint64_t functionId)
{
    Add(stResultBatch::Op::AddFunctionLine, text, functionId);
}

void CWorkerThread::AddRuleProposalLine(const QString &text, const QString &member, const QString &firstState,
                                        const QString &secondState)
{
    // Only their order tells the three strings apart: member, first state, second state.
    Add(stResultBatch::Op::AddRuleProposalLine, text, 0, 0, {}, {member, firstState, secondState});
}

void CWorkerThread::Add(stResultBatch::Op op, const QString &text, uint64_t functionId, int64_t value,
                        const stSearchHit &hit, const QStringList &proposal)
{
    m_batch.entries.append({op, text, functionId, value, hit, proposal});
    if (m_batch.entries.size() >= kBatchSize || m_sinceDelivery.elapsed() >= kBatchAgeMs)
        Deliver();
}

void CWorkerThread::Deliver()
{
    // Age is measured from the last delivery, not from the first waiting entry, so a line that
    // follows 50 ms of silence goes out at once.
    m_sinceDelivery.restart();
    if (m_batch.entries.isEmpty())
        return;
    Q_EMIT ResultsDelivered(m_batch);
    m_batch = {};
}
