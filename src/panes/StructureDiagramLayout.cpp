/*
 * Turns the open part of an index tree into a left-to-right diagram: depth gives the column, and a
 * running row counter gives the row. Collect produces the places in pre-order, ShapeOf adds child
 * indexes and totals, and the row queries pick out what a range of rows needs. stGeometry maps
 * columns and rows to pixels from settings, scale and scroll position, and the connectors, hit
 * test and depth indicator go through it so that they agree. Places point into the tree and
 * reflect its open flags, so they must be collected again after either changes.
 */
#include "panes/StructureDiagramLayout.h"

#include "model/CAbstractIndexItem.h"
#include "model/CPlacementFlags.h"
#include "model/stEnvironmentSettings.h"

#include <algorithm>

namespace StructureDiagramLayout {

namespace {

constexpr double kFullZoomPercent = 100.0;

bool IsOpen(const CAbstractIndexItem &item)
{
    return item.openInStructureDiagram != 0;
}

// The row counter is shared by the whole recursion. A first child stays on its parent's row and
// each further sibling starts a new one. For a root with children A and B, where A has two leaves,
// the rows are root 0, A 0, its leaves 0 and 1, and B 2; lastRow is 1 for A and 2 for the root.
void Collect(CAbstractIndexItem &item, int depth, int &row, int parent, size_t position,
             std::vector<stPlace> &places)
{
    const size_t self = places.size();
    places.push_back({&item, depth, row, row, parent, position});
    if (IsOpen(item)) {
        for (size_t i = 0; i < item.children.size(); ++i) {
            if (i > 0)
                ++row;
            Collect(item.children[i], depth + 1, row, int(self), i, places);
        }
    }
    // Set through the index, since the recursion may have reallocated the vector. The counter now
    // stands on the last row of the subtree.
    places[self].lastRow = row;
}

// The root and items with an empty path count as called whatever their call count; another item
// without a function does not.
bool IsCalled(const CAbstractIndexItem &root, const CAbstractIndexItem &item)
{
    return (item.function && item.function->CallCount != 0) || &item == &root || item.path.empty();
}

bool Within(QPoint point, int left, int top, int right, int bottom)
{
    return point.x() >= left && point.x() <= right && point.y() >= top && point.y() <= bottom;
}

} // namespace

int CountDiagramLevels(const CAbstractIndexItem &item)
{
    if (!IsOpen(item))
        return 1;
    // An open item without children keeps 0 here and so counts as one level, like a closed one.
    int deepest = 0;
    for (const CAbstractIndexItem &child : item.children)
        deepest = std::max(deepest, CountDiagramLevels(child));
    return 1 + deepest;
}

int CountDiagramRows(const CAbstractIndexItem &item)
{
    if (!IsOpen(item))
        return 1;
    int rows = 0;
    for (const CAbstractIndexItem &child : item.children)
        rows += CountDiagramRows(child);
    // An open item without children still takes a row. The result equals the root's lastRow + 1 in
    // Places.
    return std::max(rows, 1);
}

double DpiFactor(int logicalDpiX)
{
    return logicalDpiX > 0 ? logicalDpiX / kReferenceDpi : 1.0;
}

// The overloads that take a root walk the tree to count; those that take a count suit callers that
// already hold a stDiagramShape.
double DiagramWidth(const stStructureDiagramSettings &s, const CAbstractIndexItem &root)
{
    return DiagramWidth(s, CountDiagramLevels(root));
}

double DiagramWidth(const stStructureDiagramSettings &s, int levels)
{
    // The last level brings its gap too, which leaves room for the circle that HitTest expects
    // beside a closed item in the deepest column.
    return double(s.StructureDiagramBoxWidth + s.StructureDiagramHorizontalSpace) * levels + 2 * kSideMargin;
}

double DiagramHeight(const stStructureDiagramSettings &s, const CAbstractIndexItem &root)
{
    return DiagramHeight(s, CountDiagramRows(root));
}

double DiagramHeight(const stStructureDiagramSettings &s, int rows)
{
    // There is one gap fewer than rows: 3 rows of 50 with gaps of 20 take 190 plus the margins.
    return double(rows) * s.StructureDiagramBoxHeight + double(rows - 1) * s.StructureDiagramVerticalSpace +
           kTopMargin + kBottomMargin;
}

stScale GetScale(const stStructureDiagramSettings &s, const CAbstractIndexItem &root, double dpi,
                 double viewWidth)
{
    return GetScale(s, CountDiagramLevels(root), dpi, viewWidth);
}

// A set zoom applies to both axes: 50 percent at a dpi factor of 1.5 gives 0.75. Zoom 0 fits the
// width by shrinking only the horizontal scale: a diagram 1200 wide in a view of 600 at factor 1
// gives 0.5 across and 1 down.
stScale GetScale(const stStructureDiagramSettings &s, int levels, double dpi, double viewWidth)
{
    if (s.StructureDiagramDefaultZoom != 0) {
        const double factor = dpi * s.StructureDiagramDefaultZoom / kFullZoomPercent;
        return {factor, factor};
    }
    return {std::min(viewWidth / DiagramWidth(s, levels), dpi), dpi};
}

double TextZoom(const stStructureDiagramSettings &s, const CAbstractIndexItem &root, double viewWidth)
{
    return TextZoom(s, CountDiagramLevels(root), viewWidth);
}

// Makes the same choice as GetScale but leaves the dpi factor out, so fitting never enlarges the
// text beyond 1.
double TextZoom(const stStructureDiagramSettings &s, int levels, double viewWidth)
{
    if (s.StructureDiagramDefaultZoom != 0)
        return s.StructureDiagramDefaultZoom / kFullZoomPercent;
    return std::min(viewWidth / DiagramWidth(s, levels), 1.0);
}

QRect stGeometry::BoxRect(int depth, int row) const
{
    const stStructureDiagramSettings &s = settings;
    const int left = int(ColumnLeftValue(depth));
    // Left and right edges are cut to whole pixels separately, so box widths may differ by a pixel
    // between columns. The left edge matches ColumnLeft, where the connectors end.
    const int right = int((double(depth + 1) * s.StructureDiagramBoxWidth + kSideMargin +
                           double(depth) * s.StructureDiagramHorizontalSpace) *
                              scale.sx -
                          scrollX);
    const int top =
        int((double(row) * (s.StructureDiagramBoxHeight + s.StructureDiagramVerticalSpace) + kTopMargin) *
                scale.sy -
            scrollY);
    const int height = int(s.StructureDiagramBoxHeight * scale.sy);
    return QRect(left, top, right - left, height);
}

double stGeometry::ColumnLeftValue(int depth) const
{
    return (double(depth) * (settings.StructureDiagramBoxWidth + settings.StructureDiagramHorizontalSpace) +
            kSideMargin) *
               scale.sx -
           scrollX;
}

int stGeometry::ColumnLeft(int depth) const
{
    return int(ColumnLeftValue(depth));
}

int stGeometry::RowCentre(int row) const
{
    const stStructureDiagramSettings &s = settings;
    return int((double(row) * (s.StructureDiagramBoxHeight + s.StructureDiagramVerticalSpace) + kTopMargin +
                s.StructureDiagramBoxHeight / 2) *
                   scale.sy -
               scrollY);
}

// Counts depth + 1 boxes and depth + 0.5 gaps: with boxes of 140 and gaps of 20, column 0 gives
// 150 past the margin, before scale and scroll. Vertical connectors and circles share this x.
int stGeometry::GapMiddle(int depth) const
{
    const stStructureDiagramSettings &s = settings;
    return int((double(depth + 1) * s.StructureDiagramBoxWidth + kSideMargin +
                (depth + 0.5) * s.StructureDiagramHorizontalSpace) *
                   scale.sx -
               scrollX);
}

// The inverse of the box tops in BoxRect, as a fraction: with a pitch of 70, a point 105 below the
// scaled top margin gives 1.5. Points above the first row give negative values.
double stGeometry::RowAt(int y) const
{
    const stStructureDiagramSettings &s = settings;
    const double pitch = double(s.StructureDiagramBoxHeight + s.StructureDiagramVerticalSpace) * scale.sy;
    return pitch > 0 ? ((y + scrollY) - kTopMargin * scale.sy) / pitch : 0;
}

// A quarter of the smaller side keeps the circle within half the gap: a box height of 50 and a gap
// of 20 at scale 1 give 5, before the cap.
int stGeometry::CircleRadius() const
{
    const double side = std::min(settings.StructureDiagramBoxHeight * scale.sy,
                                 settings.StructureDiagramHorizontalSpace * scale.sx);
    return std::min(int(side / 4), kMaxCircleRadius);
}

std::vector<stPlace> Places(CAbstractIndexItem &root)
{
    std::vector<stPlace> places;
    int row = 0;
    Collect(root, 0, row, -1, 0, places);
    return places;
}

stDiagramShape ShapeOf(CAbstractIndexItem &root)
{
    stDiagramShape shape;
    shape.places = Places(root);
    shape.children.resize(shape.places.size());
    for (size_t i = 0; i < shape.places.size(); ++i) {
        const stPlace &place = shape.places[i];
        if (place.parent >= 0)
            shape.children[size_t(place.parent)].push_back(i);
        shape.levels = std::max(shape.levels, place.depth + 1);
    }
    // The root comes first and its subtree is the whole diagram, so its lastRow is the highest
    // row.
    shape.rows = shape.places.empty() ? 1 : shape.places.front().lastRow + 1;
    return shape;
}

// Pre-order rows never decrease, which the binary search relies on. In a tree with rows root 0, A
// 0, its leaves 0 and 1, and B 2, asking for row 1 alone finds the second leaf, then adds A and
// the root above it.
std::vector<size_t> PlacesMeetingRows(const stDiagramShape &shape, int first, int last)
{
    const std::vector<stPlace> &places = shape.places;
    // The first place at or below the first row; the places above it that reach it are its
    // ancestors, as a subtree's rows follow its place's.
    const auto from = std::partition_point(places.begin(), places.end(),
                                           [first](const stPlace &place) { return place.row < first; });
    std::vector<size_t> meeting;
    const auto start = size_t(from - places.begin());
    for (int parent = start < places.size() ? places[start].parent : -1; parent >= 0;
         parent = places[size_t(parent)].parent)
        meeting.push_back(size_t(parent));
    // Collected from the nearest parent upwards; reversing puts the root first, so the indexes
    // ascend.
    std::reverse(meeting.begin(), meeting.end());
    for (size_t i = start; i < places.size() && places[i].row <= last; ++i)
        meeting.push_back(i);
    return meeting;
}

// Keeps the children that Connectors needs for a range of rows. The first stays because Connectors
// treats the front entry as the one on the parent's row; the last stays when it lies below the
// range, so that the vertical line runs through. Children on rows 0, 5, 40 and 90 with the range
// 30 to 50 give 0, 40 and 90.
std::vector<stPlace> ChildrenForRows(const stDiagramShape &shape, size_t place, int first, int last)
{
    const std::vector<size_t> &children = shape.children[place];
    std::vector<stPlace> kept;
    if (children.empty())
        return kept;
    const auto rowOf = [&shape](size_t child) { return shape.places[child].row; };
    kept.push_back(shape.places[children.front()]);
    auto it = std::partition_point(children.begin() + 1, children.end(),
                                   [&](size_t child) { return rowOf(child) < first; });
    for (; it != children.end() && rowOf(*it) <= last; ++it)
        kept.push_back(shape.places[*it]);
    if (children.size() > 1 && it != children.end())
        kept.push_back(shape.places[children.back()]);
    return kept;
}

std::vector<QLine> Connectors(const stGeometry &g, const stPlace &place, const std::vector<stPlace> &children)
{
    std::vector<QLine> lines;
    if (children.empty())
        return lines;
    const QRect box = g.BoxRect(place.depth, place.row);
    const int centre = g.RowCentre(place.row);
    const int next = g.ColumnLeft(place.depth + 1);
    const int middle = g.GapMiddle(place.depth);
    // The first child shares this row, so this line also serves as its connector and the loop
    // below starts at 1.
    lines.emplace_back(box.left() + box.width(), centre, next, centre);
    if (place.lastRow <= place.row)
        return lines;
    for (size_t i = 1; i < children.size(); ++i) {
        const int y = g.RowCentre(children[i].row);
        lines.emplace_back(middle, y, next, y);
    }
    lines.emplace_back(middle, centre, middle, g.RowCentre(children.back().row));
    return lines;
}

QRect PlaceExtent(const stGeometry &g, const stPlace &place)
{
    const QRect box = g.BoxRect(place.depth, place.row);
    const QRect last = g.BoxRect(place.depth, place.lastRow);
    // This QRect constructor includes both corners, so the pixel where the connectors meet the
    // next column belongs to the extent.
    return QRect(QPoint(box.left(), box.top()), QPoint(g.ColumnLeft(place.depth + 1), last.bottom()));
}

// Boxes answer only for items with a function, circles only for items with children, open or
// closed. The flag in the result is true for a circle, whose hit area is the square around it.
stHit HitTest(CAbstractIndexItem &root, const stGeometry &g, QPoint point)
{
    const int radius = g.CircleRadius();
    for (const stPlace &place : Places(root)) {
        const QRect box = g.BoxRect(place.depth, place.row);
        if (place.item->function &&
            Within(point, box.left(), box.top(), box.left() + box.width(), box.top() + box.height()))
            return {place.item, false};
        if (place.item->children.empty())
            continue;
        const QPoint centre(g.GapMiddle(place.depth), g.RowCentre(place.row));
        if (Within(point, centre.x() - radius, centre.y() - radius, centre.x() + radius, centre.y() + radius))
            return {place.item, true};
    }
    return {};
}

OutlineStyle BoxOutlineStyle(CAbstractIndexItem &root, const CAbstractIndexItem &item)
{
    if (!IsCalled(root, item))
        return OutlineStyle::Dotted;
    return CAbstractIndexItem::IsProvisionalPlacement(root, item) ? OutlineStyle::Dashed
                                                                  : OutlineStyle::Solid;
}

// Takes the place's position among its siblings, so the provisional check goes by parent and
// position. The root has no parent and comes out solid; Dotted takes precedence over Dashed.
OutlineStyle BoxOutlineStyle(const std::vector<stPlace> &places, size_t index, CPlacementFlags &flags)
{
    const stPlace &place = places[index];
    if (!IsCalled(*places.front().item, *place.item))
        return OutlineStyle::Dotted;
    const CZupFunction *parent = place.parent < 0 ? nullptr : places[size_t(place.parent)].item->function;
    return parent && flags.IsProvisional(*parent, place.position) ? OutlineStyle::Dashed
                                                                  : OutlineStyle::Solid;
}

uint32_t OutlineColorRef(const CAbstractIndexItem &item)
{
    // In COLORREF order the low byte is red, so an item in a cycle gets a red outline and others a
    // black one.
    return item.cycle ? 0x0000FFu : 0u;
}

bool ShowsSharedBars(const CAbstractIndexItem &item)
{
    return item.function && uint32_t(item.function->PlacementCount) > 1;
}

QString BoxText(const CAbstractIndexItem &item, const stStructureDiagramSettings &s)
{
    if (!item.function)
        return {};
    const QString number = FormatOutlineNumber(item.path);
    QString text;
    if (s.StructureDiagramShowPrefix)
        text = number + u' ';
    text += item.function->Name;
    const QString label = item.function->GetLabel();
    // The label is appended only where it differs from the outline number, even when the prefix
    // that shows the number is off.
    if (s.StructureDiagramShowPostfix && number != label)
        text += QStringLiteral(" (") + label + u')';
    return text;
}

std::vector<stDepthBox> DepthIndicator(const stGeometry &g, const CAbstractIndexItem &root)
{
    return DepthIndicator(g, CountDiagramLevels(root));
}

std::vector<stDepthBox> DepthIndicator(const stGeometry &g, int levels)
{
    std::vector<stDepthBox> boxes;
    const int top = int(-g.scrollY);
    const int bottom = int(kDepthIndicatorHeight * g.scale.sy - g.scrollY);
    const int width = int(g.settings.StructureDiagramBoxWidth * g.scale.sx);
    for (int level = 0; level < levels; ++level) {
        // An origin of 1 numbers the columns 1, 2, 3.
        const uint32_t number = uint32_t(level) + uint32_t(g.settings.StructureDiagramDepthIndicatorOrigin);
        boxes.push_back({QRect(g.ColumnLeft(level), top, width, bottom - top), QString::number(number)});
    }
    return boxes;
}

QSize ContentSize(const stStructureDiagramSettings &s, const stDiagramShape &shape, stScale scale)
{
    return QSize(int(unsigned(DiagramWidth(s, shape.levels) * scale.sx)),
                 int(unsigned(DiagramHeight(s, shape.rows) * scale.sy)));
}

} // namespace StructureDiagramLayout
