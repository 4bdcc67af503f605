#pragma once

// The rows of the function list pane as a user reads and picks them.

#include "panes/CFunctionListView.h"
#include "panes/ControlIds.h"
#include "platform/ui/WidgetIds.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QString>
#include <QStringList>
#include <QTreeView>

inline QTreeView *FunctionListRows(const QWidget *view)
{
    return view ? FindControl<QTreeView>(view, FunctionListView::List) : nullptr;
}

inline int RowCount(const QTreeView *list)
{
    return list->model()->rowCount();
}

inline QString CellText(const QTreeView *list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}

inline QStringList ColumnTexts(const QTreeView *list, int column)
{
    QStringList texts;
    for (int row = 0; row < RowCount(list); ++row)
        texts.append(CellText(list, row, column));
    return texts;
}

// The first row that shows the name, or -1.
inline int RowNamed(const QTreeView *list, const QString &name)
{
    return int(ColumnTexts(list, CFunctionListView::NameColumn).indexOf(name));
}

// Adds the row to the selection, as a Ctrl+click does.
inline void SelectRow(QTreeView *list, int row)
{
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

inline QString Heading(const QTreeView *list, int column, int role = Qt::DisplayRole)
{
    return list->model()->headerData(column, Qt::Horizontal, role).toString();
}
