#pragma once

#include "model/stSearchHit.h"
#include "panes/CTextSearchEngine.h"

#include <QThread>

#include <functional>

// One worker run of the main frame. The body reads the document while the
// user interface leaves it alone; the results-pane lines it writes reach the
// interface thread through queued signals, in the order they were written.
class CWorkerThread : public QThread, private CResultLineSink
{
    Q_OBJECT

  public:
    explicit CWorkerThread(std::function<void(CResultLineSink &)> body, QObject *parent = nullptr);

  Q_SIGNALS:
    void ResultsCleared();
    void ResultLineAdded(const QString &text, quint64 functionId, qint64 value);
    void SearchHitLineAdded(const QString &text, const stSearchHit &hit);
    void ResultLineInserted(qint64 n, const QString &text);
    void ResultsMarked(bool wordUsage);

  protected:
    void run() override;

  private:
    void Clear() override;
    void AddLine(const QString &text, uint64_t functionId, int64_t value) override;
    void AddSearchHitLine(const QString &text, const stSearchHit &hit) override;
    void InsertLineAt(int64_t n, const QString &text) override;
    void MarkSearchResults() override;
    void MarkWordUsageResults() override;

    std::function<void(CResultLineSink &)> m_body;
};
