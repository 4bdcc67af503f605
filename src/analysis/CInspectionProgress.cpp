/*
 * Holds the state of an inspection run: the progress last shown, the work done and the request to
 * stop. Arm begins a run, after which the worker reports and counts work. A cancel request merely
 * sets a flag, which the worker's next poll turns into an exception. The flags and the display
 * pointer are atomic, but the counters are not and must stay with one thread.
 */
#include "analysis/CInspectionProgress.h"

#include <QtGlobal>

void CInspectionProgress::Reset()
{
    m_running.store(false);
    m_cancelled.store(false);
}

void CInspectionProgress::Arm()
{
    m_cancelled.store(false);
    m_count = 0;
    m_redrawStep = 1;
    m_lastShown = 0;
    m_pairs = 0;
    m_work = 0;
    m_workAtPoll = 0;
    // Set last: a cancel accepted once this is true can't be erased by the store above.
    m_running.store(true);
}

void CInspectionProgress::MajorProgress(int step, const QString &text, uint32_t redrawStep)
{
    if (CInspectionProgressDisplay *display = Display()) {
        const int position = qBound(0, step, kMajorSteps) * kBarRange / kMajorSteps;
        display->ShowMajorProgress(position, text);
        display->ShowMinorProgress(0, QString());
    }
    m_count = 0;
    m_redrawStep = redrawStep;
    m_lastShown = 0;
}

void CInspectionProgress::MinorProgress(uint64_t value, uint64_t total)
{
    if (value > total)
        qDebug("CInspectionProgress::MinorProgress 進捗の計算が誤っています。");
    // With a redraw step of 50 and 100 last shown, 149 is skipped and 150 is drawn.
    if (value < m_lastShown + m_redrawStep)
        return;
    m_lastShown = value;
    CInspectionProgressDisplay *display = Display();
    if (!display)
        return;
    // A total of 0 would divide by zero, and a value above the total is held at the full bar.
    const int position = total == 0 ? 0 : int(qMin<uint64_t>(value, total) * kBarRange / total);
    display->ShowMinorProgress(position, QStringLiteral("%1 / %2").arg(value).arg(total));
}

void CInspectionProgress::StepProgress()
{
    ++m_count;
    if (m_count < m_lastShown + m_redrawStep)
        return;
    m_lastShown = m_count;
    if (CInspectionProgressDisplay *display = Display())
        display->ShowMinorProgress(0, QString::number(m_count));
}

void CInspectionProgress::SetRedrawStep(uint32_t redrawStep)
{
    m_redrawStep = redrawStep;
    m_lastShown = 0;
}

void CInspectionProgress::PollCancel()
{
    m_workAtPoll = m_work;
    if (!m_running.load() || !m_cancelled.load())
        return;
    // The state is reset before the throw, so polls made after the abort don't throw again.
    Reset();
    throw CInspectionProgressExceptionAbort();
}

void CInspectionProgress::RequestCancel()
{
    if (m_running.load())
        m_cancelled.store(true);
}

CInspectionProgress &GetInspectionProgress()
{
    static CInspectionProgress progress;
    return progress;
}
