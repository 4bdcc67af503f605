/*
 * Shows dock tabs under a caption stored as a property on the dock, while the tab's text remains
 * the dock's window title. Drawing and sizing both ask CaptionFor, so a tab gets the width its
 * drawn text needs. Where it returns an empty string, the base style's result stands.
 */
#include "app/CPaneTabStyle.h"

#include "app/PaneTabBars.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QStyleOptionTab>
#include <QTabBar>

namespace {

bool IsVertical(QTabBar::Shape shape)
{
    switch (shape) {
    case QTabBar::RoundedWest:
    case QTabBar::RoundedEast:
    case QTabBar::TriangularWest:
    case QTabBar::TriangularEast:
        return true;
    default:
        return false;
    }
}

} // namespace

CPaneTabStyle::CPaneTabStyle(QStyle *base) : CLookStyle(base) {}

QString CPaneTabStyle::CaptionFor(const QWidget *widget, const QString &title)
{
    if (!qobject_cast<const QTabBar *>(widget) || title.isEmpty())
        return {};
    // Only a tab bar that is a direct child of a main window qualifies, and only docks directly
    // under that window are searched. The title is the link, so with equal titles the first dock
    // found decides. A dock without the property gives an empty caption.
    const auto *frame = qobject_cast<const QMainWindow *>(widget->parentWidget());
    if (!frame)
        return {};
    for (const QDockWidget *dock : frame->findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly))
        if (dock->windowTitle() == title)
            return dock->property(PaneTabBars::kTabCaptionProperty).toString();
    return {};
}

void CPaneTabStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    const QString caption = element == CE_TabBarTabLabel && tab ? CaptionFor(widget, tab->text) : QString();
    if (caption.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The option is const, so the caption goes into a copy.
    QStyleOptionTab captioned(*tab);
    captioned.text = caption;
    QProxyStyle::drawControl(element, &captioned, painter, widget);
}

int CPaneTabStyle::TextWidth(const QWidget &widget, const QFontMetrics &metrics, const QString &text) const
{
    // The font is part of the key, so a changed font is measured anew instead of getting the old
    // widths.
    const QString key = widget.font().key() + u'\n' + text;
    const auto found = m_textWidths.constFind(key);
    if (found != m_textWidths.constEnd())
        return *found;
    return *m_textWidths.insert(key, metrics.size(Qt::TextShowMnemonic, text).width());
}

// The tab bar measures the title into the size it asks for: the caption takes its place.
QSize CPaneTabStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                      const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    const QString caption = type == CT_TabBarTab && tab ? CaptionFor(widget, tab->text) : QString();
    if (caption.isEmpty())
        return result;
    // A title 120 wide and a caption 50 wide save 70, so a tab of 150 becomes 80. A caption wider
    // than the title makes this negative and the tab grows.
    const int saved =
        TextWidth(*widget, tab->fontMetrics, tab->text) - TextWidth(*widget, tab->fontMetrics, caption);
    // Text on vertical tabs runs along the height, so the saving comes off there.
    if (IsVertical(tab->shape))
        result.rheight() -= saved;
    else
        result.rwidth() -= saved;
    return result;
}
