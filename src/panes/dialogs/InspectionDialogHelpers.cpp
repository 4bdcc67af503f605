/*
 * Small building blocks for dialogs: a message box that also works without application services,
 * makers for controls that carry a numeric id, and a reader for the selected list row. The makers
 * give each control a Qt parent, which owns and deletes it.
 */
#include "panes/dialogs/InspectionDialogHelpers.h"

#include "platform/ui/WidgetIds.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTreeWidget>

namespace InspectionDialogs {

CCoreServices::Answer Ask(const QString &text, CCoreServices::Icon icon, CCoreServices::Buttons buttons)
{
    CCoreServices *services = CCoreServices::Instance();
    if (services)
        return services->MessageBox(text, icon, buttons);
    // Nobody is asked here, so the caller goes on as if the user had agreed: OkCancel gives Ok,
    // not Cancel.
    return buttons == CCoreServices::Buttons::Ok || buttons == CCoreServices::Buttons::OkCancel
               ? CCoreServices::Answer::Ok
               : CCoreServices::Answer::Yes;
}

QTreeWidget *MakeListControl(QWidget *parent, int id, int columns)
{
    auto *list = new QTreeWidget(parent);
    SetControlId(list, id);
    list->setColumnCount(columns);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->header()->setStretchLastSection(false);
    return list;
}

QGroupBox *MakeGroup(QWidget *parent, int id, const QString &title)
{
    auto *group = new QGroupBox(title, parent);
    SetControlId(group, id);
    return group;
}

QRadioButton *MakeRadio(QWidget *parent, int id, const QString &text)
{
    auto *radio = new QRadioButton(text, parent);
    SetControlId(radio, id);
    return radio;
}

int SelectedRow(const QTreeWidget *list)
{
    const QTreeWidgetItem *item = list->currentItem();
    // Qt can keep a current item after its selection was cleared, so being current alone does not
    // count.
    if (!item || !item->isSelected())
        return -1;
    return list->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item));
}

} // namespace InspectionDialogs
