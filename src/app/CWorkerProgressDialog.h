#pragma once

#include <QDialog>

#include <atomic>
#include <cstdint>

// The modal dialog shown while an inspection runs on a worker thread. Cancel,
// Esc and the close box do not close it: they set the flag the engine polls,
// and the dialog stays until the run has stopped and finishes it.
class CWorkerProgressDialog : public QDialog
{
    Q_OBJECT

  public:
    explicit CWorkerProgressDialog(QWidget *parent = nullptr);

    // The flag the engine polls; 1 once a stop was asked for.
    const std::atomic<int32_t> &StopFlag() const { return m_stop; }
    bool StopRequested() const { return m_stop.load() != 0; }
    void RequestStop();
    // Ends the dialog; the run is over.
    void Finish();

    void reject() override;

  Q_SIGNALS:
    void StopAsked();

  protected:
    // Shows that the run is being interrupted; the base disables the dialog's buttons.
    virtual void OnStopRequested();

  private:
    std::atomic<int32_t> m_stop{0};
};
