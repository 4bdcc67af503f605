/*
 * Measures a row by its own content and again by a sample of mixed scripts, and keeps the greater
 * height; the width stays that of the content.
 */
#include "platform/ui/CUniformRowDelegate.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

QSize CUniformRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem sample(option);
    sample.text = QStringLiteral("Ag漢あ∀∃");
    // The style measures the text only where this flag is set.
    sample.features |= QStyleOptionViewItem::HasDisplay;
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const int mixedRow = style->sizeFromContents(QStyle::CT_ItemViewItem, &sample, QSize(), widget).height();
    hint.setHeight(std::max(hint.height(), mixedRow));
    return hint;
}
