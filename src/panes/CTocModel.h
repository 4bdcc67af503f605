#pragma once

#include "model/CZupFunction.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QString>

#include <optional>
#include <vector>

// The rows of the table of contents in outline-number order, one column deep,
// for a tree view that lays out and paints only the rows in sight. The index
// tree is rebuilt by value after every change, so each entry keeps what it
// shows (text, picture, check box) from the fill and finds its index item by
// path rather than by address.
class CTocModel : public QAbstractItemModel
{
    Q_OBJECT

  public:
    struct stEntry
    {
        OutlinePath path;
        const CZupFunction *function = nullptr;
        QString text;
        int image = 0;
        // Empty: the entry has no check box.
        std::optional<Qt::CheckState> check;
        // The parent's entry number (none for the root) and the place among its children.
        int parent = -1;
        int row = 0;
        std::vector<int> children;
    };

    // The pictures are the view's image strip, which outlives the model.
    CTocModel(const QIcon *pictures, QObject *parent);

    // Takes the entries, each parent before its children and the root first.
    void Reset(std::vector<stEntry> entries);
    // Every entry made since the last reset, the removed ones too (with no function, path or
    // children): an entry's number stays what it was, as the views' indexes keep it.
    const std::vector<stEntry> &Entries() const { return m_entries; }
    // The entries in the tree, the removed ones left out.
    size_t EntryCount() const { return m_entries.size() - m_removed; }
    // Gives one entry another text, the rest of the tree unchanged.
    void SetText(int entry, QString text);
    // Gives one entry another text and picture without telling the views, which the caller repaints.
    void Restate(int entry, QString text, int image);
    // Takes the entry and its subtree out of the tree; its younger siblings move up a row.
    void RemoveEntry(int entry);
    // Sets a path's level in an entry's path, the views untold (its outline number moved).
    void SetPathLevel(int entry, size_t level, uint32_t position);
    // The entry an index of this model stands for, or null.
    const stEntry *EntryOf(const QModelIndex &index) const;
    QModelIndex IndexOf(int entry) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

  private:
    void ForgetSubtree(int entry);

    const QIcon *m_pictures;
    std::vector<stEntry> m_entries;
    size_t m_removed = 0;
};
