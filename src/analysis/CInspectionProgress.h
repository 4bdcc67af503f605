#pragma once

#include <QString>

#include <atomic>
#include <cstdint>

// Thrown at a cancellation poll once the user asked to stop a running
// inspection; only the worker's entry catches it.
class CInspectionProgressExceptionAbort
{
};

// Where the progress of a worker inspection is shown. Positions run from 0 to
// 1,000. The calls come from the worker thread: an implementation hands them
// on to the interface thread.
class CInspectionProgressDisplay
{
  public:
    virtual ~CInspectionProgressDisplay() = default;
    virtual void ShowMajorProgress(int position, const QString &text) = 0;
    virtual void ShowMinorProgress(int position, const QString &text) = 0;
};

// The progress and cancellation state of the inspection engine. The worker
// reports and polls; the interface thread sets the cancelled flag. Without a
// display nothing is shown, and outside a running inspection polls never throw.
class CInspectionProgress
{
  public:
    static constexpr int kBarRange = 1000;
    static constexpr int kMajorSteps = 10;

    // running := false, cancelled := false.
    void Reset();
    // Running, not cancelled, count 0, redraw step 1, last shown 0.
    void Arm();
    void MajorProgress(int step, const QString &text, uint32_t redrawStep);
    void MinorProgress(uint64_t value, uint64_t total);
    void StepProgress();
    // Redraw step for what follows in the same major step; last shown 0.
    void SetRedrawStep(uint32_t redrawStep);
    // Resets the state and throws CInspectionProgressExceptionAbort when a
    // running inspection was cancelled.
    void PollCancel();
    // Counts units of work (a line, a construct, a path step, a pair compared) and polls
    // once kWorkPerPoll of them were done since the last poll: a stop is seen after the
    // same amount of work in every phase, however far the run has gone.
    static constexpr uint64_t kWorkPerPoll = 4096;
    void CountWork(uint64_t units = 1)
    {
        m_work += units;
        if (m_work - m_workAtPoll >= kWorkPerPoll)
            PollCancel();
    }
    // The units of work counted since the state was armed.
    uint64_t WorkCounted() const { return m_work; }
    // The Cancel of the progress dialog; only a running inspection takes it.
    void RequestCancel();

    // Pairs of items or paths the checks compared since the state was armed.
    void CountPairs(uint64_t pairs) { m_pairs += pairs; }
    uint64_t PairsExamined() const { return m_pairs; }

    bool IsRunning() const { return m_running.load(); }
    bool IsCancelled() const { return m_cancelled.load(); }
    uint32_t Count() const { return m_count; }
    uint64_t LastShown() const { return m_lastShown; }

    void SetDisplay(CInspectionProgressDisplay *display) { m_display.store(display); }
    CInspectionProgressDisplay *Display() const { return m_display.load(); }

  private:
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_cancelled{false};
    uint32_t m_count = 0;
    uint32_t m_redrawStep = 1;
    uint64_t m_lastShown = 0;
    uint64_t m_pairs = 0;
    uint64_t m_work = 0;
    uint64_t m_workAtPoll = 0;
    std::atomic<CInspectionProgressDisplay *> m_display{nullptr};
};

// The one progress state of the process.
CInspectionProgress &GetInspectionProgress();
