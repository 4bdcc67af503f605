#pragma once

#include <QDialog>

class QProgressBar;

// A modeless progress window for a long loop on the user-interface thread.
// The owner shows it, sets the range and position, processes pending events
// between steps so a Cancel click is seen, stops when CancelRequested() and
// deletes the window at the end. Cancel, Escape and the close box only set
// the flag; the window stays.
class CImportProgressDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CImportProgressDlg(QWidget *parent = nullptr);

    void SetRange(int lower, int upper);
    void SetPos(int position);
    bool CancelRequested() const { return m_cancelRequested != 0; }

    void accept() override;
    void reject() override;

  protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    QProgressBar *m_progress = nullptr;
    int m_cancelRequested = 0;
};
