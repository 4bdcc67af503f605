#pragma once

#include "panes/CTextSearchEngine.h"

#include <QThread>

#include <atomic>
#include <cstdint>

class CDocumentData;

// The worker of one similar-name search run. It reads the document data
// while the dialog that started it is modal and the document's save and
// reload timers are paused, and hands every results-pane line to the
// interface thread through queued signals, in the order they were written.
class CSimilarNameSearchThread : public QThread, private CResultLineSink
{
    Q_OBJECT

  public:
    // Without a results pane the run writes nothing.
    CSimilarNameSearchThread(const CDocumentData &data, const std::atomic<int32_t> &stopFlag,
                             bool hasResultsPane, QObject *parent = nullptr);

  Q_SIGNALS:
    void ResultsCleared();
    void ResultLineAdded(const QString &text, quint64 functionId, qint64 value);

  protected:
    void run() override;

  private:
    void Clear() override;
    void AddLine(const QString &text, uint64_t functionId, int64_t value) override;

    const CDocumentData &m_data;
    const std::atomic<int32_t> &m_stopFlag;
    bool m_hasResultsPane;
};
