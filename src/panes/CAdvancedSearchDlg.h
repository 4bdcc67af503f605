#pragma once

#include "panes/stSearchOptions.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The modeless find dialog. It lives as long as the main frame, hidden or
// shown; Find copies the controls into its options and asks for a run, which
// takes its own copy of them. While a run goes on Find stays disabled.
class CAdvancedSearchDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CAdvancedSearchDlg(QWidget *parent = nullptr);

    const stSearchOptions &Options() const { return m_options; }
    // Puts the first 64 characters of the text into the find field.
    void SetFindText(const QString &text);
    // Gives the find field the focus with its whole text selected.
    void FocusFindText();
    // A run started from this dialog goes on, or has ended.
    void SetSearchRunning(bool running);
    void UpdateControls();
    bool OnFind();

  Q_SIGNALS:
    // Find was pressed; the options hold what it asks for.
    void FindRequested();

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void BuildControls();
    void OnInitDialog();

    stSearchOptions m_options;
    bool m_searchRunning = false;
    QLineEdit *m_findText = nullptr;
    QPushButton *m_find = nullptr;
    QCheckBox *m_header = nullptr;
    QCheckBox *m_content = nullptr;
    QCheckBox *m_logic = nullptr;
    QCheckBox *m_headerDetails[5] = {};
    QCheckBox *m_logicDetails[4] = {};
    QRadioButton *m_allFunctions = nullptr;
    QRadioButton *m_currentAndDescendants = nullptr;
    QRadioButton *m_currentOnly = nullptr;
};
