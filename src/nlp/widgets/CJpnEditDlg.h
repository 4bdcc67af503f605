#pragma once

#include "nlp/jproc/JpnRouteContext.h"

#include <QDialog>
#include <QString>

class CJpnEditCtrl;
class QLabel;
class QRadioButton;

// The edit document beside the input document or the conversion guide. The
// template names the edit file and the guide; OK writes the edit document into
// the edit file and stays open when it could not.
class CJpnEditDlg : public QDialog
{
    Q_OBJECT

  public:
    enum Display { EditAndInput, EditAndGuide, EditOnly };

    CJpnEditDlg(const stJpnRouteContext &context, QWidget *parent = nullptr);

    QString EditFilePath() const { return m_editFilePath; }
    QString GuideFilePath() const { return m_guideFilePath; }
    QString AnalyzerCommand() const { return m_analyzerCommand; }
    QString ParserCommand() const { return m_parserCommand; }

    void ShowDisplay(Display display);
    void accept() override;

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void BuildControls();
    void ReadTemplate();
    void LoadInput();
    void LoadGuide();

    stJpnRouteContext m_context;
    QString m_guideFilePath;
    QString m_editFilePath;
    QString m_analyzerCommand;
    QString m_parserCommand;

    QLabel *m_upperLabel = nullptr;
    QLabel *m_lowerLabel = nullptr;
    CJpnEditCtrl *m_input = nullptr;
    CJpnEditCtrl *m_guide = nullptr;
    CJpnEditCtrl *m_edit = nullptr;
    QRadioButton *m_choices[3] = {};
};
