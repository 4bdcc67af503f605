#pragma once

#include "app/CLookStyle.h"

#include <QHash>

class QDockWidget;

// Draws the tabs of a main window's docked panes with the panes' short captions: the tabs keep
// the panes' titles as their texts (the main window writes them there), and a pane with the
// dynamic property "tabCaption" shows that caption on its tab, on a tab as wide as the caption needs.
class CPaneTabStyle : public CLookStyle
{
  public:
    // Takes over the base style.
    explicit CPaneTabStyle(QStyle *base);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;

  private:
    // The short caption of the pane whose tab in the widget, a tab bar of a main window, shows
    // the title; empty for any other tab.
    static QString CaptionFor(const QWidget *widget, const QString &title);
    // The width of the text in the widget's font. A tab bar asks for its tabs' sizes at each
    // change of its tabs; each text is measured once per font.
    int TextWidth(const QWidget &widget, const QFontMetrics &metrics, const QString &text) const;

    mutable QHash<QString, int> m_textWidths;
};
