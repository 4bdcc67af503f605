#pragma once

#include "editor/CSideColumnView.h"

// The consequent column: the member and state of every Do and Transit State line.
class COutputView : public CSideColumnView
{
    Q_OBJECT

  public:
    COutputView(CZupFunction *function, CFunctionWindowHost *host, QWidget *parent = nullptr);

    void FillAll() override;

  protected:
    void Register() override;
};
