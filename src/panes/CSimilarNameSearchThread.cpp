/*
 * Runs the similar-name search on its own thread and is itself the engine's line sink, passing on
 * each clearing and each line as a signal.
 */
#include "panes/CSimilarNameSearchThread.h"

// The data and the stop flag are held by reference, so both must outlive the thread.
CSimilarNameSearchThread::CSimilarNameSearchThread(const CDocumentData &data,
                                                   const std::atomic<int32_t> &stopFlag, bool hasResultsPane,
                                                   QObject *parent)
    : QThread(parent), m_data(data), m_stopFlag(stopFlag), m_hasResultsPane(hasResultsPane)
{
}

void CSimilarNameSearchThread::run()
{
    CTextSearchEngine engine(m_data, m_hasResultsPane ? this : nullptr, &m_stopFlag);
    engine.ReportSimilarNames();
}

void CSimilarNameSearchThread::Clear()
{
    Q_EMIT ResultsCleared();
}

void CSimilarNameSearchThread::AddLine(const QString &text, uint64_t functionId, int64_t value)
{
    Q_EMIT ResultLineAdded(text, functionId, value);
}
