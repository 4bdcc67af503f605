#pragma once

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class CAbstractIndexItem;
class CPlacementFlags;
struct stStructureDiagramSettings;

// The geometry of the structure diagram, free of widgets: levels and rows of
// the index tree, box and connector positions, hit test, scale and sizes.
// Lengths are diagram units (pixels at 96 dots per inch and 100 %).
namespace StructureDiagramLayout {

inline constexpr double kTopMargin = 40.0;
inline constexpr double kSideMargin = 20.0;
inline constexpr double kBottomMargin = 20.0;
inline constexpr double kReferenceDpi = 96.0;
inline constexpr int kMaxCircleRadius = 8;
inline constexpr int kDepthIndicatorHeight = 20;

// 1 for a closed item; for an open one 1 plus the deepest child's count.
int CountDiagramLevels(const CAbstractIndexItem &item);
// 1 for a closed item; for an open one the sum over its children, at least 1.
int CountDiagramRows(const CAbstractIndexItem &item);

// The screen's logical dots per inch over 96; 1 when unknown.
double DpiFactor(int logicalDpiX);

struct stScale
{
    double sx = 1.0;
    double sy = 1.0;
};
// Diagram width at scale 1: every level's box and gap and both side margins. The forms that
// take the counts of levels or rows serve a drawing that has them counted already.
double DiagramWidth(const stStructureDiagramSettings &settings, const CAbstractIndexItem &root);
double DiagramWidth(const stStructureDiagramSettings &settings, int levels);
double DiagramHeight(const stStructureDiagramSettings &settings, const CAbstractIndexItem &root);
double DiagramHeight(const stStructureDiagramSettings &settings, int rows);
// Zoom 0 fits the width to the view, shrinking only horizontally and never above the DPI factor.
stScale GetScale(const stStructureDiagramSettings &settings, const CAbstractIndexItem &root, double dpi,
                 double viewWidth);
stScale GetScale(const stStructureDiagramSettings &settings, int levels, double dpi, double viewWidth);
// The factor of the text size: the zoom, or for fitting the view's share of the width, at most 1.
double TextZoom(const stStructureDiagramSettings &settings, const CAbstractIndexItem &root, double viewWidth);
double TextZoom(const stStructureDiagramSettings &settings, int levels, double viewWidth);

// Scale and scroll positions of one drawing.
struct stGeometry
{
    const stStructureDiagramSettings &settings;
    stScale scale;
    double scrollX = 0;
    double scrollY = 0;

    QRect BoxRect(int depth, int row) const;
    int RowCentre(int row) const;
    int GapMiddle(int depth) const;
    int ColumnLeft(int depth) const;
    int CircleRadius() const;
    // The row at the height y of the view, with its fraction; below the top margin's end it
    // is negative.
    double RowAt(int y) const;

  private:
    double ColumnLeftValue(int depth) const;
};

// An item in drawing order with its column and row, the last row of its subtree, and its
// parent's entry (-1 for the root) with its position among the parent's children.
struct stPlace
{
    CAbstractIndexItem *item = nullptr;
    int depth = 0;
    int row = 0;
    int lastRow = 0;
    int parent = -1;
    size_t position = 0;
};
// Depth first from the root; a closed item's children are left out. The rows never fall
// along the list.
std::vector<stPlace> Places(CAbstractIndexItem &root);

// The places of a tree with what a drawing reads of them: each place's children by index,
// and the counts of levels and rows.
struct stDiagramShape
{
    std::vector<stPlace> places;
    std::vector<std::vector<size_t>> children;
    int levels = 1;
    int rows = 1;
};
stDiagramShape ShapeOf(CAbstractIndexItem &root);
// The places whose rows (their own to the last of their subtree) meet the rows from first to
// last, in list order: the places in those rows and the places above them whose subtrees reach
// into them. Found without passing the other places.
std::vector<size_t> PlacesMeetingRows(const stDiagramShape &shape, int first, int last);
// The children of a place that its connectors need in a drawing of the rows from first to
// last: the first child, the children in those rows and the last child, in order.
std::vector<stPlace> ChildrenForRows(const stDiagramShape &shape, size_t place, int first, int last);

// The connectors from an open item with children to its children.
std::vector<QLine> Connectors(const stGeometry &geometry, const stPlace &place,
                              const std::vector<stPlace> &children);
// The rectangle that holds what the place draws: its box, its circle and its connectors
// down to its last row.
QRect PlaceExtent(const stGeometry &geometry, const stPlace &place);

struct stHit
{
    CAbstractIndexItem *item = nullptr;
    bool onCircle = false;
};
// The first box or expand circle under the point; the box before the circle, an item before its children.
stHit HitTest(CAbstractIndexItem &root, const stGeometry &geometry, QPoint point);

enum class OutlineStyle { Solid, Dashed, Dotted };
// Solid or, for a provisional Fn line, dashed when something calls the item's
// unit function (or it is the root); otherwise dotted.
OutlineStyle BoxOutlineStyle(CAbstractIndexItem &root, const CAbstractIndexItem &item);
// The same for an entry of Places, its parent taken from its entry and the Fn lines from the flags.
OutlineStyle BoxOutlineStyle(const std::vector<stPlace> &places, size_t index, CPlacementFlags &flags);
// Red (0x0000FF as a Windows colour) for an item that closes a cycle of Fn calls, else black.
uint32_t OutlineColorRef(const CAbstractIndexItem &item);
// Shared, or on a cycle (placement count -1).
bool ShowsSharedBars(const CAbstractIndexItem &item);
// Outline number and blank before the name, the label in parentheses after it when it differs.
QString BoxText(const CAbstractIndexItem &item, const stStructureDiagramSettings &settings);

// The numbered level boxes along the top, one per level.
struct stDepthBox
{
    QRect rect;
    QString text;
};
std::vector<stDepthBox> DepthIndicator(const stGeometry &geometry, const CAbstractIndexItem &root);
std::vector<stDepthBox> DepthIndicator(const stGeometry &geometry, int levels);

// Content size in device pixels at the scale, for the scroll bars.
QSize ContentSize(const stStructureDiagramSettings &settings, const stDiagramShape &shape, stScale scale);

} // namespace StructureDiagramLayout
