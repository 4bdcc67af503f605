#pragma once

#include "analysis/CInspectionProgress.h"
#include "app/CWorkerProgressDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The progress dialog of a worker inspection: the step of the run on the
// major bar, the work inside the step on the minor bar. While it exists it is
// the display of the inspection's progress; the worker's reports reach its
// bars through queued signals. Cancel asks the running inspection to stop and
// the dialog stays until the worker has unwound and finishes it.
class CCheckThreadDialog : public CWorkerProgressDialog, public CInspectionProgressDisplay
{
    Q_OBJECT

  public:
    explicit CCheckThreadDialog(QWidget *parent = nullptr);
    ~CCheckThreadDialog() override;

    // Worker thread: returns once the dialog has been shown, so that the
    // run's first reports are not lost.
    void WaitUntilShown() const;

    void ShowMajorProgress(int position, const QString &text) override;
    void ShowMinorProgress(int position, const QString &text) override;

  Q_SIGNALS:
    void MajorProgressChanged(int position, const QString &text);
    void MinorProgressChanged(int position, const QString &text);

  protected:
    void showEvent(QShowEvent *event) override;
    void OnStopRequested() override;

  private:
    QLabel *m_majorText = nullptr;
    QProgressBar *m_majorBar = nullptr;
    QLabel *m_minorText = nullptr;
    QProgressBar *m_minorBar = nullptr;
    QPushButton *m_cancel = nullptr;
    std::atomic<bool> m_shown{false};
};
