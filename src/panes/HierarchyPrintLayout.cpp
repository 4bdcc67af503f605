/*
 * Lays an item and its subtree out as equally sized boxes for printing, and answers the questions
 * of scale, overlap and text cutting. LayoutPrintItems starts a recursive walk whose shared state
 * collects the boxes in pre-order and carries the stop signal, then puts them in post-order and
 * renumbers the parents. The other functions keep no state between calls.
 */
#include "panes/HierarchyPrintLayout.h"

#include "model/CAbstractIndexItem.h"

#include <algorithm>

namespace HierarchyPrintLayout {

namespace {

const QString kDots = QStringLiteral("...");

// One walk's state, passed by reference through the recursion. Once stopped is set, the callback
// is not asked again and no more boxes are added.
struct stWalk
{
    const stSizes &sizes;
    int limit;
    const LayoutGoesOn &goesOn;
    std::vector<stPrintBox> boxes;
    bool stopped = false;
};

// Lays out the children (one start item for the top call) and returns the next free position.
QPoint LayoutPrintChildren(stWalk &walk, const std::vector<const CAbstractIndexItem *> &children,
                           QPoint cursor, int level, int parent)
{
    const stSizes &s = walk.sizes;
    // A leaf, or an item whose children lie at the limit, takes one slot of box and gap. A start
    // level at the limit therefore yields no boxes.
    if (children.empty() || level >= walk.limit)
        return {cursor.x() + s.boxWidth + s.gapX, cursor.y()};
    QPoint result = cursor;
    for (size_t i = 0; i < children.size(); ++i) {
        walk.stopped = walk.stopped || (walk.goesOn && !walk.goesOn(walk.boxes.size()));
        if (walk.stopped)
            return result;
        const CAbstractIndexItem &child = *children[i];
        // With the default sizes level 0 lies at -70, level 1 at 0 and level 2 at 70.
        const int y = (level - 1) * (s.gapY + s.boxHeight);
        cursor = {cursor.x(), y};
        stPrintBox box{cursor.x(), y, cursor.x() + s.boxWidth, y + s.boxHeight, &child, parent};
        if (i + 1 == children.size())
            result = {box.right + s.gapX, y};
        // The entry's own index is known only after its subtree: the children point at a placeholder.
        const size_t self = walk.boxes.size();
        walk.boxes.push_back(box);
        std::vector<const CAbstractIndexItem *> grandChildren;
        for (const CAbstractIndexItem &grandChild : child.children)
            grandChildren.push_back(&grandChild);
        cursor = LayoutPrintChildren(walk, grandChildren, cursor, level + 1, int(self));
        // A subtree wider than its box moves the box to the middle. With the default sizes two
        // leaf children fill 0 to 300 and return 320, so the parent at 0..140 shifts by (320 - 20
        // - 140) / 2 = 80 to 80..220.
        if (box.right + s.gapX < cursor.x()) {
            const int shift = (cursor.x() - s.gapX - box.right) / 2;
            box.left += shift;
            box.right += shift;
        }
        // Written back by index, as the recursion may have reallocated the vector.
        walk.boxes[self] = box;
    }
    if (result.x() < cursor.x())
        result = cursor;
    return result;
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

std::vector<stPrintBox> LayoutPrintItems(const CAbstractIndexItem &start, int level, int limit,
                                         const stSizes &sizes, const LayoutGoesOn &goesOn)
{
    stWalk walk{sizes, limit, goesOn, {}};
    LayoutPrintChildren(walk, {&start}, {0, 0}, level, -1);
    if (walk.stopped)
        return {};
    // Post-order: a box after its whole subtree, the parents renumbered to match.
    std::vector<int> order;
    std::vector<std::vector<int>> children(walk.boxes.size());
    std::vector<int> roots;
    for (size_t i = 0; i < walk.boxes.size(); ++i) {
        if (walk.boxes[i].parent < 0)
            roots.push_back(int(i));
        else
            children[size_t(walk.boxes[i].parent)].push_back(int(i));
    }
    // A std::function, so that the lambda can call itself. Parent 0 with children 1 and 2 comes
    // out as 1, 2, 0, so the children's parent entry becomes 2.
    const std::function<void(int)> visit = [&](int index) {
        for (int child : children[size_t(index)])
            visit(child);
        order.push_back(index);
    };
    for (int root : roots)
        visit(root);
    std::vector<int> position(walk.boxes.size());
    for (size_t i = 0; i < order.size(); ++i)
        position[size_t(order[i])] = int(i);
    std::vector<stPrintBox> boxes;
    for (int index : order) {
        stPrintBox box = walk.boxes[size_t(index)];
        box.parent = box.parent < 0 ? -1 : position[size_t(box.parent)];
        boxes.push_back(box);
    }
    return boxes;
}

// A blank 24 high gives 2, 25 gives 3, and 4 gives 0, raised to 1.
int PrintScale(int blankHeight)
{
    return std::max(1, int(blankHeight / 10.0 + 0.5));
}

bool BoxTouchesRect(const QRect &box, const QRect &rect)
{
    const int left = rect.left();
    // One more than QRect::right(), so a box that merely abuts the edge counts as touching.
    const int right = rect.left() + rect.width();
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    const int x2 = box.left() + box.width();
    const int y2 = box.top() + box.height();
    const bool x = InRange(box.left(), left, right) || InRange(x2, left, right);
    const bool y = InRange(box.top(), top, bottom) || InRange(y2, top, bottom);
    return x && y;
}

bool SegmentTouchesRect(QPoint from, QPoint to, const QRect &rect)
{
    const int left = rect.left();
    const int right = rect.left() + rect.width();
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    const auto inside = [&](QPoint p) { return InRange(p.x(), left, right) && InRange(p.y(), top, bottom); };
    if (inside(from) || inside(to))
        return true;
    const int x1 = std::min(from.x(), to.x());
    const int x2 = std::max(from.x(), to.x());
    const int y1 = std::min(from.y(), to.y());
    const int y2 = std::max(from.y(), to.y());
    return x1 < left && x2 > right && y1 > top && y2 < bottom;
}

QString CutPrintedText(const QString &text, bool outlineNumber, int usableWidth,
                       const std::function<int(const QString &)> &measure)
{
    // Heads of doubling length up to the first wider than the usable width, or the whole text.
    qsizetype wider = 1;
    for (;; wider *= 2) {
        wider = std::min(wider, text.size());
        if (measure(text.left(wider)) > usableWidth)
            break;
        if (wider == text.size())
            return text;
    }
    // The longest head that fits beside the dots lies below it: halved between the two.
    const int dots = measure(kDots);
    qsizetype fits = 0;
    // Here fits is 0 or a length that fits beside the dots, and wider is one that does not. With
    // 40 characters of 10 each, dots of 30 and 100 usable, the doubling stops at 16 and the
    // halving at 6, since 7 characters and the dots make exactly 100.
    while (wider - fits > 1) {
        const qsizetype middle = fits + (wider - fits) / 2;
        if (measure(text.left(middle)) + dots < usableWidth)
            fits = middle;
        else
            wider = middle;
    }
    if (fits == 0)
        return {};
    // A fit of 6 leaves a name 5 characters before the dots, and an outline number 2 on either
    // side.
    if (!outlineNumber)
        return text.left(fits - 1) + kDots;
    const qsizetype half = (fits - 1) / 2;
    return text.left(half) + kDots + text.right(half);
}

} // namespace HierarchyPrintLayout
