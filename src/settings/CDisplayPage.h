#pragma once

#include "settings/CEnvironmentPage.h"
#include "settings/SpinEdit.h"

#include <functional>

class CDocumentData;
class QCheckBox;

// The function-sheet page (dialog 802): the most function windows open at
// once and whether a tab's title shows the outline number. Lowering the most
// closes the windows activated longest ago at once.
class CDisplayPage : public CEnvironmentPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 802;
    enum ControlId { LimitLabel = 1774, LimitEdit = 1595, LimitSpin = 1594, OutlineInTitle = 1078 };
    static constexpr int kMinTabs = 2;
    static constexpr int kMaxTabs = 10;

    // closeSurplusWindows closes windows past the stored most.
    CDisplayPage(CDocumentData &data, std::function<void()> closeSurplusWindows, QWidget *parent = nullptr);

  protected:
    void Fill() override;
    bool Check() override;
    bool Apply() override;

  private:
    CDocumentData &m_data;
    std::function<void()> m_closeSurplusWindows;
    stSpinEdit m_limit;
    QCheckBox *m_outlineInTitle = nullptr;
};
