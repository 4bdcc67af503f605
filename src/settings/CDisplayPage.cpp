/*
 * Settings page for the limit on function tabs and for outline numbers in their titles. Fill loads
 * the document's values into the controls, Check tests the limit against its range, and Apply
 * stores both values. Apply does no range test of its own, so it relies on Check having passed
 * first.
 */
#include "settings/CDisplayPage.h"

#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "settings/SettingsPageSupport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

CDisplayPage::CDisplayPage(CDocumentData &data, std::function<void()> closeSurplusWindows, QWidget *parent)
    : CEnvironmentPage(PluralTermTitle(u"FunctionPage"), kDialogId, parent), m_data(data),
      m_closeSurplusWindows(std::move(closeSurplusWindows))
{
    m_limit = MakeSpinEdit(this, LimitEdit, LimitSpin, kMinTabs, kMaxTabs, 2);
    auto *grid = new QGridLayout(this);
    grid->addWidget(MakeLabel(this, LimitLabel, QStringLiteral("単位機能シートのタブ表示数の最大値")), 0, 0);
    grid->addLayout(m_limit.row, 0, 1);
    m_outlineInTitle = WithControlId(new QCheckBox(QStringLiteral("タグの項目に項番も含めて表示する"), this),
                                     OutlineInTitle);
    grid->addWidget(m_outlineInTitle, 1, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

void CDisplayPage::Fill()
{
    const int tabs = m_data.MaximumNumberOfTabs;
    // A stored value outside 2 to 10 is shown as 10. Applying the page then stores that 10,
    // because it differs from the old value.
    SetSpinEditValue(m_limit, tabs >= kMinTabs && tabs <= kMaxTabs ? tabs : kMaxTabs);
    m_outlineInTitle->setChecked(m_data.environment.ShowOutlineNumberInTabTitle != 0);
    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    SetControlTexts(
        this, {{LimitLabel, catalog.LimitOfTabs()}, {OutlineInTitle, catalog.OutlineNumberInTabTitle()}});
}

bool CDisplayPage::Check()
{
    const stRangeCheck check[] = {{&m_limit, kMinTabs, kMaxTabs, GetMessageCatalog().TabLimitOutOfRange()}};
    return PassRangeChecks(check);
}

bool CDisplayPage::Apply()
{
    const int tabs = SpinEditValue(m_limit);
    const uint8_t outlineInTitle = m_outlineInTitle->isChecked() ? 1 : 0;
    // With both values unchanged, nothing is marked and no window is closed.
    if (tabs == m_data.MaximumNumberOfTabs &&
        outlineInTitle == m_data.environment.ShowOutlineNumberInTabTitle)
        return true;
    m_data.MaximumNumberOfTabs = tabs;
    m_data.environment.ShowOutlineNumberInTabTitle = outlineInTitle;
    MarkChanged(0);
    // Comes after the new limit is stored, because the callback works from the stored value. It
    // may be empty, and calling an empty std::function throws.
    if (m_closeSurplusWindows)
        m_closeSurplusWindows();
    return true;
}
