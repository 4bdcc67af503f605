/*
 * Paints a plus or minus sign and folds or unfolds a box's subtree on a left click. Toggle flips
 * the button's flag, marks the index item to match and only then has the view lay itself out,
 * while SetCollapsed changes the button alone.
 */
#include "panes/CToggleButton.h"

#include "panes/CFunctionUnit.h"
#include "panes/CHierarchicalViewBase.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

CToggleButton::CToggleButton(CHierarchicalViewBase &view, CFunctionUnit &box, bool collapsed, QWidget *parent)
    : QWidget(parent), m_view(view), m_box(box), m_collapsed(collapsed)
{
    setFocusPolicy(Qt::ClickFocus);
}

QString CToggleButton::Text() const
{
    return m_collapsed ? QStringLiteral("+") : QStringLiteral("-");
}

void CToggleButton::SetCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    update();
}

void CToggleButton::Toggle()
{
    m_collapsed = !m_collapsed;
    if (CAbstractIndexItem *item = m_box.Item())
        CFunctionUnit::MarkFolded(*item, m_collapsed);
    m_view.Relayout(false);
    repaint();
}

void CToggleButton::paintEvent(QPaintEvent *)
{
    // isVisible() is also false when a parent widget is hidden, and nothing is painted then.
    if (!m_box.isVisible())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, Text());
}

void CToggleButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the pressed widget even when the pointer has left it, so dragging
    // off the button cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Toggle();
}
