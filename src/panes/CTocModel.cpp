#include "panes/CTocModel.h"

#include <utility>

CTocModel::CTocModel(const QIcon *pictures, QObject *parent)
    : QAbstractItemModel(parent), m_pictures(pictures)
{
}

void CTocModel::Reset(std::vector<stEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void CTocModel::SetText(int entry, QString text)
{
    m_entries[size_t(entry)].text = std::move(text);
    const QModelIndex changed = IndexOf(entry);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
}

const CTocModel::stEntry *CTocModel::EntryOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || index.internalId() >= m_entries.size())
        return nullptr;
    return &m_entries[index.internalId()];
}

QModelIndex CTocModel::IndexOf(int entry) const
{
    if (entry < 0 || size_t(entry) >= m_entries.size())
        return {};
    return createIndex(m_entries[size_t(entry)].row, 0, quintptr(entry));
}

QModelIndex CTocModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 && !m_entries.empty() ? createIndex(0, 0, quintptr(0)) : QModelIndex();
    const stEntry *entry = EntryOf(parent);
    if (!entry || size_t(row) >= entry->children.size())
        return {};
    return createIndex(row, 0, quintptr(entry->children[size_t(row)]));
}

QModelIndex CTocModel::parent(const QModelIndex &child) const
{
    const stEntry *entry = EntryOf(child);
    return entry ? IndexOf(entry->parent) : QModelIndex();
}

int CTocModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_entries.empty() ? 0 : 1;
    const stEntry *entry = parent.column() == 0 ? EntryOf(parent) : nullptr;
    return entry ? int(entry->children.size()) : 0;
}

int CTocModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool CTocModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant CTocModel::data(const QModelIndex &index, int role) const
{
    const stEntry *entry = EntryOf(index);
    if (!entry)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return entry->text;
    case Qt::DecorationRole:
        return m_pictures[entry->image];
    case Qt::CheckStateRole:
        return entry->check ? QVariant(int(*entry->check)) : QVariant();
    default:
        return {};
    }
}

bool CTocModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const stEntry *entry = EntryOf(index);
    if (!entry || role != Qt::CheckStateRole || !entry->check)
        return false;
    m_entries[index.internalId()].check = Qt::CheckState(value.toInt());
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CTocModel::flags(const QModelIndex &index) const
{
    const stEntry *entry = EntryOf(index);
    if (!entry)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (entry->check)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
