/*
 * Gives settings pages a life cycle that hangs on one flag. The first show event sets it and calls
 * the page's Fill; Validate and Store pass on to Check and Apply only when it is set, and
 * otherwise report success. The static helpers set and read controls for the derived pages.
 */
#include "settings/CEnvironmentPage.h"

#include "catalogue/CMessageCatalog.h"
#include "editor/FontControls.h"
#include "model/CCoreServices.h"
#include "model/Palette.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QComboBox>

CEnvironmentPage::CEnvironmentPage(const QString &title, int dialogId, QWidget *parent)
    : CSheetPage(title, parent)
{
    SetDialogId(this, dialogId);
}

bool CEnvironmentPage::Validate()
{
    return !m_filled || Check();
}

bool CEnvironmentPage::Store()
{
    return !m_filled || Apply();
}

void CEnvironmentPage::showEvent(QShowEvent *event)
{
    // Later shows skip Fill, so edits survive a switch to another page and back.
    if (!m_filled) {
        m_filled = true;
        Fill();
    }
    CSheetPage::showEvent(event);
}

void CEnvironmentPage::MarkChanged(int bits)
{
    // Bits only accumulate. A call with 0 adds none but still marks the document modified.
    m_changes |= bits;
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}

void CEnvironmentPage::SetControlTexts(QWidget *page, std::initializer_list<std::pair<int, QString>> texts)
{
    for (const auto &[id, text] : texts)
        SetControlText(page, id, text);
}

QComboBox *CEnvironmentPage::MakeColorList(QWidget *parent, int id)
{
    auto *list = new QComboBox(parent);
    SetControlId(list, id);
    return list;
}

void CEnvironmentPage::SelectColor(QComboBox *list, int index)
{
    // The names are added at the first selection, not in MakeColorList; until then ChosenColor
    // finds no selection and returns the stored value.
    if (list->count() == 0)
        list->addItems(PaletteColorNames());
    list->setCurrentIndex(index >= 0 && index < int(kPalette.size()) ? index : -1);
}

uint8_t CEnvironmentPage::ChosenColor(const QComboBox *list, uint8_t stored)
{
    return list->currentIndex() >= 0 ? uint8_t(list->currentIndex()) : stored;
}

QString CEnvironmentPage::PluralTermTitle(QStringView key)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (CMessageCatalog::IsJapanese(catalog.GetLanguage()))
        return Capitalize(catalog.GetTerms().GetEntry(key, kLanguageJapanese, u""));
    return Capitalize(catalog.GetTerms().GetEntry(key, kLanguageEnglish, kNumberPlural));
}

bool CEnvironmentPage::Refuse(const QString &warning, QWidget *field)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(warning, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
    if (field)
        field->setFocus();
    // The constant result lets a Check override end with one return statement.
    return false;
}
