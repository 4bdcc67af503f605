#pragma once

#include "panes/CReplacePass.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The modeless replace dialog (dialog 636): what to find and what to put in its
// place, in the names, the content and the logic of a range of unit
// functions. Its three buttons ask the frame for a pass (ReplaceRequested) in
// mode 1 (replace), 2 (replace all) or 3 (find next).
class CAllReplaceDlg : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 636;
    static constexpr int kTextLimit = 64;

    explicit CAllReplaceDlg(QWidget *parent = nullptr);

    // The first 64 characters go into the find field.
    void SetFindText(const QString &text);
    void FocusFindText();
    void UpdateControls();
    stReplaceOptions Options() const;

  Q_SIGNALS:
    void ReplaceRequested(int mode);

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    void BuildControls();
    void SetTexts();
    void OnLogicClicked();

    QLineEdit *m_find = nullptr;
    QLineEdit *m_replace = nullptr;
    QCheckBox *m_names = nullptr;
    QCheckBox *m_content = nullptr;
    QCheckBox *m_logic = nullptr;
    QCheckBox *m_members = nullptr;
    QCheckBox *m_states = nullptr;
    QCheckBox *m_particles = nullptr;
    QCheckBox *m_comments = nullptr;
    QRadioButton *m_ranges[3] = {};
    QCheckBox *m_continue = nullptr;
    QPushButton *m_buttons[3] = {};
};
