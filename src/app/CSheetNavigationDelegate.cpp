/*
 * Turns the leading spaces of a title into an indent of the whole item. The base class's paint and
 * sizeHint call initStyleOption themselves, so they work on the text without its spaces, and the
 * indent is added separately to the rectangle and to the width.
 */
#include "app/CSheetNavigationDelegate.h"

namespace {

qsizetype LeadingSpaces(const QString &text)
{
    qsizetype count = 0;
    while (count < text.size() && text[count] == u' ')
        ++count;
    return count;
}

} // namespace

int CSheetNavigationDelegate::Indent(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The spaces alone, in a run of their own, are as wide in every title.
    const qsizetype spaces = LeadingSpaces(index.data(Qt::DisplayRole).toString());
    // With three leading spaces in a font whose space is 4 pixels wide, this gives about 12.
    return option.fontMetrics.horizontalAdvance(QString(spaces, u' '));
}

void CSheetNavigationDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base call fills in the text, so it has to come before the stripping.
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = option->text.mid(LeadingSpaces(option->text));
}

void CSheetNavigationDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem indented(option);
    // Only the left edge moves; the right edge stays, so a deeper item has less room.
    indented.rect.setLeft(option.rect.left() + Indent(option, index));
    QStyledItemDelegate::paint(painter, indented, index);
}

QSize CSheetNavigationDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The base measured the stripped text, so the indent is added back.
    return {size.width() + Indent(option, index), size.height()};
}
