/*
 * Offers the shared height of the content column as one check box and writes it to the header
 * settings only when it differs from the stored value.
 */
#include "settings/CExplanationSettingsPage.h"

#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"

#include <QCheckBox>
#include <QVBoxLayout>

CExplanationSettingsPage::CExplanationSettingsPage(CDocumentData &data, QWidget *parent)
    : CEnvironmentPage(QStringLiteral("    ") + GetMessageCatalog().ExplanationUI(), kDialogId, parent),
      m_data(data)
{
    auto *layout = new QVBoxLayout(this);
    m_sharedHeight = WithControlId(
        new QCheckBox(QStringLiteral("機能内容欄のサイズ(縦幅）をどの単位機能シートでも同じにする"), this),
        SharedHeight);
    layout->addWidget(m_sharedHeight);
    layout->addStretch();
}

void CExplanationSettingsPage::Fill()
{
    m_sharedHeight->setChecked(m_data.headerIO.HorizontalSizeShared != 0);
    GetMessageCatalog().TranslateDialogCaptions(this);
    SetControlTexts(this, {{SharedHeight, GetMessageCatalog().SyncSplittersExplanationPage()}});
}

bool CExplanationSettingsPage::Apply()
{
    const int32_t shared = m_sharedHeight->isChecked() ? 1 : 0;
    // The new value is 0 or 1, so an unchanged choice leaves the document unmodified. A stored 2
    // shows as checked, differs from 1 and is rewritten as 1.
    if (shared == m_data.headerIO.HorizontalSizeShared)
        return true;
    // The function windows take it the next time they lay out their columns.
    m_data.headerIO.HorizontalSizeShared = shared;
    // No refresh bit is passed; the call serves only to mark the document modified.
    MarkChanged(0);
    return true;
}
