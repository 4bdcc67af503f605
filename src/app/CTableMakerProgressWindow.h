#pragma once

#include "analysis/decision/TableMakerSteps.h"
#include "panes/CPacedRunProgress.h"

#include <QString>

// The progress of a table maker's run on the interface thread. A run that lasts past a
// moment gets its progress window (CPacedRunProgress: above the dialog that started the
// run, every other window disabled, the document held) and lets the events through now
// and then, so that the window's Cancel, or a close that comes meanwhile, stops the run
// at its next report.
class CTableMakerProgressWindow
{
  public:
    explicit CTableMakerProgressWindow(const QString &title);
    CTableMakerProgressWindow(const CTableMakerProgressWindow &) = delete;
    CTableMakerProgressWindow &operator=(const CTableMakerProgressWindow &) = delete;

    // The maker's progress: shows the figures and answers false once the user asked to stop.
    TableMakerProgress Progress();
    // Runs the maker's steps that cannot report on a worker while the window turns.
    TableMakerAway Away();

  private:
    CPacedRunProgress m_paced;
};
