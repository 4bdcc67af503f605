#pragma once

#include <QStyledItemDelegate>

// Gives every row of a view the height of a row that mixes Latin, Japanese and logic signs, so
// that rows of Latin text alone stand as high as their Japanese neighbours.
class CUniformRowDelegate : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
