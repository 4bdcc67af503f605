#pragma once

#include "panes/CRunProgress.h"

#include <QElapsedTimer>
#include <QString>

#include <optional>

// The progress of a run on the interface thread that reports as often as it likes. A run
// that lasts past a moment gets its progress window (CRunProgress: above the dialog that
// started the run, every other window disabled, the document held), and the events are let
// through now and then, so that the window's Cancel or Escape, or a close that comes
// meanwhile, stops the run at its next report.
class CPacedRunProgress
{
  public:
    explicit CPacedRunProgress(const QString &title);
    CPacedRunProgress(const CPacedRunProgress &) = delete;
    CPacedRunProgress &operator=(const CPacedRunProgress &) = delete;

    // Shows done of total (total 0 while it is not known); false once the user asked to stop.
    bool Report(qint64 done, qint64 total);
    // Whether the window came up (a short run shows none).
    bool Shown() const { return m_window.has_value(); }

  private:
    QString m_title;
    std::optional<CRunProgress> m_window;
    QElapsedTimer m_clock;
    qint64 m_lastTurn = 0;
};
