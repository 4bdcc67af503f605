#pragma once

#include "settings/CPrintSettingsPage.h"

struct stPrintTargetChoice;
class QCheckBox;
class QRadioButton;

// The first page of the print-items sheet: which targets a print run prints.
// The single-target buttons stay hidden and carry their value through.
class CPrintedObjectPage : public CPrintSettingsPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 794;
    static constexpr int kFirstRadio = 1584;
    static constexpr int kFirstCheck = 2650;
    static constexpr int kTargetCount = 6;

    explicit CPrintedObjectPage(stPrintTargetChoice &choice, QWidget *parent = nullptr);

  protected:
    bool Apply() override;

  private:
    stPrintTargetChoice &m_choice;
    QRadioButton *m_radios[kTargetCount] = {};
    QCheckBox *m_checks[kTargetCount] = {};
};
