#pragma once

#include <QStyledItemDelegate>

// Draws the page list of a property sheet, where a title's leading spaces say how deep
// it stands under the one before: each space indents by the width of a space of the
// list's font, whatever script the title is in, so that siblings line up.
class CSheetNavigationDelegate : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

  private:
    static int Indent(const QStyleOptionViewItem &option, const QModelIndex &index);
};
