/*
 * Serves a tree to Qt views from one flat vector, in which an entry's position is its number and
 * also the internal id of its model index. Parents and children are stored as such numbers, so
 * moving through the tree is plain lookup. Removal blanks entries in place rather than erasing
 * them, which keeps the other numbers valid. The methods that change an entry use its number
 * without a range check, so callers must pass one that exists since the last Reset.
 */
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
    m_removed = 0;
    endResetModel();
}

void CTocModel::Restate(int entry, QString text, int image)
{
    stEntry &shown = m_entries[size_t(entry)];
    shown.text = std::move(text);
    shown.image = image;
}

void CTocModel::SetPathLevel(int entry, size_t level, uint32_t position)
{
    m_entries[size_t(entry)].path[level] = position;
}

void CTocModel::RemoveEntry(int entry)
{
    const stEntry &removed = m_entries[size_t(entry)];
    const int parent = removed.parent;
    const int row = removed.row;
    // The root has no parent row to be taken from, so it stays. A second removal of the same entry
    // also ends here, as a blanked entry has parent -1.
    if (parent < 0)
        return;
    // Qt wants this call while the rows are still in place, and endRemoveRows() once they are
    // gone.
    beginRemoveRows(IndexOf(parent), row, row);
    std::vector<int> &siblings = m_entries[size_t(parent)].children;
    siblings.erase(siblings.begin() + row);
    // After the erase, i is already the new row: with row 1 of four removed, the old rows 2 and 3
    // become 1 and 2.
    for (size_t i = size_t(row); i < siblings.size(); ++i)
        m_entries[size_t(siblings[i])].row = int(i);
    ForgetSubtree(entry);
    endRemoveRows();
}

void CTocModel::ForgetSubtree(int entry)
{
    // A list of pending entries replaces recursion, so the depth of the tree does not matter to
    // the call stack.
    std::vector<int> pending{entry};
    while (!pending.empty()) {
        stEntry &gone = m_entries[size_t(pending.back())];
        pending.pop_back();
        // The children have to be noted before the entry is blanked, which empties its list.
        pending.insert(pending.end(), gone.children.begin(), gone.children.end());
        gone = stEntry();
        ++m_removed;
    }
}

void CTocModel::SetText(int entry, QString text)
{
    m_entries[size_t(entry)].text = std::move(text);
    const QModelIndex changed = IndexOf(entry);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
}

const CTocModel::stEntry *CTocModel::EntryOf(const QModelIndex &index) const
{
    // Another model's index may carry any internal id, so the model is compared before the id is
    // used as a position.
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
    // The invisible top level has exactly one row, entry 0, unless the model is empty.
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
    // The root's parent number of -1 becomes an invalid index, which is how Qt recognises a
    // top-level item.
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
        // The image number is used unchecked, so it must lie within the picture strip.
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
    // EntryOf gives read access only, so the write goes through the vector with the same id.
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
