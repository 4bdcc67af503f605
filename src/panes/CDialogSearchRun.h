#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class CDocumentRun;
class CResultLineSink;
class CWorkerThread;

// The search worker of a modal search dialog. The worker shares ownership of
// its stop flag, so the flag lives as long as anything can read it; its lines
// reach the results pane on the interface thread only while the run is the
// current one; while it runs it holds the document as a CDocumentRun (the save
// and reload timers wait, and so does a close).
// One run at a time: a new start stops the running search and waits for it.
class CDialogSearchRun : public QObject
{
    Q_OBJECT

  public:
    // The search. The sink is null when there is no results pane to write to.
    using Body = std::function<void(CResultLineSink *sink, const std::atomic<int32_t> &stop)>;

    explicit CDialogSearchRun(QObject *parent = nullptr);
    // Stops a running search and waits for it.
    ~CDialogSearchRun() override;

    bool IsRunning() const { return m_worker != nullptr; }
    void Start(Body body);
    // Asks the running search to end at its next check.
    void Abort();
    // Aborts the running search, waits for it and drops the lines it has not
    // delivered yet, so that nothing of it reaches the pane afterwards.
    void StopAndWait();

  Q_SIGNALS:
    // The worker ended by itself (finished or aborted).
    void Finished();

  private:
    void OnWorkerFinished();
    void Release();

    std::shared_ptr<std::atomic<int32_t>> m_stop;
    CWorkerThread *m_worker = nullptr;
    // The receiver of the current run's queued deliveries: deleting it drops them.
    QObject *m_delivery = nullptr;
    std::unique_ptr<CDocumentRun> m_documentRun;
};
