#pragma once

#include "panes/CInspectionView.h"

#include <QDialog>

class QGroupBox;
class QRadioButton;

// The condition/conclusion list (dialog 221): for the current unit function
// every path with its conditions and statements, or for all unit functions
// every Do or Fn statement with what leads to it, written into the results
// pane. The choices of the last run are kept for the process.
class CCheckDlg : public QDialog
{
    Q_OBJECT

  public:
    // While either list is built and written, every other window, this one
    // included, is disabled: only the progress window's Cancel acts.
    explicit CCheckDlg(CInspectionView &view, QWidget *parent = nullptr);

    // Range 0 all unit functions, 1 the current one; syntax 0 Do, 1 Fn.
    int Range() const;
    int Syntax() const;
    void RunCorrespondenceList();
    void accept() override { RunCorrespondenceList(); }

    // The choices the next dialog opens with.
    static void ResetRememberedChoices();

  private:
    void UpdateSyntaxGroup();
    // Both lists are made on a worker under one progress window, the check for Fn loops
    // first. False when the list is refused and the dialog stays open.
    bool RunCurrentFunction();
    bool RunAllFunctions();
    // `listed` false: the user cancelled.
    void WriteList(bool listed, CInspectionView::JumpLines lines, const QString &firstLine);

    CInspectionView &m_view;
    QRadioButton *m_all = nullptr;
    QRadioButton *m_current = nullptr;
    QGroupBox *m_syntaxGroup = nullptr;
    QRadioButton *m_do = nullptr;
    QRadioButton *m_fn = nullptr;
};
