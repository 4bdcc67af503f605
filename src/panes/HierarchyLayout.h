#pragma once

#include <QLine>
#include <QPoint>

#include <vector>

// The geometry of the hierarchical index, free of widgets: box positions,
// pages, connector lines, fitting and centring. The view mirrors its boxes in
// a node list, lays it out here and moves the boxes to the results.
namespace HierarchyLayout {

// Child-window coordinates end at 32767: a wider diagram is shown page by page.
inline constexpr int kMaxPageWidth = 32767;
inline constexpr int kToggleSide = 14;

// A rectangle with exclusive right and bottom edges.
struct stBoxRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const stBoxRect &other) const = default;
};

// Box size and gaps at the applied zoom.
struct stMetrics
{
    int boxWidth = 140;
    int boxHeight = 50;
    int gapX = 20;
    int gapY = 20;
    int toggleWidth = kToggleSide;
    int toggleHeight = kToggleSide;
};

// Horizontal sizes scale with the zoom, vertical ones with the vertical zoom (percent).
stMetrics ZoomedMetrics(int width, int height, int gapX, int gapY, int zoom, int verticalZoom);

// Node 0 is the pseudo-root that holds the top row; it never shows.
struct stNode
{
    std::vector<size_t> children;
    bool collapsed = false;
    // Laid out in the last pass: not below a collapsed node.
    bool placed = false;
    bool offPage = false;
    stBoxRect diagram;
    stBoxRect page;

    bool Visible() const { return placed && !offPage; }
};

struct stPages
{
    int page = 1;
    int count = 1;
    int width = kMaxPageWidth;
    int origin = 0;
};

// A whole number of box slots, at most 32767.
int PageWidth(const stMetrics &metrics);
// Whole or partial page widths that cover the width.
int PageCount(int diagramWidth, int pageWidth);

struct stLayout
{
    // Page-relative rectangle of all placed boxes, one vertical gap added below.
    stBoxRect extent;
    int scrollWidth = 0;
    int height = 0;
};

// Places every node that is not below a collapsed one, row by row, each
// parent centred over its subtree; sets the page count, keeps the current
// page within it and hides the boxes that do not lie wholly on that page.
stLayout Layout(std::vector<stNode> &nodes, const stMetrics &metrics, stPages &pages);

// The lines between a node's children and their parents, in page coordinates.
std::vector<QLine> ConnectorLines(const std::vector<stNode> &nodes, const stMetrics &metrics);

// The zoom that fits the window, or nothing when it needs no change.
struct stFit
{
    int zoom = 100;
    int verticalZoom = 100;
};
struct stUnzoomed
{
    int boxWidth;
    int boxHeight;
    int gapX;
    int gapY;
};
bool FitZoom(int windowWidth, int windowHeight, const stBoxRect &extent, const stMetrics &metrics,
             const stUnzoomed &settings, stFit &fit);

// The page that shows a box whose page-relative right edge is given.
int PageShowingBox(int right, const stPages &pages);
// The scroll position that centres a box in the visible length, within 0..maximum.
int CentringScroll(int boxStart, int boxSize, int visible, int maximum);

} // namespace HierarchyLayout
