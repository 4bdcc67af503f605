#pragma once

#include <QProxyStyle>

// Keeps the marks a look draws on its own ground visible whatever the tint:
// the branch arrows of trees and lists stand on the light ground of the item
// views in the text colour, and the title buttons of docked panes are drawn
// in the colour of the window texts of their title.
class CLookStyle : public QProxyStyle
{
  public:
    // Takes over the base style.
    explicit CLookStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
};
