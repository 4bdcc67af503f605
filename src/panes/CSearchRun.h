#pragma once

#include "panes/CTextSearchThread.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>

class CDocumentData;
class QWidget;

// One find or word-usage run at a time on a worker thread. While it runs the
// frame is disabled with the wait cursor and the document's save and reload
// timers are paused; the worker's lines reach the results pane on the
// interface thread in the order they were written.
class CSearchRun : public QObject
{
    Q_OBJECT

  public:
    CSearchRun(const CDocumentData &data, QWidget *frame, QObject *parent = nullptr);
    ~CSearchRun() override;

    bool IsRunning() const { return m_worker != nullptr; }
    // Starts the job; false when a run goes on already.
    bool Start(CTextSearchThread::Job job);

  Q_SIGNALS:
    void Started();
    void Finished();

  private:
    void OnWorkerFinished();

    const CDocumentData &m_data;
    QPointer<QWidget> m_frame;
    std::atomic<int32_t> m_stopFlag{0};
    CTextSearchThread *m_worker = nullptr;
};
