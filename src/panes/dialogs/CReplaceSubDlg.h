#pragma once

#include <QDialog>

// Asks, for one occurrence, how an interactive replacement goes on (dialog 875).
// The dialog ends with the id of the button pressed (PaneControl::ReplaceOne,
// ReplaceAll or FindNext), or with Rejected for Cancel and Escape.
class CReplaceSubDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CReplaceSubDlg(QWidget *parent = nullptr);
};
