/*
 * Draws the focus ring as a child widget that covers the whole area but is masked down to its
 * edge. It watches the area's events to keep its size and its place on top.
 */
#include "app/CFocusAreaMark.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int kRingWidth = 2;

} // namespace

CFocusAreaMark::CFocusAreaMark(QWidget &area) : QWidget(&area)
{
    setObjectName(QStringLiteral("FocusAreaMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    area.installEventFilter(this);
    FitToArea();
    show();
}

bool CFocusAreaMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            FitToArea();
        // A control the area adds later would lie over the ring.
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void CFocusAreaMark::FitToArea()
{
    const QRect area = parentWidget()->rect();
    setGeometry(area);
    // Cuts out the inside: in an area of 100 by 40 pixels a hole of 96 by 36 is left.
    setMask(QRegion(rect()).subtracted(
        QRegion(rect().adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth))));
    raise();
}

void CFocusAreaMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The mask limits this fill to the ring. The Active group keeps the colour the same in an
    // inactive window.
    painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
}
