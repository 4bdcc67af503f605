#include "panes/CPacedRunProgress.h"

#include <QApplication>

namespace {

// A run shorter than this shows no window; a longer one lets the events through this often.
constexpr qint64 kPacedShowAfterMs = 300;
constexpr qint64 kPacedTurnMs = 40;
constexpr int kPacedBarRange = 1000;

} // namespace

CPacedRunProgress::CPacedRunProgress(const QString &title) : m_title(title)
{
    m_clock.start();
}

bool CPacedRunProgress::GoesOn() const
{
    return !m_stopAsked && !(m_window && m_window->CancelRequested());
}

bool CPacedRunProgress::Report(qint64 done, qint64 total)
{
    const qint64 now = m_clock.elapsed();
    if (now - m_lastTurn < kPacedTurnMs)
        return GoesOn();
    m_lastTurn = now;
    if (now < kPacedShowAfterMs) {
        if (!m_held)
            m_held.emplace([this] { m_stopAsked = true; });
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return GoesOn();
    }
    if (!m_window)
        m_window.emplace(m_title);
    // Without a total the bar only shows that the run is alive.
    m_window->SetRange(0, total > 0 ? kPacedBarRange : 0);
    m_window->SetPos(total > 0 ? int(qMin(done, total) * kPacedBarRange / total) : 0);
    QApplication::processEvents();
    return GoesOn();
}
