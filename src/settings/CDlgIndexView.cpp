/*
 * Binds one environment flag, whether creating a function from the index opens its tab, to a check
 * box. The constructor builds the controls, Fill loads the flag and the catalogue captions at the
 * first show, and Apply writes it back as 0 or 1.
 */
#include "settings/CDlgIndexView.h"

#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgIndexView::CDlgIndexView(CDocumentData &data, QWidget *parent)
    : CEnvironmentPage(GetMessageCatalog().TableOfContentsViewSettings(), kDialogId, parent), m_data(data)
{
    auto *layout = new QVBoxLayout(this);
    m_openNewTab = WithControlId(
        new QCheckBox(QStringLiteral(
                          "目次欄で単位機能を新規作成したとき、新規作成された単位機能シートにカーソルを移す"),
                      this),
        OpenNewTab);
    layout->addWidget(m_openNewTab);
    auto *customize = WithControlId(new QCheckBox(QStringLiteral("項番をカスタマイズする"), this), Customize);
    QLineEdit *pattern = MakeLineEdit(this, CustomPattern, 256);
    pattern->setReadOnly(true);
    auto *shortNumbers =
        WithControlId(new QCheckBox(QStringLiteral("項番を短縮表示する"), this), ShortNumbers);
    // These three still receive captions in Fill, but Apply reads none of them, so whatever they
    // hold can't reach the document.
    for (QWidget *hidden : std::initializer_list<QWidget *>{customize, pattern, shortNumbers}) {
        layout->addWidget(hidden);
        hidden->hide();
    }
    layout->addStretch();
}

void CDlgIndexView::Fill()
{
    m_openNewTab->setChecked(m_data.environment.OpenTabWhenCreateFunction != 0);
    const CMessageCatalog &catalog = GetMessageCatalog();
    // The general translation has to run first, so that the texts set by id afterwards are the
    // ones that remain.
    catalog.TranslateDialogCaptions(this);
    SetControlTexts(this, {{OpenNewTab, catalog.OpenNewTabOnCreate()},
                           {Customize, catalog.CustomizeOutlineNumber()},
                           {ShortNumbers, catalog.ShortOutlineNumber()}});
}

bool CDlgIndexView::Apply()
{
    // The caret choice is the user's habit rather than part of the document's content.
    m_data.environment.OpenTabWhenCreateFunction = m_openNewTab->isChecked() ? 1 : 0;
    // Without a MarkChanged call, storing this choice neither marks the document modified nor adds
    // a refresh bit.
    return true;
}
