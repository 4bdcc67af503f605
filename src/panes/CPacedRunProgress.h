#pragma once

#include "model/CDocumentRun.h"
#include "panes/CRunProgress.h"

#include <QElapsedTimer>
#include <QString>

#include <optional>

// The progress of a run on the interface thread that reports as often as it likes. The
// events are let through now and then from the start, so that the interface never waits
// long. Until the run has lasted past a moment they are all but the user's input, which
// waits for the window, and the document is held (CDocumentRun); a longer run gets its
// progress window (CRunProgress: above the dialog that started the run, every other
// window disabled, the document held). The window's Cancel or Escape, or a close that
// comes meanwhile, stops the run at its next report.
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
    // False once the user or a close asked the run to stop.
    bool GoesOn() const;

    QString m_title;
    // Taken at the first turn of the events, before the window comes up.
    std::optional<CDocumentRun> m_held;
    bool m_stopAsked = false;
    std::optional<CRunProgress> m_window;
    QElapsedTimer m_clock;
    qint64 m_lastTurn = 0;
};
