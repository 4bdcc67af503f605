#include "app/CLookStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

namespace {

// The icon's shapes painted in one colour, at each of its sizes.
QIcon Recoloured(const QIcon &icon, const QColor &colour)
{
    QIcon recoloured;
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        sizes.append(QSize(16, 16));
    for (const QSize &size : sizes) {
        QPixmap pixmap = icon.pixmap(size);
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), colour);
        painter.end();
        recoloured.addPixmap(pixmap);
    }
    return recoloured;
}

} // namespace

CLookStyle::CLookStyle(QStyle *base) : QProxyStyle(base) {}

void CLookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (element != PE_IndicatorBranch || !option || (option->state & State_Selected)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The arrows take the window-text colour, which a dark look makes light: on the
    // item view's own ground they take its text colour instead.
    QStyleOption onBase(*option);
    onBase.palette.setColor(QPalette::WindowText, option->palette.color(QPalette::Text));
    QProxyStyle::drawPrimitive(element, &onBase, painter, widget);
}

void CLookStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                    QPainter *painter, const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (control != CC_ToolButton || !button || !widget || !widget->inherits("QDockWidgetTitleButton")) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The buttons' pictures are drawn dark whatever the title's ground: they take its text colour.
    QStyleOptionToolButton coloured(*button);
    coloured.icon = Recoloured(button->icon, button->palette.color(QPalette::WindowText));
    QProxyStyle::drawComplexControl(control, &coloured, painter, widget);
}
