#pragma once

#include <QSlider>

class QStyleOptionSlider;

// A slider whose tick marks stand at every tick interval after its minimum but
// not at the minimum itself, where the styles draw one as well: a range of 0 to
// 192 with the interval 128 shows the one mark at 128.
class CInnerTickSlider : public QSlider
{
    Q_OBJECT

  public:
    using QSlider::QSlider;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    // The part of the slider beyond the middle between the minimum and the first mark after it.
    QRect BeyondMinimumMark(const QStyleOptionSlider &option) const;
};
