/*
 * Runs the notify and the auto-save timer on the frame and passes their ticks on. Starting and
 * stopping record what is wanted, pausing and resuming move a counter shared by both timers, and
 * ApplyState brings a timer in line with the two. A timer started during a pause therefore begins
 * to run at the last resume.
 */
#include "app/CDocumentTimers.h"

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/settings/ValueRanges.h"

#include <QTimer>

namespace {

constexpr int kMillisecondsPerMinute = 60 * 1000;

} // namespace

CDocumentTimers::CDocumentTimers(CMainFrame &frame) : m_frame(frame)
{
    // The frame owns the timers as their parent. The connections capture this object, so it must
    // live as long as they can fire.
    m_notifyTimer = new QTimer(&frame);
    m_notifyTimer->setInterval(CMainFrame::kNotifyInterval);
    QObject::connect(m_notifyTimer, &QTimer::timeout, &frame,
                     [this] { OnTimer(CMainFrame::kNotifyTimerId); });
    m_autoSaveTimer = new QTimer(&frame);
    QObject::connect(m_autoSaveTimer, &QTimer::timeout, &frame,
                     [this] { OnTimer(CMainFrame::kAutoSaveTimerId); });
}

QTimer *CDocumentTimers::Timer(int timerId) const
{
    return timerId == CMainFrame::kNotifyTimerId     ? m_notifyTimer
           : timerId == CMainFrame::kAutoSaveTimerId ? m_autoSaveTimer
                                                     : nullptr;
}

void CDocumentTimers::ApplyState(int timerId)
{
    // Not tested for null, so only the two known timer IDs may be passed in.
    QTimer *timer = Timer(timerId);
    const bool started = timerId == CMainFrame::kNotifyTimerId ? m_notifyStarted : m_autoSaveStarted;
    if (started && m_pauses == 0) {
        // Starting a running QTimer begins its period anew, so a repeated start would put off the
        // tick.
        if (!timer->isActive())
            timer->start();
    } else {
        timer->stop();
    }
}

void CDocumentTimers::StartNotify()
{
    m_notifyStarted = true;
    ApplyState(CMainFrame::kNotifyTimerId);
}

void CDocumentTimers::StopNotify()
{
    m_notifyStarted = false;
    ApplyState(CMainFrame::kNotifyTimerId);
}

void CDocumentTimers::StartAutoSave(int minutes)
{
    if (minutes <= 0) {
        StopAutoSave();
        return;
    }
    // Within the interval's range the period fits an int; a value from anywhere else is not taken.
    const int64_t inRange = TakeInRange(FindValueRange("Environment", "AutoSaveInterval"), minutes);
    // 10 minutes give 600000 ms; an int holds up to 35791 minutes.
    m_autoSaveTimer->setInterval(int(inRange) * kMillisecondsPerMinute);
    m_autoSaveStarted = true;
    // ApplyState leaves a running timer alone; after the stop it begins a full period.
    m_autoSaveTimer->stop();
    ApplyState(CMainFrame::kAutoSaveTimerId);
}

void CDocumentTimers::StopAutoSave()
{
    m_autoSaveStarted = false;
    ApplyState(CMainFrame::kAutoSaveTimerId);
}

void CDocumentTimers::Pause()
{
    ++m_pauses;
    ApplyState(CMainFrame::kNotifyTimerId);
    ApplyState(CMainFrame::kAutoSaveTimerId);
}

void CDocumentTimers::Resume()
{
    // A surplus resume must not lead to -1, which ApplyState would take for a pause.
    if (m_pauses > 0)
        --m_pauses;
    ApplyState(CMainFrame::kNotifyTimerId);
    ApplyState(CMainFrame::kAutoSaveTimerId);
}

bool CDocumentTimers::IsActive(int timerId) const
{
    const QTimer *timer = Timer(timerId);
    return timer && timer->isActive();
}

bool CDocumentTimers::IsStarted(int timerId) const
{
    return timerId == CMainFrame::kNotifyTimerId
               ? m_notifyStarted
               : timerId == CMainFrame::kAutoSaveTimerId && m_autoSaveStarted;
}

void CDocumentTimers::OnTimer(int timerId)
{
    if (timerId == CMainFrame::kNotifyTimerId) {
        Q_EMIT m_frame.NotifyPollTick();
        return;
    }
    // A tick without an application object is dropped.
    if (timerId == CMainFrame::kAutoSaveTimerId && HasApp())
        theApp().OnAutoSave();
}
