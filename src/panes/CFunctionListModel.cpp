/*
 * Serves the function list as a flat table whose rows are only ids, resolving each id through the
 * holder when a cell is painted. Changes to the order go through Reset or MoveRow, which bracket
 * them with the notifications the view needs to keep its indexes right. Changes to a record's
 * texts leave the ids alone and are announced by RowChanged or EveryRowChanged.
 */
#include "panes/CFunctionListModel.h"

#include "model/CFunctionHolder.h"
#include "panes/CFunctionListView.h"

#include <algorithm>
#include <utility>

CFunctionListModel::CFunctionListModel(const CFunctionHolder &holder, QObject *parent)
    : QAbstractTableModel(parent), m_holder(holder)
{
}

void CFunctionListModel::Reset(std::vector<uint64_t> ids)
{
    beginResetModel();
    m_ids = std::move(ids);
    endResetModel();
}

// A linear search from the top, so its cost grows with the number of rows.
int CFunctionListModel::RowOf(uint64_t id) const
{
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    return found == m_ids.end() ? -1 : int(found - m_ids.begin());
}

void CFunctionListModel::RowChanged(int row)
{
    Q_EMIT dataChanged(index(row, 0), index(row, kColumnCount - 1), {Qt::DisplayRole});
}

void CFunctionListModel::EveryRowChanged()
{
    // An empty list has no first or last index to span, so nothing is sent.
    if (!m_ids.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1), {Qt::DisplayRole});
}

// Example: moving row 1 to 2 in A B C D announces destination 3, the place before D in the old
// numbering. Erasing B leaves A C D, and inserting at 2 gives A C B D. Moving a row onto itself
// returns early, because Qt refuses such a move and it must not be ended without having begun.
void CFunctionListModel::MoveRow(int from, int to)
{
    if (from == to)
        return;
    // The model's own numbering counts the row where it stands.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    const uint64_t id = m_ids[size_t(from)];
    m_ids.erase(m_ids.begin() + from);
    m_ids.insert(m_ids.begin() + to, id);
    endMoveRows();
}

void CFunctionListModel::SetHeading(int column, const QString &heading, const QString &toolTip,
                                    Qt::Alignment alignment)
{
    m_headings[size_t(column)] = {heading, toolTip, alignment};
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

QString CFunctionListModel::CellText(const CZupFunction &function, int column)
{
    switch (column) {
    case CFunctionListView::OutlineColumn:
        return function.GetLabel();
    case CFunctionListView::PlacementColumn:
        return function.FormatPlacementCount();
    case CFunctionListView::FnCallColumn:
        return QString::number(function.CallCount);
    case CFunctionListView::NameColumn:
        return function.Name;
    // The label column, and also whatever column number has no case above.
    default:
        return function.UniqueLabel;
    }
}

int CFunctionListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows have no children; answering otherwise would make the tree
    // view show nested rows.
    return parent.isValid() ? 0 : int(m_ids.size());
}

int CFunctionListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CFunctionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_ids.size())
        return {};
    // Answered from the heading before the record is looked up, so a column's cells line up with
    // its title even when a record is gone.
    if (role == Qt::TextAlignmentRole)
        return int(m_headings[size_t(index.column())].alignment | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The lookup is repeated for each request and no pointer is kept, so a deleted record yields
    // an empty text.
    const CZupFunction *function = m_holder.FindById(m_ids[size_t(index.row())]);
    return function ? CellText(*function, index.column()) : QString();
}

QVariant CFunctionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    const stHeading &heading = m_headings[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return heading.text;
    case Qt::ToolTipRole:
        return heading.toolTip;
    case Qt::TextAlignmentRole:
        return int(heading.alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}
