#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;

// The dialog's input: the analysed text and, per case, its Japanese sentence and its logic.
struct stCaseChoiceData
{
    QString SourceText;
    std::vector<std::pair<QString, QString>> CaseTexts;
};

// Lets the user choose one reading of a unit of conditions and an action: the cases are
// listed with their Japanese sentences, and their logic is shown side by side or one per
// tab. The list, the highlighted pane and the current tab follow one another.
class CNaturalLanguageAnalysisSelectDlg : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int kMaxCases = 6;

    explicit CNaturalLanguageAnalysisSelectDlg(QWidget *parent = nullptr);

    void SetChoiceData(const stCaseChoiceData *data);
    int exec() override;
    void accept() override;
    int GetSelectedCase() const { return m_selectedCase; }
    bool TabsShown() const;

  private:
    void BuildControls();
    bool OnInitDialog();
    void ShowCasePanes(bool tabsShown);
    void OnTcnSelchangeCaseTab();
    void OnCaseListSelectionChanged();
    void HighlightSelectedPane();
    int FirstSelectedRow() const;

    const stCaseChoiceData *m_data = nullptr;
    int m_selectedCase = -1;
    QLineEdit *m_sourceText = nullptr;
    QTreeWidget *m_caseList = nullptr;
    QPlainTextEdit *m_panes[kMaxCases] = {};
    QLabel *m_labels[kMaxCases] = {};
    QWidget *m_columns[kMaxCases] = {};
    QButtonGroup *m_displayMode = nullptr;
    QTabWidget *m_tabs = nullptr;
};

// Asks for one of the cases; the chosen index, or -1 when the dialog ended without a choice.
int ChooseAnalysisCase(QWidget *parent, const QString &heading, const QStringList &naturalTexts,
                       const QStringList &logicTexts);
