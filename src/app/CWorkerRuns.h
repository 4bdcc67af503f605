#pragma once

#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class CDocumentRun;
class CMainFrame;
class CResultLineSink;
class CWorkerProgressDialog;
class CWorkerThread;

// What an inspection run inspects: the command that chose it and the scope
// (0 the whole document, 1 the current unit function and its descendants), or
// the current unit function alone in a mode.
struct stInspectionRequest
{
    int commandId = 0;
    int scope = 0;
    // The unit function of the active window, or the root: taken when the run
    // starts, since the worker must not ask the windows.
    uint64_t currentFunctionId = 0;
    // 1 all items, 2 syntax, 3 redundancy, 4 contradiction of the current unit
    // function alone; 0 for a run of the command and scope.
    int currentMode = 0;
};

// The main frame's worker runs. An inspection keeps the user interface in a
// modal progress dialog; a search or a member registration disables the frame
// and marks it busy. Only one run at a time: a request while one runs is
// refused. Every run holds the document as a CDocumentRun: the save and reload
// timers are paused, and a close waits for the run to stop.
class CWorkerRuns : public QObject
{
    Q_OBJECT

  public:
    struct stInspectionEngine
    {
        // The progress dialog of one run; without it a plain one is shown.
        std::function<std::unique_ptr<CWorkerProgressDialog>()> makeProgressDialog;
        // Runs on the worker thread. It polls the dialog's stop flag and
        // reaches the dialog otherwise only through queued calls.
        std::function<void(const stInspectionRequest &, CWorkerProgressDialog &, CResultLineSink &)> run;
        // The reason check, on the interface thread.
        std::function<void()> inspectReasons;
    };

    explicit CWorkerRuns(CMainFrame &frame);
    ~CWorkerRuns() override;

    void SetInspectionEngine(stInspectionEngine engine);
    bool HasInspectionEngine() const { return bool(m_engine.run); }
    const stInspectionEngine &InspectionEngine() const { return m_engine; }
    // Shows and empties the results pane and runs the inspection under the
    // modal progress dialog; false when it did not run.
    bool RunInspectionThread(int commandId, int scope);
    // The same for the current unit function alone, in a mode (1 to 4): a long
    // unit function shows its progress and can be stopped too.
    bool RunCurrentFunctionInspection(int mode);
    bool IsInspectionRunning() const { return m_inspecting; }
    CWorkerProgressDialog *ProgressDialog() const { return m_pProgressDialog; }

    // Shows the results pane, marks the frame busy and runs the body on a
    // worker; false, and nothing started, while another run is under way.
    bool RunBusyWorker(std::function<void(CResultLineSink &)> body);
    // Set to CTextSearchEngine::kStop when the frame goes during a busy run:
    // a body that can end early reads it.
    const std::atomic<int32_t> &BusyStopFlag() const { return m_busyStop; }
    // The member-registration run of a typed name.
    bool StartMemberRegistration(const QString &name);
    // False while a search or registration runs.
    bool IsReady() const { return m_bReady; }

  Q_SIGNALS:
    // A busy run ended and the frame is ready again.
    void Ready();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool RunInspection(stInspectionRequest request);
    CWorkerThread *StartWorker(std::function<void(CResultLineSink &)> body);
    void FinishBusyRun(CWorkerThread *worker);

    CMainFrame &m_frame;
    stInspectionEngine m_engine;
    bool m_inspecting = false;
    bool m_bReady = true;
    CWorkerProgressDialog *m_pProgressDialog = nullptr;
    QPointer<CWorkerThread> m_busyWorker;
    std::atomic<int32_t> m_busyStop{0};
    std::unique_ptr<CDocumentRun> m_busyRun;
};
