#pragma once

#include "editor/CSideColumnView.h"

// The antecedent column: the conditions of the logic lines, an else row
// restating the negation of its if.
class CInputView : public CSideColumnView
{
    Q_OBJECT

  public:
    CInputView(CZupFunction *function, CFunctionWindowHost *host, QWidget *parent = nullptr);

    void FillAll() override;
    void InsertLines(qsizetype first, qsizetype count) override;
    void DeleteLines(qsizetype first, qsizetype count) override;
    void RefreshLine(qsizetype line) override;

  protected:
    void Register() override;
};
