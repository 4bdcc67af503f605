/*
 * Computes where the boxes of a tree diagram go, without drawing anything. Layout places the nodes
 * and settles the page, ConnectorLines derives the lines from those positions and so must run
 * after it, and FitZoom works back from a finished extent to zoom percentages. Node 0 is a root
 * without a box of its own; its children form the top row. Diagram coordinates span the full
 * width, and page coordinates are the same ones shifted left by the page's origin.
 */
#include "panes/HierarchyLayout.h"

#include "platform/ui/FontMapping.h"

#include <algorithm>

namespace HierarchyLayout {

namespace {

// A box is never drawn taller than this many times its width.
constexpr double kGoldenRatio = 1.618;

// What one pass shares down the recursion. It refers to the caller's node vector, which must not
// be resized meanwhile.
struct stPass
{
    std::vector<stNode> &nodes;
    const stMetrics &metrics;
    const stPages &pages;
    stBoxRect extent;
};

// The top is left out because the first row sits at 0 and no box lies above it.
void Grow(stBoxRect &extent, const stBoxRect &rect)
{
    extent.left = std::min(extent.left, rect.left);
    extent.right = std::max(extent.right, rect.right);
    extent.bottom = std::max(extent.bottom, rect.bottom);
}

void Place(stPass &pass, stNode &node, int x, int y)
{
    const stMetrics &m = pass.metrics;
    node.diagram = {x, y, x + m.boxWidth, y + m.boxHeight};
    // With an origin of 960, a box at diagram x 1200 lies at 240 on the page.
    node.page = {x - pass.pages.origin, y, x - pass.pages.origin + m.boxWidth, y + m.boxHeight};
}

bool IsOffPage(const stBoxRect &page, const stPages &pages)
{
    // A box that ends exactly at the page width is still on the page.
    return page.left < 0 || page.right > pages.width;
}

// Clears the flags below the node but not its own. A subtree that was just collapsed still carries
// the flags of an earlier layout.
void Unplace(std::vector<stNode> &nodes, size_t index)
{
    for (size_t child : nodes[index].children) {
        nodes[child].placed = false;
        Unplace(nodes, child);
    }
}

// Returns the next free position to the right of the node's subtree.
QPoint LayoutChildren(stPass &pass, size_t index, int level, QPoint cursor)
{
    const stMetrics &m = pass.metrics;
    // Raised before use, so the root's children are level 1 at y 0. With boxes 40 high and gaps of
    // 20, level 3 starts at y 120.
    ++level;
    const stNode &node = pass.nodes[index];
    if (node.children.empty() || node.collapsed) {
        Unplace(pass.nodes, index);
        // A leaf or collapsed node takes up one slot, a box and a gap.
        return {cursor.x() + m.boxWidth + m.gapX, cursor.y()};
    }
    QPoint result = cursor;
    const std::vector<size_t> children = node.children;
    for (size_t i = 0; i < children.size(); ++i) {
        stNode &child = pass.nodes[children[i]];
        const int x = cursor.x();
        const int y = (m.gapY + m.boxHeight) * (level - 1);
        cursor = {x, y};
        Place(pass, child, x, y);
        child.placed = true;
        Grow(pass.extent, child.page);
        child.offPage = IsOffPage(child.page, pass.pages);
        if (i + 1 == children.size())
            result = {child.diagram.right + m.gapX, y};
        // The child stands at the left edge of its subtree for now; the returned position shows
        // how wide that subtree came out.
        cursor = LayoutChildren(pass, children[i], level, cursor);
        if (child.diagram.right + m.gapX < cursor.x()) {
            // Moves the child to the middle of its subtree. With boxes of 100 and gaps of 20, two
            // leaves below a child at x 0 bring the cursor to 240, so the child moves to (240 - 20
            // - 100) / 2 = 60 and spans 60 to 160 over 0 to 220.
            Place(pass, child, x + (cursor.x() - m.gapX - (x + m.boxWidth)) / 2, y);
            Grow(pass.extent, child.page);
            // Centred over a wide subtree, a box may now cross the page's edge.
            child.offPage = child.offPage || IsOffPage(child.page, pass.pages);
        }
    }
    if (result.x() < cursor.x())
        result = cursor;
    return result;
}

stBoxRect LayoutPass(std::vector<stNode> &nodes, const stMetrics &metrics, const stPages &pages)
{
    stPass pass{nodes, metrics, pages, {}};
    if (!nodes.empty())
        LayoutChildren(pass, 0, 0, {0, 0});
    // Leaves one gap free below the lowest row.
    pass.extent.bottom += metrics.gapY;
    return pass.extent;
}

} // namespace

stMetrics ZoomedMetrics(int width, int height, int gapX, int gapY, int zoom, int verticalZoom)
{
    stMetrics m;
    // Multiplies before dividing, as an integer division first would turn a zoom below full into
    // 0.
    m.boxWidth = zoom * width / kFullZoom;
    m.gapX = zoom * gapX / kFullZoom;
    m.boxHeight = verticalZoom * height / kFullZoom;
    m.gapY = verticalZoom * gapY / kFullZoom;
    m.toggleWidth = zoom * kToggleSide / kFullZoom;
    m.toggleHeight = verticalZoom * kToggleSide / kFullZoom;
    return m;
}

int PageWidth(const stMetrics &metrics)
{
    const int slot = metrics.boxWidth + metrics.gapX;
    // Cuts the limit down to whole slots, so that a page ends between boxes in an unshifted row: a
    // limit of 1000 and a slot of 120 would give 960. A slot wider than the limit gives 0, which
    // PageCount treats as one page.
    return slot <= 0 ? kMaxPageWidth : kMaxPageWidth - kMaxPageWidth % slot;
}

int PageCount(int diagramWidth, int pageWidth)
{
    if (pageWidth <= 0 || diagramWidth <= pageWidth)
        return 1;
    // Rounds up: a width of 2500 on pages of 960 makes three pages.
    return (diagramWidth + pageWidth - 1) / pageWidth;
}

stLayout Layout(std::vector<stNode> &nodes, const stMetrics &metrics, stPages &pages)
{
    pages.width = PageWidth(metrics);
    pages.origin = (pages.page - 1) * pages.width;
    stBoxRect extent = LayoutPass(nodes, metrics, pages);
    const int width = extent.Width();
    const int oldPage = pages.page;
    if (width > pages.width) {
        pages.count = PageCount(width, pages.width);
        // A requested page beyond the last one is pulled back to it.
        pages.page = std::min(pages.page, pages.count);
    } else {
        pages.page = pages.count = 1;
    }
    // The count is known only after a pass. If it changes the page, the origin moves, and page
    // positions and off-page flags must be worked out again.
    if (pages.page != oldPage) {
        pages.origin = (pages.page - 1) * pages.width;
        extent = LayoutPass(nodes, metrics, pages);
    }
    stLayout layout;
    layout.extent = extent;
    layout.height = extent.Height();
    if (pages.count == 1)
        layout.scrollWidth = width;
    else if (pages.page == pages.count)
        layout.scrollWidth = width - pages.width * (pages.count - 1);
    else
        layout.scrollWidth = pages.width;
    return layout;
}

namespace {

void AddConnectors(const std::vector<stNode> &nodes, size_t index, const stMetrics &m,
                   std::vector<QLine> &lines)
{
    const std::vector<size_t> &children = nodes[index].children;
    // A single child needs no horizontal line, as its upper stub meets the parent's lower one.
    if (children.size() > 1) {
        stBoxRect bus;
        bool any = false;
        for (size_t child : children) {
            if (!nodes[child].placed)
                continue;
            const stBoxRect &r = nodes[child].page;
            bus = any ? stBoxRect{std::min(bus.left, r.left), std::min(bus.top, r.top),
                                  std::max(bus.right, r.right), std::max(bus.bottom, r.bottom)}
                      : r;
            any = true;
        }
        if (any) {
            // The line runs halfway up the gap, from the centre of the leftmost placed box to that
            // of the rightmost.
            const int y = bus.top - m.gapY / 2;
            lines.emplace_back(bus.left + m.boxWidth / 2, y, bus.right - m.boxWidth / 2, y);
        }
    }
    for (size_t child : children) {
        const stNode &node = nodes[child];
        if (!node.Visible())
            continue;
        const int centre = (node.page.left + node.page.right) / 2;
        // Goes one pixel past the middle of the gap to meet the horizontal line: with a top of 60
        // and a gap of 20 that line is at 50 and the stub ends at 49.
        lines.emplace_back(centre, node.page.top, centre, node.page.top - m.gapY / 2 - 1);
        // Tests for children, not for placed ones, so a collapsed box keeps its lower stub.
        if (!node.children.empty())
            lines.emplace_back(centre, node.page.bottom, centre, node.page.bottom + m.gapY / 2 + 1);
        AddConnectors(nodes, child, m, lines);
    }
}

} // namespace

std::vector<QLine> ConnectorLines(const std::vector<stNode> &nodes, const stMetrics &metrics)
{
    std::vector<QLine> lines;
    if (!nodes.empty())
        AddConnectors(nodes, 0, metrics, lines);
    return lines;
}

bool FitZoom(int windowWidth, int windowHeight, const stBoxRect &extent, const stMetrics &metrics,
             const stUnzoomed &settings, stFit &fit)
{
    // A window not laid out yet has nothing to fit.
    if (windowWidth <= 0 || windowHeight <= 0)
        return false;
    const int slotX = metrics.boxWidth + metrics.gapX;
    const int slotY = metrics.boxHeight + metrics.gapY;
    // Counts columns at the current zoom, then measures them in unzoomed sizes. The extent lacks
    // the gap after the last box, hence the + 1: boxes of 50 with gaps of 10 and a width of 230
    // give 230 / 60 + 1 = 4 columns. At full size, 100 and 20, they span 4 * 120 - 20 = 460.
    const int columns = (slotX > 0 ? extent.Width() / slotX : 0) + 1;
    const int rows = (slotY > 0 ? extent.Height() / slotY : 0) + 1;
    const int spanX = std::max(1, columns * (settings.boxWidth + settings.gapX) - settings.gapX);
    const int spanY = std::max(1, rows * (settings.boxHeight + settings.gapY) - settings.gapY);
    // A window too narrow for 1 % still gets 1 %: a stored 0 would read back as 100.
    const int horizontal = std::clamp(windowWidth * kFullZoom / spanX, 1, kFullZoom);
    const int fitting = windowHeight * kFullZoom / spanY;
    // The highest vertical zoom that keeps the box within the ratio: a box 100 wide and 200 high
    // at 80 % across gives 80 * 1.618 * 100 / 200 = 64.72, cut to 64.
    const double limit = settings.boxHeight > 0
                             ? horizontal * kGoldenRatio * settings.boxWidth / settings.boxHeight
                             : double(kFullZoom);
    double vertical = std::min(double(fitting), limit);
    if (vertical > kFullZoom)
        vertical = kFullZoom;
    const int verticalZoom = std::max(1, int(vertical));
    // False here means that the zoom is already right; fit is left as it was.
    if (horizontal == fit.zoom && verticalZoom == fit.verticalZoom)
        return false;
    fit = {horizontal, verticalZoom};
    return true;
}

// Takes the box's right edge relative to the current page. From page 1 of 3 with pages 960 wide,
// an edge at 2000 becomes 1040 and then 80, which gives page 3.
int PageShowingBox(int right, const stPages &pages)
{
    int page = pages.page;
    while (right < 0 && page > 1) {
        --page;
        right += pages.width;
    }
    while (right > pages.width && page < pages.count) {
        ++page;
        right -= pages.width;
    }
    return page;
}

int CentringScroll(int boxStart, int boxSize, int visible, int maximum)
{
    // Puts half of the spare room before the box: start 500, size 100 and 301 visible give 500 -
    // 100 = 400. The result stays between 0 and the maximum, and a negative maximum counts as 0.
    const int position = std::max(0, boxStart - (visible - 1 - boxSize) / 2);
    return std::min(position, std::max(0, maximum));
}

} // namespace HierarchyLayout
