/*
 * Wraps one paced progress object in two callbacks, for reporting and for steps run away; both
 * capture this object, so it must outlive them.
 */
#include "app/CTableMakerProgressWindow.h"

#include "panes/WorkAwayUnderProgress.h"

CTableMakerProgressWindow::CTableMakerProgressWindow(const QString &title) : m_paced(title) {}

TableMakerProgress CTableMakerProgressWindow::Progress()
{
    return [this](qint64 done, qint64 total) { return m_paced.Report(done, total); };
}

TableMakerAway CTableMakerProgressWindow::Away()
{
    return [this](const std::function<void()> &step) { return WorkAwayUnderProgress(m_paced, step); };
}
