#pragma once

#include "nlp/jproc/JpnRouteContext.h"

#include <QDialog>

class CDialogStepHost;
class CDocumentData;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The Japanese-processing route: the user chooses an input, a conversion
// template and an evaluation text, writes the edit document beside the input,
// converts it into the document's unit functions and may try a text against
// the template's evaluation program.
class CJpnMainDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CJpnMainDlg(CDocumentData &data, QWidget *parent = nullptr);

    const stJpnRouteContext &Context() const { return m_context; }

    // What choosing a file with each "選択..." button does.
    void ChooseInput(const QString &path);
    void ChooseTemplate(const QString &path);
    void ChooseEvaluation(const QString &path);

    void OnEdit();
    // True when the document now holds the conversion's result.
    bool OnConvert();
    void OnEvaluate();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void BuildControls();
    void OnSelect(QLineEdit *target, const QString &title);
    void UpdateButtons();
    void ResetProgress();

    CDocumentData &m_data;
    stJpnRouteContext m_context;
    CDialogStepHost *m_host = nullptr;

    QLineEdit *m_input = nullptr;
    QLineEdit *m_template = nullptr;
    QLineEdit *m_evaluation = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_convert = nullptr;
    QPushButton *m_evaluate = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_progressText = nullptr;
};
