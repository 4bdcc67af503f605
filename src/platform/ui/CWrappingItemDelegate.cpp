#include "platform/ui/CWrappingItemDelegate.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

CWrappingItemDelegate::CWrappingItemDelegate(QTreeView *view) : QStyledItemDelegate(view), m_view(view)
{
    // The rows' heights follow the widths, once the header has settled them.
    connect(
        view->header(), &QHeaderView::sectionResized, view, [view] { view->doItemsLayout(); },
        Qt::QueuedConnection);
}

QSize CWrappingItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The view measures its rows without the cells' widths; the style wraps a text only
    // within a valid rectangle.
    QStyleOptionViewItem sized(option);
    sized.rect.setWidth(m_view->columnWidth(index.column()));
    sized.rect.setHeight(std::max(1, sized.rect.height()));
    return QStyledItemDelegate::sizeHint(sized, index);
}
