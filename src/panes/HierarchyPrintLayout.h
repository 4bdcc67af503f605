#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <climits>
#include <functional>
#include <vector>

class CAbstractIndexItem;

// The printed hierarchical index, free of widgets: the boxes laid out again
// from a start item, unzoomed and uncollapsed, and cut into printer pages.
namespace HierarchyPrintLayout {

inline constexpr int kNoLevelLimit = INT_MAX;

struct stSizes
{
    int boxWidth = 140;
    int boxHeight = 50;
    int gapX = 20;
    int gapY = 20;
};

// One printed box: left, top, right (exclusive), bottom (exclusive) in
// unscaled units, its item and the entry of its parent box (-1 for none).
struct stPrintBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    const CAbstractIndexItem *item = nullptr;
    int parent = -1;
};

// Told the boxes laid out so far; its false stops the layout.
using LayoutGoesOn = std::function<bool(size_t boxes)>;

// Lays out the start item and its subtree from the level (the root's level is
// 0, one row above y 0) down to the limit, each parent centred over its
// subtree; the entries come in post-order. Empty when stopped.
std::vector<stPrintBox> LayoutPrintItems(const CAbstractIndexItem &start, int level, int limit,
                                         const stSizes &sizes, const LayoutGoesOn &goesOn = {});

// The scale of every printed coordinate from the height of a blank in the
// base font: a tenth of it, rounded, and at least 1 so that no page is blank.
int PrintScale(int blankHeight);

// True when a corner's x lies in the rectangle's horizontal range and a y of
// the box in its vertical range (bounds included).
bool BoxTouchesRect(const QRect &box, const QRect &rect);
// True when an end lies in the rectangle, or the segment crosses it whole.
bool SegmentTouchesRect(QPoint from, QPoint to, const QRect &rect);

// Names keep their head and end in "..."; outline numbers keep head and tail
// around "..."; empty when not even one character fits. Of a long text only as much is
// measured as could fit, so that the cost follows the width, not the text.
QString CutPrintedText(const QString &text, bool outlineNumber, int usableWidth,
                       const std::function<int(const QString &)> &measure);

} // namespace HierarchyPrintLayout
