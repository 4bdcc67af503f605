#pragma once

#include "nlp/jproc/JpnRouteContext.h"

#include <QDialog>
#include <QString>

#include <memory>

class CDialogStepHost;
class CJpnEditCtrl;
class CJpnEvaluation;
class QTextBrowser;

// Tries a text against the template's syntax-evaluation program and shows its
// report. Nothing of the document changes. Closing the dialog removes the work
// file; leaving with Cancel keeps it.
class CJpnEvalDlg : public QDialog
{
    Q_OBJECT

  public:
    CJpnEvalDlg(const stJpnRouteContext &context, QWidget *parent = nullptr);
    ~CJpnEvalDlg() override;

    bool OnRunEvaluation();
    // Writes the edited text into the file; false after a message.
    bool SaveTo(const QString &path);
    const CJpnEvaluation &Evaluation() const { return *m_evaluation; }

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void BuildControls();
    void OnSave();

    stJpnRouteContext m_context;
    CDialogStepHost *m_host = nullptr;
    std::unique_ptr<CJpnEvaluation> m_evaluation;
    QString m_savePath;
    CJpnEditCtrl *m_text = nullptr;
    QTextBrowser *m_report = nullptr;
};
