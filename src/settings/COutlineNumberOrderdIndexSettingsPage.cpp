/*
 * Moves two check boxes between the screen and the document's environment settings. The
 * constructor builds the boxes, Fill loads them together with their translated captions, and Apply
 * writes them back and announces the change only when one of them differs. The document data is
 * held by reference, so it must outlive the page.
 */
#include "settings/COutlineNumberOrderdIndexSettingsPage.h"

#include "platform/ui/DialogControls.h"
#include "ui/EnvironmentRefresh.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "settings/SettingsPageSupport.h"

#include <QCheckBox>
#include <QVBoxLayout>

COutlineNumberOrderdIndexSettingsPage::COutlineNumberOrderdIndexSettingsPage(CDocumentData &data,
                                                                             QWidget *parent)
    : CEnvironmentPage(QStringLiteral("    ") + GetMessageCatalog().OutlineNumberOrderedTableOfContents(),
                       kDialogId, parent),
      m_data(data)
{
    auto *layout = new QVBoxLayout(this);
    m_prefix = WithControlId(new QCheckBox(QStringLiteral("単位機能名の先頭に項番を付記（表示）する"), this),
                             ShowPrefix);
    layout->addWidget(m_prefix);
    // The long text wraps beside its box at any width of the sheet.
    m_postfix = AddWrappedCheck(this, layout, ShowPostfix, GetMessageCatalog().ShowPostfix());
    // Fill and Apply leave these boxes alone, and no member points to them; they exist only as
    // children carrying a control id. An explicitly hidden box stays hidden when the page is shown
    // and takes no room in the layout.
    const std::pair<int, const char16_t *> hidden[] = {
        {ShowReuseSource, u"再利用元の項番を表示する"},
        {ShortNumbers, u"項番を短縮表示する"},
        {LeadingDelimiter, u"項番を短縮表示するとき先頭に区切り記号を置く"},
        {ShowNumbers, u"項番を表示する"}};
    for (const auto &[id, text] : hidden) {
        auto *box = WithControlId(new QCheckBox(QString::fromUtf16(text), this), id);
        layout->addWidget(box);
        box->hide();
    }
    layout->addStretch();
}

void COutlineNumberOrderdIndexSettingsPage::Fill()
{
    m_prefix->setChecked(m_data.environment.ShowPrefixInOutlineNumberOrderdIndex != 0);
    m_postfix->setChecked(m_data.environment.ShowPostfixInOutlineNumberOrderdIndex != 0);
    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    SetControlTexts(this, {{ShowPrefix, catalog.ShowPrefix()}});
}

bool COutlineNumberOrderdIndexSettingsPage::Apply()
{
    stEnvironmentSettings &environment = m_data.environment;
    const uint8_t prefix = m_prefix->isChecked() ? 1 : 0;
    const uint8_t postfix = m_postfix->isChecked() ? 1 : 0;
    // A non-zero stored value shows as ticked but is written as 1: a stored 2 differs from 1 here
    // and is rewritten. Equal values return early, so confirming an untouched page does not call
    // MarkChanged.
    if (prefix == environment.ShowPrefixInOutlineNumberOrderdIndex &&
        postfix == environment.ShowPostfixInOutlineNumberOrderdIndex)
        return true;
    environment.ShowPrefixInOutlineNumberOrderdIndex = prefix;
    environment.ShowPostfixInOutlineNumberOrderdIndex = postfix;
    MarkChanged(EnvironmentChange::IndexViews | EnvironmentChange::IndexSettings);
    return true;
}
