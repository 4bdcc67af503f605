/*
 * Paints the slider through its style in three passes, and clips the pass of the tick marks so
 * that the one at the minimum falls outside. Both methods work from one style option, so the clip
 * follows the direction the style draws in.
 */
#include "platform/ui/CInnerTickSlider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

void CInnerTickSlider::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    QPainter painter(this);
    const auto draw = [&](QStyle::SubControls parts) {
        option.subControls = parts;
        style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    };
    // In the styles' own order, so that the handle covers a mark it stands on.
    draw(QStyle::SC_SliderGroove);
    // An interval of 0 draws no marks, as the clip is measured from the interval.
    if (tickPosition() != NoTicks && tickInterval() > 0) {
        painter.save();
        painter.setClipRect(BeyondMinimumMark(option));
        draw(QStyle::SC_SliderTickmarks);
        painter.restore();
    }
    draw(QStyle::SC_SliderHandle);
}

QRect CInnerTickSlider::BeyondMinimumMark(const QStyleOptionSlider &option) const
{
    const bool horizontal = orientation() == Qt::Horizontal;
    const int handle = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
    const int span = (horizontal ? width() : height()) - handle;
    const auto pixelOf = [&](int value) {
        return QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, option.upsideDown) +
               handle / 2;
    };
    const int minimumMark = pixelOf(minimum());
    // For 0 to 192 by 128 on a span of 192 with a handle of 20, the minimum lies at 10, the middle
    // (value 64) at 74 and the mark at 138, so a clip from 74 on keeps only the latter.
    const int middle = pixelOf(minimum() + tickInterval() / 2);
    // Upside down, the minimum lies at the far end and the part before the middle is kept.
    const int from = minimumMark < middle ? middle : 0;
    const int to = minimumMark < middle ? (horizontal ? width() : height()) : middle;
    return horizontal ? QRect(from, 0, to - from, height()) : QRect(0, from, width(), to - from);
}
