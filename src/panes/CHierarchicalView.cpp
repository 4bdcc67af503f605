/*
 * Shows the index tree as a scrollable diagram of boxes and connectors, cut into horizontal pages.
 * OnUpdate copies the document's tree, numbers its items as nodes and hands them to Relayout,
 * which places the nodes and sizes the canvas. SyncBoxes then binds reusable widgets to the nodes
 * in view, or leaves the boxes to be painted on the canvas when too many are visible. Zoom,
 * fitting and page changes update the metrics first and then go through Relayout again. Page and
 * scroll positions are written back to the document's header as they change.
 */
#include "panes/CHierarchicalView.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CPlacementFlags.h"
#include "panes/CFunctionUnit.h"
#include "panes/CStaticEx.h"
#include "panes/CToggleButton.h"
#include "panes/DiagramImageCopy.h"
#include "panes/PaneHint.h"
#include "platform/ui/FontMapping.h"
#include "platform/ui/WidgetIds.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

using namespace HierarchyLayout;

namespace {

constexpr uint16_t kDefaultFontSize = 100;
const QColor kImageBoxFill(0xF0, 0xF0, 0xF0);

// Ties a menu command to its percentage, so that building the menu and running a command read the
// same table.
struct stZoomItem
{
    int command;
    int percent;
    const char *text;
};
const stZoomItem kZoomItems[] = {
    {CHierarchicalView::Zoom100Command, 100, "100%"}, {CHierarchicalView::Zoom90Command, 90, " 90%"},
    {CHierarchicalView::Zoom80Command, 80, " 80%"},   {CHierarchicalView::Zoom70Command, 70, " 70%"},
    {CHierarchicalView::Zoom60Command, 60, " 60%"},   {CHierarchicalView::Zoom50Command, 50, " 50%"},
};

// Connectors under the boxes, drawn in the diagram's page coordinates.
class CHierarchyCanvas : public QWidget
{
  public:
    explicit CHierarchyCanvas(const CHierarchicalView &view) : m_view(view)
    {
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        setPalette(colours);
    }

  protected:
    // The connectors come first, so that boxes painted on the canvas cover the line ends beneath
    // them.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        // A large diagram has lines all over the canvas; only those in the painted part are drawn.
        const QRect painted = event->rect();
        for (const QLine &line : m_view.ConnectorLines()) {
            // The corners are sorted because a line may run in either direction. A QRect made from
            // two points includes both, so a vertical line still has a width of one pixel and can
            // intersect.
            const QRect bounds(QPoint(std::min(line.x1(), line.x2()), std::min(line.y1(), line.y2())),
                               QPoint(std::max(line.x1(), line.x2()), std::max(line.y1(), line.y2())));
            if (bounds.intersects(painted))
                painter.drawLine(line);
        }
        if (m_view.DrawsBoxesOnCanvas())
            m_view.DrawNodes(painter, painted);
    }

  private:
    const CHierarchicalView &m_view;
};

// With ten units to the point, a size of 100 gives 10 points at full zoom and 5 at half. The floor
// of one point keeps the size positive, which QFont requires.
QFont FontOf(const stCharFormat &format, int zoom)
{
    QFont font(DisplayFontFamily(format.Face));
    font.setPointSizeF(std::max(1.0, format.Size * zoom / kFullZoom / kTenthsPerPoint));
    font.setBold(format.Bold != 0);
    font.setItalic(format.Italic != 0);
    font.setUnderline(format.UnderLine != 0);
    font.setStrikeOut(format.StrikeOut != 0);
    return font;
}

// The toggle is a separate widget below the box, so its focus has to be asked for as well.
bool BoxHoldsKeyboardFocus(const CFunctionUnit &box)
{
    const CToggleButton *toggle = box.Toggle();
    return box.hasFocus() || (toggle && toggle->hasFocus());
}

// Codes other than 0 and 2 are folded into 1, so two settings that mean the same do not count as a
// change in ApplySettings.
int AlignmentCode(int alignment)
{
    return alignment == 0 || alignment == 2 ? alignment : 1;
}

} // namespace

// The metrics and fonts are set up before the first update, because boxes take them when they are
// created. paintAllowed may be null; ConfirmPainting checks it before writing.
CHierarchicalView::CHierarchicalView(CDocumentData &document, int *paintAllowed, QWidget *parent)
    : QScrollArea(parent), m_document(document), m_paintAllowed(paintAllowed)
{
    SetControlId(this, kPaneId);
    m_nameFormat.Face = m_numberFormat.Face = GetDefaultFontFace();
    m_nameFormat.Size = m_numberFormat.Size = kDefaultFontSize;
    m_canvas = new CHierarchyCanvas(*this);
    m_canvas->resize(0, 0);
    setWidget(m_canvas);
    // The canvas keeps the size that Relayout gives it instead of following the viewport.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Base);
    // Both widgets are watched, since a click beside a small diagram lands on the viewport and one
    // inside it on the canvas.
    viewport()->installEventFilter(this);
    m_canvas->installEventFilter(this);
    ApplyZoom();
    CreateFonts();
    // Scrolling has two effects: the new position is saved, and widgets move from the nodes that
    // left the view to those that entered it.
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &CHierarchicalView::StoreViewState);
        connect(bar, &QScrollBar::valueChanged, this, &CHierarchicalView::SyncBoxes);
    }
}

CHierarchicalView::~CHierarchicalView()
{
    // Deleted here while the view's own members still exist; as children of the canvas, the boxes
    // would otherwise live on until the base class is destroyed.
    DeleteBoxes();
}

stHierarchicalIndexSettings &CHierarchicalView::Settings() const
{
    return m_document.indexView;
}

// A stored zoom below 1 or above full is read as full, without changing the setting.
int CHierarchicalView::ZoomSetting() const
{
    const int zoom = Settings().HierZoomVal;
    return zoom >= 1 && zoom <= kFullZoom ? zoom : kFullZoom;
}

// ---- Rebuild ---------------------------------------------------------------------

void CHierarchicalView::OnUpdate()
{
    // A hidden pane only notes that an update is due; showEvent carries it out later.
    if (m_deferWhenHidden && !isVisible()) {
        m_deferred = true;
        return;
    }
    // Unconfirmed, the view shows nothing, not even boxes of an earlier document.
    if (!PaintAllowed() || !m_document.documentExists) {
        ClearDiagram();
        viewport()->update();
        return;
    }
    m_deferred = false;
    // Runs while the old nodes, items and copy still belong together, because a changed zoom makes
    // it call Relayout on them.
    ApplySettings(false);
    CAbstractIndexItem &root = m_document.functionHolder.RootIndexItem();
    // Another document: its stored page and scroll positions are shown.
    const bool otherDocument = m_copy.function != root.function;
    // Sizes and scroll positions are read before the rebuild, so that the same document can be
    // shown at about the same place afterwards.
    const int w0 = m_layout.scrollWidth;
    const int h0 = m_layout.height;
    const int x0 = horizontalScrollBar()->value();
    const int y0 = verticalScrollBar()->value();
    setUpdatesEnabled(false);
    // The widgets were given pointers to items of the old copy, so they go before the copy is
    // replaced.
    DeleteBoxes();
    m_copy = root;
    m_items.clear();
    // Node 0 is an entry above the root with no item of its own. The item of node n is therefore
    // m_items[n - 1], and 0 can mean "no node" elsewhere.
    m_nodes.assign(1, stNode{});
    m_parents.assign(1, 0);
    // The root's box heads the diagram, so that it opens at the root.
    AddNodes(m_copy, 0);
    MarkProvisionalPlacements();
    m_boxOfNode.assign(m_nodes.size(), nullptr);
    if (otherDocument) {
        RestoreViewState();
    } else {
        Relayout(false);
        // A position other than 0 moves along with the growth and is then held inside the diagram.
        // From 250 in a size of 500, growth to 600 gives 350, which a viewport of 300 limits to
        // 300. A diagram that fits entirely goes back to 0.
        const auto corrected = [](int start, int oldSize, int newSize, int visible) {
            int position = start != 0 && newSize > oldSize ? start + (newSize - oldSize) : start;
            if (visible >= newSize)
                return 0;
            return std::min(position, newSize - visible);
        };
        horizontalScrollBar()->setValue(corrected(x0, w0, m_layout.scrollWidth, viewport()->width()));
        verticalScrollBar()->setValue(corrected(y0, h0, m_layout.height, viewport()->height()));
    }
    setUpdatesEnabled(true);
    m_canvas->repaint();
}

// The boxes are deleted first, since they refer to items of the copy that is reset next.
void CHierarchicalView::ClearDiagram()
{
    DeleteBoxes();
    m_copy.Reset();
    m_pages = {};
    m_layout = {};
    m_items.clear();
    m_nodes.clear();
    m_parents.clear();
    m_provisional.clear();
    m_boxOfNode.clear();
    m_lines.clear();
    m_canvas->resize(0, 0);
    m_canvas->update();
}

// m_boxes holds all the widgets, bound and spare; the other lists only point to them and are
// emptied along with it. m_boxOfNode keeps its length, because it is indexed by node.
void CHierarchicalView::DeleteBoxes()
{
    for (CFunctionUnit *box : m_boxes)
        delete box;
    m_boxes.clear();
    m_spareBoxes.clear();
    m_nodeOfBox.clear();
    std::fill(m_boxOfNode.begin(), m_boxOfNode.end(), nullptr);
}

// Numbers the items depth first and fills three lists in step. The root becomes node 1, its first
// child 2, and that child's descendants come before the second child. The item pointers refer into
// m_copy, so its tree must not change shape while they are in use.
void CHierarchicalView::AddNodes(CAbstractIndexItem &item, size_t parent)
{
    const size_t node = m_nodes.size();
    m_nodes.emplace_back();
    m_nodes[parent].children.push_back(node);
    m_parents.push_back(parent);
    m_items.push_back(&item);
    for (CAbstractIndexItem &child : item.children)
        AddNodes(child, node);
}

// One CPlacementFlags object serves the whole pass, which asks about each parent's children by
// their position from 0. The results are kept by node number for the widgets and for DrawNodes.
void CHierarchicalView::MarkProvisionalPlacements()
{
    CPlacementFlags placements;
    m_provisional.assign(m_nodes.size(), false);
    for (size_t parent = 1; parent < m_nodes.size(); ++parent) {
        const CZupFunction *caller = m_items[parent - 1]->function;
        if (!caller)
            continue;
        const std::vector<size_t> &children = m_nodes[parent].children;
        for (size_t position = 0; position < children.size(); ++position)
            m_provisional[children[position]] = placements.IsProvisional(*caller, position);
    }
}

// ---- Box widgets -----------------------------------------------------------------

QRect CHierarchicalView::VisibleArea() const
{
    // The scroll values are the viewport's corner in canvas coordinates, the same ones the nodes'
    // page rectangles use.
    return QRect(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()), viewport()->size());
}

bool CHierarchicalView::IsInView(const stNode &node, const QRect &area) const
{
    if (!node.Visible())
        return false;
    // The toggle button lies in the gap below the box.
    const stBoxRect &r = node.page;
    // A box's right edge lies just past it, while the area's right() is inside, hence the
    // different comparisons. A box squeezed to no width still counts as one pixel wide.
    return r.left <= area.right() && std::max(r.right, r.left + 1) > area.left() && r.top <= area.bottom() &&
           r.bottom + m_metrics.gapY > area.top();
}

// Matches the widgets to what is in view, in a fixed order: count the nodes, release the widgets
// no longer needed, hide those, then bind. Hiding must come before binding, because binding may
// hand out the same widgets again and show them.
void CHierarchicalView::SyncBoxes()
{
    const QRect area = VisibleArea();
    size_t inView = 0;
    for (size_t node = 1; node < m_nodes.size(); ++node)
        inView += IsInView(m_nodes[node], area) ? 1 : 0;
    // Past this count the boxes are painted instead, and widgets are made only for the node being
    // clicked or holding the keyboard.
    const bool crowded = inView > kMaxBoxWidgets;
    if (crowded != m_crowded) {
        m_crowded = crowded;
        m_canvas->update();
    }
    // Widgets are unbound in one pass and hidden in the next, so the lists are already consistent
    // when a focus change or a hide sets off further events.
    std::vector<CFunctionUnit *> leaving;
    for (auto bound = m_nodeOfBox.begin(); bound != m_nodeOfBox.end();) {
        const stNode &node = m_nodes[bound->second];
        CFunctionUnit *box = m_boxOfNode[bound->second];
        // The box with the keyboard stays bound while it lies on the page, out of view.
        if ((!m_crowded && IsInView(node, area)) || (node.Visible() && BoxHoldsKeyboardFocus(*box))) {
            ++bound;
            continue;
        }
        m_boxOfNode[bound->second] = nullptr;
        m_spareBoxes.push_back(box);
        leaving.push_back(box);
        bound = m_nodeOfBox.erase(bound);
    }
    // Hidden with the keyboard, a box would hand it on to another and scroll the view there.
    for (CFunctionUnit *box : leaving) {
        if (BoxHoldsKeyboardFocus(*box))
            m_canvas->setFocus();
        box->hide();
    }
    for (size_t node = 1; node < m_nodes.size(); ++node) {
        // Nodes that are already bound are placed again too, even out of view, because a new
        // layout may have moved them.
        if (m_boxOfNode[node] || (!m_crowded && IsInView(m_nodes[node], area)))
            BindBox(node);
    }
}

// The item and its provisional mark are set when a widget is newly bound; the geometry is
// refreshed on each call.
CFunctionUnit &CHierarchicalView::BindBox(size_t node)
{
    CFunctionUnit *box = m_boxOfNode[node];
    if (!box) {
        box = m_boxOfNode[node] = TakeSpareBox();
        m_nodeOfBox[box] = node;
        box->SetItem(m_items[node - 1]);
        box->SetProvisional(m_provisional[node]);
    }
    PlaceBox(*box, node);
    return *box;
}

// The hit area includes the gap below the box, where the toggle lies. Returns 0 when the point
// meets no node.
size_t CHierarchicalView::NodeAt(const QPoint &point) const
{
    for (size_t node = 1; node < m_nodes.size(); ++node) {
        const stNode &placed = m_nodes[node];
        if (placed.Visible() &&
            QRect(placed.page.left, placed.page.top, m_metrics.boxWidth, m_metrics.boxHeight + m_metrics.gapY)
                .contains(point))
            return node;
    }
    return 0;
}

CFunctionUnit *CHierarchicalView::BindBoxAt(const QPoint &point)
{
    // With few boxes in view the widgets receive their own events, so the canvas has nothing to
    // pass on.
    if (!m_crowded)
        return nullptr;
    const size_t node = NodeAt(point);
    return node ? &BindBox(node) : nullptr;
}

// Stands in for the widgets while the boxes are painted: it binds one at the point and triggers
// what a click on it would do. The toggle is tested first, and a point in the gap beside it is
// left unhandled.
bool CHierarchicalView::OnCanvasPress(const QMouseEvent &mouse)
{
    const QPoint point = mouse.position().toPoint();
    CFunctionUnit *box = mouse.button() == Qt::LeftButton ? BindBoxAt(point) : nullptr;
    if (!box)
        return false;
    // Taking the keyboard, as a click on the widget would, keeps the box bound.
    if (CToggleButton *toggle = box->Toggle(); toggle && toggle->geometry().contains(point)) {
        toggle->setFocus(Qt::MouseFocusReason);
        toggle->Toggle();
        return true;
    }
    if (!box->geometry().contains(point))
        return false;
    box->setFocus(Qt::MouseFocusReason);
    box->OnClicked();
    return true;
}

bool CHierarchicalView::OnCanvasContextMenu(const QContextMenuEvent &event)
{
    CFunctionUnit *box = BindBoxAt(event.pos());
    if (!box || !box->geometry().contains(event.pos()))
        return false;
    // The position is translated into the box's own coordinates, and the event is sent to the
    // widget so that its own handler answers it.
    QContextMenuEvent boxEvent(event.reason(), box->mapFrom(m_canvas, event.pos()), event.globalPos());
    QCoreApplication::sendEvent(box, &boxEvent);
    return true;
}

// A spare widget can be reused as it is, because ApplyFonts and ApplySettings go through the whole
// of m_boxes, spares included. Only a new one needs fonts and alignments here.
CFunctionUnit *CHierarchicalView::TakeSpareBox()
{
    if (!m_spareBoxes.empty()) {
        CFunctionUnit *box = m_spareBoxes.back();
        m_spareBoxes.pop_back();
        return box;
    }
    auto *box = new CFunctionUnit(*this, m_canvas);
    box->hide();
    box->setFont(m_numberFont);
    box->NameLabel()->setFont(m_nameFont);
    box->SetNumberAlignment(m_numberAlignment);
    box->SetNameAlignment(m_nameAlignment);
    m_boxes.push_back(box);
    return box;
}

void CHierarchicalView::PlaceBox(CFunctionUnit &box, size_t node)
{
    const stNode &placed = m_nodes[node];
    box.setGeometry(placed.page.left, placed.page.top, m_metrics.boxWidth, m_metrics.boxHeight);
    box.SetVerticalGap(m_metrics.gapY);
    // Only a node with children has a toggle, and it shows the collapsed state of the last layout.
    box.SetToggle(!placed.children.empty(), placed.collapsed,
                  QSize(m_metrics.toggleWidth, m_metrics.toggleHeight));
    // The toggle may have just been created by the call above, so it is given its font here.
    if (CToggleButton *toggle = box.Toggle())
        toggle->setFont(m_toggleFont);
    box.setVisible(true);
}

QRect CHierarchicalView::BoxGeometry(const OutlinePath &path) const
{
    // Answers from the layout, so a visible node has a geometry even without a widget. An unknown
    // path or a node hidden by folding gives an empty rectangle.
    for (size_t i = 0; i < m_items.size(); ++i) {
        const stNode &node = m_nodes[i + 1];
        if (m_items[i]->path == path && node.Visible())
            return QRect(node.page.left, node.page.top, m_metrics.boxWidth, m_metrics.boxHeight);
    }
    return {};
}

// Spare widgets remain in m_boxes while hidden; being bound to a node is what marks a box as
// shown.
std::vector<CFunctionUnit *> CHierarchicalView::ShownBoxes() const
{
    std::vector<CFunctionUnit *> shown;
    for (CFunctionUnit *box : m_boxes) {
        if (m_nodeOfBox.count(box))
            shown.push_back(box);
    }
    return shown;
}

// ---- Layout ----------------------------------------------------------------------

void CHierarchicalView::Relayout(bool resetScroll)
{
    // Read before the canvas is resized, because a smaller canvas can push the scroll bars back.
    const int x = resetScroll ? 0 : horizontalScrollBar()->value();
    const int y = resetScroll ? 0 : verticalScrollBar()->value();
    // The items' open flags decide what is folded; the nodes take them over at each layout.
    for (size_t node = 1; node < m_nodes.size(); ++node)
        m_nodes[node].collapsed = !m_items[node - 1]->openInHierarchicalIndex;
    m_layout = Layout(m_nodes, m_metrics, m_pages);
    m_lines = HierarchyLayout::ConnectorLines(m_nodes, m_metrics);
    // The canvas gets its size before the scroll values are set, since a scroll bar limits its
    // value to the range that follows from that size.
    m_canvas->resize(std::max(0, m_layout.scrollWidth), std::max(0, m_layout.height));
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
    // Called directly because a scroll bar sends no signal when its value stays the same, although
    // the boxes may have moved.
    StoreViewState();
    SyncBoxes();
    m_canvas->update();
}

// The page width depends on the metrics, so the current page's origin is worked out again: page 3
// at a width of 800 starts at 1600. Callers that change m_zoom or the page call this before
// Relayout.
void CHierarchicalView::ApplyZoom()
{
    m_metrics = ZoomedMetrics(m_boxWidth, m_boxHeight, m_gapX, m_gapY, m_zoom, m_verticalZoom);
    m_pages.width = PageWidth(m_metrics);
    m_pages.origin = m_pages.page > 0 ? (m_pages.page - 1) * m_pages.width : 0;
}

// Builds the fonts from the current zoom, so m_zoom must be set beforehand. Existing boxes receive
// them only through ApplyFonts.
void CHierarchicalView::CreateFonts()
{
    m_nameFont = FontOf(m_nameFormat, m_zoom);
    m_numberFont = FontOf(m_numberFormat, m_zoom);
    m_toggleFont = QFont(DisplayFontFamily(GetDefaultFontFace()));
    m_toggleFont.setPointSizeF(std::max(1.0, m_zoom / kTenthsPerPoint));
}

void CHierarchicalView::ApplyFonts()
{
    for (CFunctionUnit *box : m_boxes) {
        box->setFont(m_numberFont);
        box->NameLabel()->setFont(m_nameFont);
        if (CToggleButton *toggle = box->Toggle())
            toggle->setFont(m_toggleFont);
    }
}

// Compares the document's settings with the view's own copies and takes over what differs. Returns
// whether anything changed; relayout asks for a new layout even when the zoom is the same.
bool CHierarchicalView::ApplySettings(bool relayout)
{
    const stHierarchicalIndexSettings &s = Settings();
    bool changed = false;
    bool renewFonts = false;
    for (auto [setting, copy] :
         {std::pair{int(s.HieBoxSizeX), &m_boxWidth}, std::pair{int(s.HieBoxSizeY), &m_boxHeight},
          std::pair{int(s.HieBoxIntvX), &m_gapX}, std::pair{int(s.HieBoxIntvY), &m_gapY}}) {
        // Zero means that the setting was not made, and the size in use stays.
        if (setting != 0 && setting != *copy) {
            *copy = setting;
            changed = true;
        }
    }
    for (auto [setting, copy] :
         {std::pair{&s.HieFont, &m_nameFormat}, std::pair{&s.HieIDFont, &m_numberFormat}}) {
        if (*setting == *copy)
            continue;
        *copy = *setting;
        // The fallbacks go into the view's copy; the document's own format is left as it is.
        if (copy->Face.isEmpty())
            copy->Face = GetDefaultFontFace();
        if (copy->Size == 0)
            copy->Size = kDefaultFontSize;
        changed = renewFonts = true;
    }
    for (auto [setting, copy] : {std::pair{int(s.HieIDAlign), &m_numberAlignment},
                                 std::pair{int(s.HieFuncAlign), &m_nameAlignment}}) {
        if (AlignmentCode(setting) != *copy) {
            *copy = AlignmentCode(setting);
            changed = true;
        }
    }
    // Spare boxes are updated too, so they need no further setup when they are bound again.
    if (changed) {
        for (CFunctionUnit *box : m_boxes) {
            box->SetNumberAlignment(m_numberAlignment);
            box->SetNameAlignment(m_nameAlignment);
            box->update();
        }
    }
    const bool fitting = s.HierZoomWindowAdj != 0;
    // Also entered once after fitting was switched off, when m_fit is still set: the zoom then
    // returns to the stored value and the diagram is laid out again.
    if (m_fit || fitting) {
        m_fit = fitting;
        if (!fitting)
            m_zoom = m_verticalZoom = ZoomSetting();
        changed = renewFonts = relayout = true;
    }
    // While fitting, the zoom is left to FitToWindow below and is not compared with the setting.
    if (fitting || ZoomSetting() == m_zoom) {
        if (!changed)
            return false;
        ApplyZoom();
        if (renewFonts) {
            CreateFonts();
            ApplyFonts();
        }
    } else {
        m_zoom = m_verticalZoom = ZoomSetting();
        ApplyZoom();
        CreateFonts();
        ApplyFonts();
        changed = relayout = true;
    }
    if (relayout)
        Relayout(false);
    // Fitting reads the diagram's extent, so it has to follow the layout above.
    if (fitting)
        FitToWindow(viewport()->width(), viewport()->height());
    return changed;
}

// Returns at once unless fitting is switched on, so resizeEvent can call it for each new size. The
// zoom found is written to the document's settings, while the separate vertical zoom is kept in
// the view.
void CHierarchicalView::FitToWindow(int width, int height)
{
    stHierarchicalIndexSettings &s = Settings();
    if (!s.HierZoomWindowAdj)
        return;
    stFit fit{s.HierZoomVal, m_verticalZoom};
    if (!FitZoom(width, height, m_layout.extent, m_metrics, {m_boxWidth, m_boxHeight, m_gapX, m_gapY}, fit))
        return;
    s.HierZoomVal = fit.zoom;
    m_zoom = fit.zoom;
    m_verticalZoom = fit.verticalZoom;
    // After a zoom change a diagram of several pages starts again at page 1. The page is set
    // before ApplyZoom, which derives the origin from it.
    const bool reset = m_pages.count >= 2 && m_pages.page != 1;
    if (reset)
        m_pages.page = 1;
    ApplyZoom();
    CreateFonts();
    ApplyFonts();
    Relayout(reset);
}

void CHierarchicalView::GoToPage(int page)
{
    // Page 0, the current page and pages past the last are ignored, so no layout is done for them.
    if (page == 0 || page == m_pages.page || page > m_pages.count || m_pages.count == 1)
        return;
    m_pages.page = page;
    m_pages.origin = (page - 1) * m_pages.width;
    Relayout(true);
}

// ---- Boxes -----------------------------------------------------------------------

CFunctionUnit *CHierarchicalView::FindNodeByItem(const OutlinePath &path) const
{
    // Returns null for an unknown path, and also for a node that has no widget bound at the
    // moment.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->path == path)
            return m_boxOfNode[i + 1];
    }
    return nullptr;
}

void CHierarchicalView::ClearBoxSelection()
{
    // The items belong to the view's copy, so the document's tree is not touched.
    for (CAbstractIndexItem *item : m_items)
        item->selected = 0;
    for (CFunctionUnit *box : m_boxes)
        box->update();
}

void CHierarchicalView::MarkSelectedNodes(const CAbstractIndexItem &item)
{
    // Compared by path and not by address, so the given item may come from the document's tree or
    // another copy. The previous mark is cleared in the same pass.
    for (CAbstractIndexItem *boxItem : m_items)
        boxItem->selected = boxItem->path == item.path ? 1 : 0;
    for (CFunctionUnit *box : m_boxes)
        box->update();
}

// Brings a box into view in three steps: unfold its ancestors, switch to its page, then centre it.
// Each step relies on positions left by the one before. A widget that is not bound to a node is
// ignored.
void CHierarchicalView::RevealBox(CFunctionUnit &box)
{
    const auto bound = m_nodeOfBox.find(&box);
    if (bound == m_nodeOfBox.end())
        return;
    // The node number is kept because the layouts below run SyncBoxes, which may release this
    // widget and bind it elsewhere.
    const size_t node = bound->second;
    bool expanded = false;
    // Climbs to node 0, which ends the chain, and opens the folded ancestors first, so that a
    // single layout is enough.
    for (size_t parent = m_parents[node]; parent != 0; parent = m_parents[parent]) {
        CAbstractIndexItem &item = *m_items[parent - 1];
        if (item.openInHierarchicalIndex)
            continue;
        CFunctionUnit::MarkFolded(item, false);
        expanded = true;
    }
    if (expanded)
        Relayout(true);
    if (m_pages.count > 1) {
        const int page = PageShowingBox(m_nodes[node].page.right, m_pages);
        if (page != m_pages.page)
            GoToPage(page);
    }
    const stNode &shown = m_nodes[node];
    QScrollBar *horizontal = horizontalScrollBar();
    // A maximum of 0 means the diagram fits in that direction and there is nothing to centre.
    if (horizontal->maximum() > 0)
        horizontal->setValue(
            CentringScroll(shown.page.left, m_metrics.boxWidth, viewport()->width(), horizontal->maximum()));
    QScrollBar *vertical = verticalScrollBar();
    if (vertical->maximum() > 0)
        vertical->setValue(
            CentringScroll(shown.page.top, m_metrics.boxHeight, viewport()->height(), vertical->maximum()));
}

// ---- Saved view state ------------------------------------------------------------

void CHierarchicalView::StoreViewState()
{
    // The scroll bars and Relayout call this while a saved state is being restored; storing then
    // would overwrite it with values from halfway through.
    if (m_restoring)
        return;
    stIndexViewInfo &info = m_document.header.indexViewInfo;
    info.HierViewPageNum = uint16_t(m_pages.page);
    info.HierHScrollPosition = horizontalScrollBar()->value();
    info.HierVScrollPosition = verticalScrollBar()->value();
}

void CHierarchicalView::RestoreViewState()
{
    // Copied before anything moves, so the layout below cannot change the values still to be
    // applied.
    const stIndexViewInfo info = m_document.header.indexViewInfo;
    ++m_restoring;
    // A stored page of 0 becomes 1, so that the origin does not turn negative.
    m_pages.page = std::max(1, int(info.HierViewPageNum));
    m_pages.origin = (m_pages.page - 1) * m_pages.width;
    Relayout(true);
    horizontalScrollBar()->setValue(info.HierHScrollPosition);
    verticalScrollBar()->setValue(info.HierVScrollPosition);
    --m_restoring;
    // Stores what was really reached: a saved position of 900 with a scroll maximum of 600 is
    // written back as 600.
    StoreViewState();
}

// ---- Painting confirmation, menu and commands ----------------------------------

void CHierarchicalView::ConfirmPainting()
{
    const qsizetype count =
        qsizetype(CAbstractIndexItem::CountItems(m_document.functionHolder.RootIndexItem()));
    CCoreServices *services = CCoreServices::Instance();
    // Without core services there is nobody to ask, and the answer counts as yes. The flag is left
    // alone when the user cancels.
    const bool ok =
        !services || services->MessageBox(GetMessageCatalog().PaintHierarchicalTocConfirm(count),
                                          CCoreServices::Icon::Question,
                                          CCoreServices::Buttons::OkCancel) == CCoreServices::Answer::Ok;
    if (ok && m_paintAllowed)
        *m_paintAllowed = 1;
}

// Returns true when the click was used up by the question, even if it was declined. OnUpdate then
// either draws the diagram or leaves the pane empty.
bool CHierarchicalView::OnMouseActivation()
{
    if (PaintAllowed())
        return false;
    ConfirmPainting();
    OnUpdate();
    return true;
}

// A missing document comes before a missing confirmation. Once neither applies, the text is empty.
QString CHierarchicalView::EmptyHint() const
{
    if (!m_document.documentExists)
        return GetMessageCatalog().OpenOrCreateDocumentToFillPane();
    return PaintAllowed() ? QString() : GetMessageCatalog().ClickToDrawHierarchicalToc();
}

bool CHierarchicalView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != viewport() && watched != m_canvas)
        return QScrollArea::eventFilter(watched, event);
    if (watched == viewport() && event->type() == QEvent::Paint) {
        // Without a diagram the pane says what fills it.
        QPainter painter(viewport());
        DrawPaneHint(painter, viewport()->rect(), EmptyHint(), *viewport());
        // The event is not used up, so the viewport's normal painting still follows.
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (OnMouseActivation())
            return true;
        // The viewport lies outside the diagram, so a press there is passed on; on the canvas it
        // may belong to a painted box.
        return watched == m_canvas && OnCanvasPress(*static_cast<QMouseEvent *>(event));
    }
    // Qt delivers the second of two quick presses as a double click. Treating it as a press lets
    // fast clicking on a toggle act each time.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_canvas && PaintAllowed())
        return OnCanvasPress(*static_cast<QMouseEvent *>(event));
    if (event->type() == QEvent::ContextMenu) {
        if (OnMouseActivation())
            return true;
        // A box under the pointer answers with its own menu first; the pane's menu appears only
        // elsewhere.
        if (watched == m_canvas && OnCanvasContextMenu(*static_cast<QContextMenuEvent *>(event)))
            return true;
        const std::unique_ptr<QMenu> menu = BuildContextMenu();
        if (QAction *chosen = menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos()))
            RunCommand(CommandId(chosen));
        return true;
    }
    // QScrollArea watches its widget through this same filter to follow its size with the scroll
    // bars, so unhandled events have to reach it.
    return QScrollArea::eventFilter(watched, event);
}

std::unique_ptr<QMenu> CHierarchicalView::BuildContextMenu()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto menu = std::make_unique<QMenu>(this);
    const stHierarchicalIndexSettings &s = Settings();
    QAction *fit = AddCommand(menu.get(), AdjustWidthCommand, catalog.AdjustWidth());
    fit->setCheckable(true);
    fit->setChecked(s.HierZoomWindowAdj != 0);
    const int zoom = s.HierZoomVal;
    for (const stZoomItem &item : kZoomItems) {
        QAction *action = AddCommand(menu.get(), item.command, QString::fromLatin1(item.text));
        action->setCheckable(true);
        // A zoom without an entry of its own, such as 73, ticks the 100% entry. While fitting is
        // on, no percentage is ticked.
        const bool listed = zoom >= 50 && zoom <= 90 && zoom % 10 == 0;
        action->setChecked(!s.HierZoomWindowAdj &&
                           (listed ? item.percent == zoom : item.percent == kFullZoom));
    }
    menu->addSeparator();
    QAction *previous = AddCommand(menu.get(), PreviousPageCommand,
                                   QStringLiteral("<< ") + catalog.PreviousPage() + QStringLiteral(" <<"));
    previous->setEnabled(m_pages.count > 1 && m_pages.page > 1);
    QAction *next = AddCommand(menu.get(), NextPageCommand,
                               QStringLiteral(">> ") + catalog.NextPage() + QStringLiteral(" >>"));
    next->setEnabled(m_pages.count > 1 && m_pages.page < m_pages.count);
    AddCommand(menu.get(), CopyCommand, catalog.CopyAsImage());
    return menu;
}

void CHierarchicalView::RunCommand(int commandId)
{
    // The zoom commands are looked up in the table first; an id that matches neither the table nor
    // the cases below does nothing.
    for (const stZoomItem &item : kZoomItems) {
        if (item.command == commandId) {
            OnZoomCommand(item.percent);
            return;
        }
    }
    switch (commandId) {
    case AdjustWidthCommand:
        OnAdjustWidth();
        break;
    case PreviousPageCommand:
        OnPreviousPage();
        break;
    case NextPageCommand:
        OnNextPage();
        break;
    case CopyCommand:
        CopyImage();
        break;
    default:
        break;
    }
}

void CHierarchicalView::OnZoomCommand(int percent)
{
    stHierarchicalIndexSettings &s = Settings();
    // Cleared together with the setting, so that the next ApplySettings does not take this for
    // fitting that has just ended and force another layout.
    m_fit = false;
    s.HierZoomWindowAdj = 0;
    if (percent == s.HierZoomVal)
        return;
    s.HierZoomVal = m_zoom = m_verticalZoom = percent;
    // The page goes back to 1 before ApplyZoom, so that the origin is worked out as 0 for the new
    // page width.
    const bool reset = m_pages.count >= 2 && m_pages.page != 1;
    if (reset)
        m_pages.page = 1;
    ApplyZoom();
    CreateFonts();
    ApplyFonts();
    Relayout(reset);
}

void CHierarchicalView::OnAdjustWidth()
{
    m_fit = true;
    // FitToWindow does nothing while this setting is off, so it is set first.
    Settings().HierZoomWindowAdj = 1;
    FitToWindow(viewport()->width(), viewport()->height());
}

void CHierarchicalView::OnPreviousPage()
{
    if (m_pages.page <= 1)
        return;
    --m_pages.page;
    m_pages.origin = (m_pages.page - 1) * m_pages.width;
    // Relayout(true) resets both scroll positions; the vertical one is put back so that the view
    // stays at the same level of the tree.
    const int y = verticalScrollBar()->value();
    Relayout(true);
    verticalScrollBar()->setValue(y);
    // Going back lands at the right end of the previous page, next to the left edge the user came
    // from.
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
}

void CHierarchicalView::OnNextPage()
{
    if (m_pages.page >= m_pages.count)
        return;
    ++m_pages.page;
    m_pages.origin = (m_pages.page - 1) * m_pages.width;
    const int y = verticalScrollBar()->value();
    // Leaves the horizontal position at 0, so the next page opens at its left edge.
    Relayout(true);
    verticalScrollBar()->setValue(y);
}

// ---- Image copy ------------------------------------------------------------------

QSize CHierarchicalView::ImageSize() const
{
    // The size of the laid-out diagram, not of the part visible in the viewport.
    return QSize(m_layout.scrollWidth, m_layout.height);
}

bool CHierarchicalView::CopyImage()
{
    return DiagramImageCopy::Copy(ImageSize(), [this](QPainter &painter) { DrawImage(painter); });
}

void CHierarchicalView::DrawImage(QPainter &painter) const
{
    painter.setPen(QPen(Qt::black, 1));
    // The boxes are filled and drawn afterwards, so they cover any line beneath them.
    for (const QLine &line : m_lines)
        painter.drawLine(line);
    DrawNodes(painter, QRect(QPoint(0, 0), ImageSize()));
}

// Paints boxes without widgets, both for the canvas when too many are in view and for the copied
// image. Nodes outside the area are skipped; the area is given in the same coordinates as the
// nodes' page rectangles.
void CHierarchicalView::DrawNodes(QPainter &painter, const QRect &area) const
{
    const stMetrics &m = m_metrics;
    painter.setFont(m_numberFont);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const stNode &node = m_nodes[i + 1];
        const CAbstractIndexItem *item = m_items[i];
        if (!IsInView(node, area))
            continue;
        const stBoxRect &r = node.page;
        const int w = r.Width();
        const int h = r.Height();
        // Dotted means not referenced, dashed a provisional placement and solid an ordinary one.
        // An item marked as a cycle is drawn in red, whatever the style.
        Qt::PenStyle style = Qt::DotLine;
        if (item->IsReferenced())
            style = m_provisional[i + 1] ? Qt::DashLine : Qt::SolidLine;
        painter.setPen(QPen(item->cycle ? QColor(Qt::red) : QColor(Qt::black), 1, style));
        painter.setBrush(kImageBoxFill);
        // A one-pixel pen draws a rectangle one pixel larger than its size, so w - 1 makes a box
        // of 140 cover exactly 140 pixels.
        painter.drawRect(r.left, r.top, w - 1, h - 1);
        const int separator = r.top + h / 3;
        painter.drawLine(r.left, separator, r.right - 1, separator);
        // A twentieth of the width, 7 for a box of 140. It places the bars of a shared function,
        // the corner of its primary placement and the sides of the name.
        const int inset = w / 20;
        if (item->function && item->function->IsShared()) {
            painter.drawLine(r.left + inset, separator, r.left + inset, r.bottom - 1);
            painter.drawLine(r.right - inset, separator, r.right - inset, r.bottom - 1);
            if (item->IsPrimaryPlacement()) {
                const QPoint corners[] = {{r.right - inset - 1, separator},
                                          {r.right - 1, separator},
                                          {r.right - 1, separator + inset}};
                painter.save();
                painter.setPen(Qt::NoPen);
                painter.setBrush(Qt::black);
                painter.drawPolygon(corners, 3);
                painter.restore();
            }
        }
        painter.setPen(Qt::black);
        // The painter keeps the number font for both texts, so these metrics shorten the number
        // and the name alike.
        const QFontMetrics metrics(m_numberFont);
        if (!node.children.empty()) {
            // The sign sits a quarter of the gap below the box, 5 pixels for a gap of 20, close to
            // the middle.
            const QRect toggle((r.left + r.right) / 2 - 2, r.bottom + m.gapY / 4, m.toggleWidth,
                               m.toggleHeight);
            painter.drawText(toggle, Qt::AlignLeft | Qt::AlignTop,
                             node.collapsed ? QStringLiteral("+") : QStringLiteral("-"));
        }
        // Boxes of a few pixels at the smallest zooms have no room for a letter.
        const QRect numberRect(QPoint(r.left + 1, r.top + 1), QPoint(r.right - 1, separator - 1));
        if (!numberRect.isEmpty())
            painter.drawText(
                numberRect, Qt::AlignCenter | Qt::TextSingleLine,
                metrics.elidedText(FormatOutlineNumber(item->path), Qt::ElideRight, numberRect.width()));
        const QRect nameRect(QPoint(r.left + inset + 1, separator + 1),
                             QPoint(r.right - inset - 1, r.bottom - 1));
        if (!nameRect.isEmpty())
            painter.drawText(nameRect, Qt::AlignCenter | Qt::TextSingleLine,
                             metrics.elidedText(item->GetName(), Qt::ElideRight, nameRect.width()));
    }
}

// ---- Events ----------------------------------------------------------------------

void CHierarchicalView::resizeEvent(QResizeEvent *event)
{
    // The base class goes first. SyncBoxes is called even when fitting changes nothing, because a
    // larger viewport can bring more nodes into view.
    QScrollArea::resizeEvent(event);
    FitToWindow(viewport()->width(), viewport()->height());
    SyncBoxes();
}

void CHierarchicalView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // The pane already counts as visible here, so OnUpdate does the work instead of putting it off
    // again.
    if (m_deferred)
        OnUpdate();
}
