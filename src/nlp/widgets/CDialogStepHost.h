#pragma once

#include "nlp/analyser/CStepHost.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>

class CRunProgress;
class QLabel;
class QProgressBar;
class QWidget;

// Lets a step that runs on a worker thread talk to its dialog: messages and
// questions wait for the user, progress and status are posted, results lines
// are kept for the end of the run, and Stop is an atomic flag.
class CDialogStepHost : public QObject, public CStepHost
{
    Q_OBJECT

  public:
    CDialogStepHost(QWidget *dialog, QProgressBar *progress, QLabel *status);

    void ShowMessage(const QString &text) override;
    bool AskYesNo(const QString &text) override;
    void SetProgress(int percent) override;
    void SetStatus(const QString &text) override;
    void Report(const QString &line) override;
    bool TakeStopRequest() override;

    void RequestStop() { m_stop = true; }
    void ClearStop() { m_stop = false; }
    QStringList TakeReports();

    // Runs the work on a worker thread under a progress window of the main window,
    // which follows the dialog's bar and whose Cancel asks the work to stop; the
    // interface goes on meanwhile. Returns once the work has; true when the user
    // asked it to stop.
    bool RunOffInterfaceThread(const QString &title, const std::function<void()> &work);
    // The same under a progress window the caller keeps, which may stand for a longer run.
    bool RunOffInterfaceThread(CRunProgress &progress, const std::function<void()> &work);

  private:
    // Runs on the dialog's thread, waiting for it when called from another.
    void OnDialogThread(const std::function<void()> &work);

    QPointer<QWidget> m_dialog;
    QPointer<QProgressBar> m_progress;
    QPointer<QLabel> m_status;
    std::atomic<bool> m_stop{false};
    QMutex m_reportsLock;
    QStringList m_reports;
};
