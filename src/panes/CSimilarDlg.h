#pragma once

#include <QDialog>

#include <cstdint>

class CDialogSearchRun;
class CDocumentData;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

// The similar-name search dialog. OK stores the options in the document and
// starts a search on a worker thread, and the dialog stays open; while the
// worker runs only Abort is available, and the document's save and reload
// timers are paused. The dialog never closes with a worker running.
class CSimilarDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CSimilarDlg(CDocumentData &data, QWidget *parent = nullptr);
    ~CSimilarDlg() override;

    bool IsSearching() const;

    void reject() override;

  Q_SIGNALS:
    // The worker of the last search has ended and the dialog is idle again.
    void SearchFinished();

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void BuildControls();
    void OnInitDialog();
    void OnBnClickedOk();
    void StartSearch();
    void OnBnClickedAbort();
    void OnWorkerFinished();
    bool StoreSettings(int32_t length);
    void SetIdle(bool idle);

    CDocumentData &m_data;
    CDialogSearchRun *m_run = nullptr;

    QComboBox *m_rateList = nullptr;
    QCheckBox *m_omitCompleteMatch = nullptr;
    QButtonGroup *m_scope = nullptr;
    QLineEdit *m_lengthEdit = nullptr;
    QScrollBar *m_lengthUpDown = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
