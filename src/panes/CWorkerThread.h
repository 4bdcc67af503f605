#pragma once

#include "panes/CTextSearchEngine.h"
#include "panes/stResultBatch.h"

#include <QElapsedTimer>
#include <QThread>

#include <functional>

// The worker of every run that writes results-pane lines away from the
// interface thread: inspections, find, word usage, similar names and member
// registration. The body reads the document while the user interface leaves
// it alone; the lines it writes reach the interface thread through queued
// signals, in the order they were written, several at a time.
class CWorkerThread : public QThread, private CResultLineSink
{
    Q_OBJECT

  public:
    explicit CWorkerThread(std::function<void(CResultLineSink &)> body, QObject *parent = nullptr);

  Q_SIGNALS:
    void ResultsDelivered(const stResultBatch &batch);

  protected:
    void run() override;

  private:
    void Clear() override;
    void AddLine(const QString &text, uint64_t functionId, int64_t value) override;
    void AddSearchHitLine(const QString &text, const stSearchHit &hit) override;
    void InsertLineAt(int64_t n, const QString &text) override;
    void MarkSearchResults() override;
    void MarkWordUsageResults() override;
    void AddFunctionLine(const QString &text, uint64_t functionId) override;
    void AddRuleProposalLine(const QString &text, const QString &member, const QString &firstState,
                             const QString &secondState) override;
    void Add(stResultBatch::Op op, const QString &text = {}, uint64_t functionId = 0, int64_t value = 0,
             const stSearchHit &hit = {}, const QStringList &proposal = {});
    void Deliver();

    std::function<void(CResultLineSink &)> m_body;
    stResultBatch m_batch;
    QElapsedTimer m_sinceDelivery;
};
