#pragma once

#include "panes/CTextSearchEngine.h"
#include "panes/stResultBatch.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>

class CDocumentData;

// The worker of one text search run (find, word usage or similar names). It
// reads the document data while the interface leaves the document alone and
// hands the results-pane operations to the interface thread through queued
// signals, in the order they were written, several at a time.
class CTextSearchThread : public QThread, private CResultLineSink
{
    Q_OBJECT

  public:
    using Job = std::function<void(CTextSearchEngine &)>;

    // Without a results pane the run writes nothing.
    CTextSearchThread(const CDocumentData &data, Job job, const std::atomic<int32_t> *stopFlag,
                      bool hasResultsPane, QObject *parent = nullptr);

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
    void Add(stResultBatch::Op op, const QString &text = {}, uint64_t functionId = 0, int64_t value = 0,
             const stSearchHit &hit = {});
    void Deliver();

    const CDocumentData &m_data;
    Job m_job;
    const std::atomic<int32_t> *m_stopFlag;
    bool m_hasResultsPane;
    stResultBatch m_batch;
    QElapsedTimer m_sinceDelivery;
};
