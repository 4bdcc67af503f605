#pragma once

#include <QDialog>

class CZupFunction;
class QPlainTextEdit;

// Edits the reason text of a unit function (dialog 807). OK stores the text
// without leading and trailing line breaks; the caller refreshes the header form
// and leaves the modified flag as it is.
class CReasoningDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CReasoningDlg(CZupFunction &function, QWidget *parent = nullptr);

    void accept() override;

  private:
    CZupFunction &m_function;
    QPlainTextEdit *m_reasonField = nullptr;
};
