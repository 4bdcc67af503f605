#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class CDialogStepHost;
class CDocumentRun;
class CDocumentData;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;

// Converts a numbered Japanese requirements document into the document's unit
// functions. The steps run on a worker thread; the document is changed only
// once they have all succeeded and the user has agreed.
class CSpecMainDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CSpecMainDlg(CDocumentData &data, QWidget *parent = nullptr);
    ~CSpecMainDlg() override;

    int GetStepFlags() const;
    void SetStepFlags(int flags);
    void SetInputPath(const QString &path);
    QString WorkFolder() const { return m_workFolder; }
    bool IsRunning() const { return m_worker != nullptr; }

    // Starts a run; false when it did not start (refused, declined or already running).
    bool OnRun();
    void OnStop();
    void accept() override;
    void reject() override;

  Q_SIGNALS:
    // A run has ended; succeeded when the document now holds its result.
    void RunFinished(bool succeeded);

  private:
    void BuildControls();
    void SetRunning(bool running);
    void OnBrowseInput();
    void OnSettings();
    void OnFileTools();
    void OnWorkerFinished(bool converted);

    CDocumentData &m_data;
    QString m_workFolder;
    CDialogStepHost *m_host = nullptr;
    QThread *m_worker = nullptr;
    std::unique_ptr<CDocumentRun> m_documentRun;
    struct stRunState;
    stRunState *m_run = nullptr;

    QLineEdit *m_input = nullptr;
    QPushButton *m_browse = nullptr;
    QCheckBox *m_inputAsText = nullptr;
    QCheckBox *m_readIntoContent = nullptr;
    QCheckBox *m_textToContent = nullptr;
    QCheckBox *m_textToLogic = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_fileTools = nullptr;
    QPushButton *m_settings = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_runButton = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
