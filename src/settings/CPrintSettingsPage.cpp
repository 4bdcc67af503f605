/*
 * Holds what the print pages share: showEvent records that the page was opened, Store consults
 * that flag before it calls the derived page's Apply, and static helpers convert texts, zooms and
 * ranges.
 */
#include "settings/CPrintSettingsPage.h"

#include "catalogue/CMessageCatalog.h"
#include "platform/ui/WidgetIds.h"

#include <QComboBox>
#include <QRadioButton>

CPrintSettingsPage::CPrintSettingsPage(const QString &title, int dialogId, const QString &name,
                                       QWidget *parent)
    : CSheetPage(title, parent)
{
    SetDialogId(this, dialogId);
    setObjectName(name);
}

// A page that was not shown counts as stored successfully.
bool CPrintSettingsPage::Store()
{
    return !m_shown || Apply();
}

void CPrintSettingsPage::showEvent(QShowEvent *event)
{
    m_shown = true;
    CSheetPage::showEvent(event);
}

QString CPrintSettingsPage::Text(const QString &japanese, const QString &english)
{
    return Capitalize(CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage()) ? japanese : english);
}

// A zoom outside kZoomPercents, such as 90, selects nothing. SelectedZoom then returns 100, so 90
// is not carried through.
QComboBox *CPrintSettingsPage::MakeZoomList(QWidget *parent, int id, uint16_t zoom)
{
    auto *list = new QComboBox(parent);
    SetControlId(list, id);
    for (uint16_t percent : kZoomPercents)
        list->addItem(QString::number(percent), int(percent));
    list->setCurrentIndex(list->findData(int(zoom)));
    return list;
}

uint16_t CPrintSettingsPage::SelectedZoom(const QComboBox *list)
{
    return list->currentIndex() < 0 ? kUnlistedZoom : uint16_t(list->currentData().toInt());
}

// A scope outside 0 to 2 leaves the buttons unchanged.
void CPrintSettingsPage::CheckRange(QRadioButton *const (&buttons)[3], int scope)
{
    if (scope >= 0 && scope < 3)
        buttons[scope]->setChecked(true);
}

// The result is also 2 when no button is checked.
int32_t CPrintSettingsPage::CheckedRange(QRadioButton *const (&buttons)[3])
{
    return buttons[0]->isChecked() ? 0 : buttons[1]->isChecked() ? 1 : 2;
}
