/*
 * Draws the name label of a box and handles the mouse over it. The setters ask for a repaint only
 * when the text or alignment really changes. A mouse move shows a tip made from the index item, if
 * one is set, and a left press is passed on to the box.
 */
#include "panes/CStaticEx.h"

#include "model/CAbstractIndexItem.h"
#include "panes/CFunctionUnit.h"
#include "platform/ui/PlainTextTip.h"
#include "platform/ui/WidgetIds.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// One position for all labels: the tip is set again only where the mouse moved to.
QPoint g_lastTipPosition(-1, -1);
} // namespace

Qt::Alignment BoxTextAlignment(int alignment)
{
    switch (alignment) {
    case 0:
        return Qt::AlignLeft;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignHCenter;
    }
}

CStaticEx::CStaticEx(CFunctionUnit &box)
    : QWidget(&box), m_box(box), m_text(QString::fromLatin1(kPlaceholder))
{
    SetControlId(this, kControlId);
    // Without tracking, move events come only while a button is held, and hovering would show no
    // tip.
    setMouseTracking(true);
}

void CStaticEx::SetText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void CStaticEx::SetAlignment(int alignment)
{
    const Qt::Alignment aligned = BoxTextAlignment(alignment);
    if (aligned == m_alignment)
        return;
    m_alignment = aligned;
    update();
}

QString CStaticEx::TipText(const CAbstractIndexItem &item)
{
    const QString number = FormatOutlineNumber(item.path);
    QString text = number + u' ' + item.GetDisplayName();
    // With number "1.2", name "Init" and label "F7" the tip is "1.2 Init (F7)"; with label "1.2"
    // it is just "1.2 Init".
    if (item.function && item.function->GetLabel() != number)
        text += QStringLiteral(" (") + item.function->GetLabel() + u')';
    return text;
}

void CStaticEx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), m_alignment | Qt::AlignTop | Qt::TextWordWrap, m_text);
}

void CStaticEx::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_item)
        return;
    const QPoint position = event->globalPosition().toPoint();
    if (position == g_lastTipPosition)
        return;
    // The item is read afresh on each such move, so the pointer given to SetItem must be replaced
    // or cleared before its item is destroyed.
    const QString tip = PlainTextTip(TipText(*m_item));
    setToolTip(tip);
    QToolTip::showText(position, tip, this);
    g_lastTipPosition = position;
}

void CStaticEx::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The diagram takes the keyboard, as a click on the box itself gives it.
    if (QWidget *diagram = m_box.parentWidget())
        diagram->setFocus();
    m_box.OnClicked();
}
