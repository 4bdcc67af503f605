#pragma once

#include "nlp/jproc/JpnRouteContext.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class CJpnEditCtrl;
class QLabel;
class QRadioButton;

// The edit document beside the input document or the conversion guide. The
// template names the edit file and the guide; OK writes the edit document into
// the edit file and stays open when it could not, or when the user would rather
// mend characters that the file's code page lacks.
class CJpnEditDlg : public QDialog
{
    Q_OBJECT

  public:
    enum Display { EditAndInput, EditAndGuide, EditOnly };
    // Asked before characters the edit file's code page lacks are written as "?":
    // %1 their number, %2 the lines holding them.
    static const QString kOutsideCp932Question;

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
    void LoadEditFile();
    // True when the lines hold only CP932 characters or the user agrees to lose the others.
    bool MayWriteOutsideCp932(const QStringList &lines) const;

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
