// The zoom slider marks 100 % alone: the styles also draw a mark at the
// slider's minimum, which this slider leaves out.

#include "platform/ui/CInnerTickSlider.h"

#include <QImage>
#include <QSlider>

#include <gtest/gtest.h>
#include <set>

namespace {

// The rows of the slider's left edge where a tick mark is drawn: a mark is a
// short line across the margin that the groove and handle leave free.
std::set<int> MarkRows(QSlider &slider)
{
    slider.setRange(0, 192);
    slider.setTickInterval(128);
    slider.setTickPosition(QSlider::TicksBothSides);
    slider.setValue(96);
    slider.resize(40, 240);
    const QImage picture = slider.grab().toImage();
    const QColor background = picture.pixelColor(0, 0);
    std::set<int> rows;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < 4; ++x) {
            if (picture.pixelColor(x, y) != background) {
                rows.insert(y);
                break;
            }
        }
    }
    // Neighbouring rows are one mark.
    std::set<int> marks;
    int previous = -2;
    for (int row : rows) {
        if (row != previous + 1)
            marks.insert(row);
        previous = row;
    }
    return marks;
}

TEST(InnerTickSliderTest, OnlyTheMarkAfterTheMinimumIsDrawn)
{
    QSlider plain(Qt::Vertical);
    CInnerTickSlider inner(Qt::Vertical);
    // The style draws the minimum's mark, at the bottom of an upright slider,
    // and the one at 128 above it.
    const std::set<int> both = MarkRows(plain);
    ASSERT_EQ(both.size(), 2u);
    const std::set<int> marks = MarkRows(inner);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(*marks.begin(), *both.begin());
}

} // namespace
