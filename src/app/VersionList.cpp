/*
 * Builds and fills the list of stored versions and converts between its rows and the history's
 * indexes. The rows run opposite to the history, so a selected row has to go through
 * HistoryIndexOfRow before it is used as an index. An empty list has no columns either; they come
 * and go with its content.
 */
#include "app/VersionList.h"

#include "catalogue/CMessageCatalog.h"
#include "model/stDocumentHeader.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

QTreeWidget *NewVersionListControl(int controlId)
{
    auto *list = new QTreeWidget;
    SetControlId(list, controlId);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Sorting by a heading would break the fixed relation between row and history index.
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(false);
    list->setColumnCount(0);
    return list;
}

void FillVersionList(QTreeWidget *list, const stVersionHistory &history, const VersionColumnWidths &widths)
{
    ClearVersionList(list);
    const CMessageCatalog &catalog = GetMessageCatalog();
    // The list has no columns after clearing; setting the labels creates them, so this must
    // precede the column widths.
    list->setHeaderLabels(
        {catalog.VersionOfDocument(), catalog.Date(), catalog.Author(), catalog.VersionComment()});
    for (int column = 0; column < int(widths.size()); ++column)
        list->setColumnWidth(column, widths[column]);
    // Headings longer than the designed widths (English ones are) widen their columns,
    // and the list widens so that every heading stays in view.
    FitColumnsToHeadings(list->header());
    // Frame and scroll bar are added to the header's length: 400 for the columns, a frame of 1 and
    // a scroll bar of 16 give 418.
    list->setMinimumWidth(list->header()->length() + 2 * list->frameWidth() +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    for (int index = 0; index < history.count; ++index) {
        const stVersionHistory::Entry &entry = history.entries[index];
        // Inserting at the top puts the last entry first: entries 0, 1, 2 become rows 2, 1, 0.
        list->insertTopLevelItem(0,
                                 new QTreeWidgetItem({entry.label, entry.time, entry.author, entry.comment}));
    }
}

void ClearVersionList(QTreeWidget *list)
{
    list->clear();
    // Clearing removes the rows but leaves the header, so the columns are taken away separately.
    list->setColumnCount(0);
}

int SelectionMark(const QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        return -1;
    return list->indexOfTopLevelItem(selected.first());
}

void SetSelectionMark(QTreeWidget *list, int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    // A row outside the list, -1 included, leaves the selection as it is.
    if (!item)
        return;
    list->setCurrentItem(item);
    item->setSelected(true);
}

// With 3 entries, row 0 gives index 2 and row 2 gives index 0. The row must be a real one: -1 for
// no selection would give 3, which is past the last entry.
int HistoryIndexOfRow(const stVersionHistory &history, int row)
{
    return history.count - 1 - row;
}
