#pragma once

#include <QStyledItemDelegate>

class QTreeView;

// Lets the texts of a tree view's cells wrap onto more lines where their column is
// too narrow, the rows growing to hold them, and lays the rows out again when a
// column changes its width. The view wraps words (QTreeView::setWordWrap).
class CWrappingItemDelegate : public QStyledItemDelegate
{
  public:
    explicit CWrappingItemDelegate(QTreeView *view);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  private:
    QTreeView *m_view;
};
