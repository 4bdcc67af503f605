#include "app/CTableMakerProgressWindow.h"

#include <QApplication>

namespace {

// A run shorter than this shows no window; a longer one lets the events through this often.
constexpr qint64 kShowAfterMs = 300;
constexpr qint64 kTurnMs = 40;
constexpr int kBarRange = 1000;

} // namespace

CTableMakerProgressWindow::CTableMakerProgressWindow(const QString &title) : m_title(title)
{
    m_clock.start();
}

TableMakerProgress CTableMakerProgressWindow::Progress()
{
    return [this](qint64 done, qint64 total) { return Report(done, total); };
}

bool CTableMakerProgressWindow::Report(qint64 done, qint64 total)
{
    const qint64 now = m_clock.elapsed();
    if (now < kShowAfterMs || now - m_lastTurn < kTurnMs)
        return !(m_window && m_window->CancelRequested());
    m_lastTurn = now;
    if (!m_window)
        m_window.emplace(m_title);
    // Without a total the bar only shows that the run is alive.
    m_window->SetRange(0, total > 0 ? kBarRange : 0);
    m_window->SetPos(total > 0 ? int(qMin(done, total) * kBarRange / total) : 0);
    QApplication::processEvents();
    return !m_window->CancelRequested();
}
