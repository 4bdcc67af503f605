#include "panes/CHierarchicalView.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "panes/CFunctionUnit.h"
#include "panes/CStaticEx.h"
#include "panes/CToggleButton.h"
#include "panes/DiagramImageCopy.h"
#include "panes/PaneHint.h"
#include "platform/ui/FontMapping.h"
#include "platform/ui/WidgetIds.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <unordered_map>

using namespace HierarchyLayout;

namespace {

constexpr uint16_t kDefaultFontSize = 100;
const QColor kImageBoxFill(0xF0, 0xF0, 0xF0);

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
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        for (const QLine &line : m_view.ConnectorLines())
            painter.drawLine(line);
    }

  private:
    const CHierarchicalView &m_view;
};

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

int AlignmentCode(int alignment)
{
    return alignment == 0 || alignment == 2 ? alignment : 1;
}

} // namespace

CHierarchicalView::CHierarchicalView(CDocumentData &document, int *paintAllowed, QWidget *parent)
    : QScrollArea(parent), m_document(document), m_paintAllowed(paintAllowed)
{
    SetControlId(this, kPaneId);
    m_nameFormat.Face = m_numberFormat.Face = GetDefaultFontFace();
    m_nameFormat.Size = m_numberFormat.Size = kDefaultFontSize;
    m_canvas = new CHierarchyCanvas(*this);
    m_canvas->resize(0, 0);
    setWidget(m_canvas);
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Base);
    viewport()->installEventFilter(this);
    m_canvas->installEventFilter(this);
    ApplyZoom();
    CreateFonts();
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &CHierarchicalView::StoreViewState);
}

CHierarchicalView::~CHierarchicalView()
{
    DeleteNodes();
}

stHierarchicalIndexSettings &CHierarchicalView::Settings() const
{
    return m_document.indexView;
}

int CHierarchicalView::ZoomSetting() const
{
    const int zoom = Settings().HierZoomVal;
    return zoom >= 1 && zoom <= kFullZoom ? zoom : kFullZoom;
}

// ---- Rebuild ---------------------------------------------------------------------

void CHierarchicalView::OnUpdate()
{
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
    ApplySettings(false);
    CAbstractIndexItem &root = m_document.functionHolder.RootIndexItem();
    // Another document: its stored page and scroll positions are shown.
    const bool otherDocument = m_copy.function != root.function;
    const int w0 = m_layout.scrollWidth;
    const int h0 = m_layout.height;
    const int x0 = horizontalScrollBar()->value();
    const int y0 = verticalScrollBar()->value();
    setUpdatesEnabled(false);
    DeleteNodes();
    m_copy = root;
    // The root's box heads the diagram, so that it opens at the root.
    BuildNodes(m_copy, AddBox(m_copy, nullptr));
    if (otherDocument) {
        RestoreViewState();
    } else {
        Relayout(false);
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

void CHierarchicalView::ClearDiagram()
{
    DeleteNodes();
    m_copy.Reset();
    m_pages = {};
    m_layout = {};
    m_nodes.clear();
    m_lines.clear();
    m_canvas->resize(0, 0);
    m_canvas->update();
}

void CHierarchicalView::DeleteNodes()
{
    for (CFunctionUnit *box : m_boxes)
        delete box;
    m_boxes.clear();
    m_topBoxes.clear();
}

CFunctionUnit *CHierarchicalView::AddBox(CAbstractIndexItem &item, CFunctionUnit *parentBox)
{
    auto *box = new CFunctionUnit(*this, m_canvas);
    box->hide();
    box->SetItem(&item);
    box->setFont(m_numberFont);
    box->NameLabel()->setFont(m_nameFont);
    box->SetNumberAlignment(m_numberAlignment);
    box->SetNameAlignment(m_nameAlignment);
    box->SetVerticalGap(m_metrics.gapY);
    if (parentBox) {
        parentBox->AddChildBox(*box, m_metrics.toggleWidth);
        parentBox->Toggle()->setFont(m_toggleFont);
    } else {
        m_topBoxes.push_back(box);
    }
    m_boxes.push_back(box);
    return box;
}

void CHierarchicalView::BuildNodes(CAbstractIndexItem &item, CFunctionUnit *parentBox)
{
    for (CAbstractIndexItem &child : item.children)
        BuildNodes(child, AddBox(child, parentBox));
}

// ---- Layout ----------------------------------------------------------------------

void CHierarchicalView::Relayout(bool resetScroll)
{
    const int x = resetScroll ? 0 : horizontalScrollBar()->value();
    const int y = resetScroll ? 0 : verticalScrollBar()->value();
    std::unordered_map<const CFunctionUnit *, size_t> indexOf;
    for (size_t i = 0; i < m_boxes.size(); ++i)
        indexOf[m_boxes[i]] = i + 1;
    m_nodes.assign(m_boxes.size() + 1, stNode{});
    for (const CFunctionUnit *top : m_topBoxes)
        m_nodes[0].children.push_back(indexOf[top]);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const CFunctionUnit *box = m_boxes[i];
        stNode &node = m_nodes[i + 1];
        node.collapsed = box->Item() && !box->Item()->openInHierarchicalIndex;
        for (const CFunctionUnit *child : box->ChildBoxes())
            node.children.push_back(indexOf[child]);
    }
    m_layout = Layout(m_nodes, m_metrics, m_pages);
    m_lines = HierarchyLayout::ConnectorLines(m_nodes, m_metrics);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        CFunctionUnit *box = m_boxes[i];
        const stNode &node = m_nodes[i + 1];
        if (node.placed)
            box->setGeometry(node.page.left, node.page.top, m_metrics.boxWidth, m_metrics.boxHeight);
        if (CToggleButton *toggle = box->Toggle())
            toggle->resize(m_metrics.toggleWidth, m_metrics.toggleHeight);
        box->SetVerticalGap(m_metrics.gapY);
        box->setVisible(node.Visible());
    }
    m_canvas->resize(std::max(0, m_layout.scrollWidth), std::max(0, m_layout.height));
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
    StoreViewState();
    m_canvas->update();
}

void CHierarchicalView::ApplyZoom()
{
    m_metrics = ZoomedMetrics(m_boxWidth, m_boxHeight, m_gapX, m_gapY, m_zoom, m_verticalZoom);
    m_pages.width = PageWidth(m_metrics);
    m_pages.origin = m_pages.page > 0 ? (m_pages.page - 1) * m_pages.width : 0;
}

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

bool CHierarchicalView::ApplySettings(bool relayout)
{
    const stHierarchicalIndexSettings &s = Settings();
    bool changed = false;
    bool renewFonts = false;
    for (auto [setting, copy] :
         {std::pair{int(s.HieBoxSizeX), &m_boxWidth}, std::pair{int(s.HieBoxSizeY), &m_boxHeight},
          std::pair{int(s.HieBoxIntvX), &m_gapX}, std::pair{int(s.HieBoxIntvY), &m_gapY}}) {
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
    if (changed) {
        for (CFunctionUnit *box : m_boxes) {
            box->SetNumberAlignment(m_numberAlignment);
            box->SetNameAlignment(m_nameAlignment);
            box->update();
        }
    }
    const bool fitting = s.HierZoomWindowAdj != 0;
    if (m_fit || fitting) {
        m_fit = fitting;
        if (!fitting)
            m_zoom = m_verticalZoom = ZoomSetting();
        changed = renewFonts = relayout = true;
    }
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
    if (fitting)
        FitToWindow(viewport()->width(), viewport()->height());
    return changed;
}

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
    if (page == 0 || page == m_pages.page || page > m_pages.count || m_pages.count == 1)
        return;
    m_pages.page = page;
    m_pages.origin = (page - 1) * m_pages.width;
    Relayout(true);
}

// ---- Boxes -----------------------------------------------------------------------

CFunctionUnit *CHierarchicalView::FindNodeByItem(const OutlinePath &path) const
{
    for (CFunctionUnit *box : m_boxes) {
        if (box->Item() && box->Item()->path == path)
            return box;
    }
    return nullptr;
}

CFunctionUnit *CHierarchicalView::FindNodeByToggle(const CToggleButton &toggle)
{
    for (CFunctionUnit *box : m_boxes) {
        if (box->Toggle() == &toggle)
            return box;
    }
    return nullptr;
}

void CHierarchicalView::ExpandNode(CFunctionUnit &box)
{
    box.Expand();
    Relayout(false);
}

void CHierarchicalView::ShowSubtree(CFunctionUnit &box, bool show)
{
    box.ShowWithSubtree(show);
}

void CHierarchicalView::ClearBoxSelection()
{
    for (CFunctionUnit *box : m_boxes) {
        if (box->Item())
            box->Item()->selected = 0;
        box->update();
    }
}

void CHierarchicalView::MarkSelectedNodes(const CAbstractIndexItem &item)
{
    for (CFunctionUnit *box : m_boxes) {
        if (!box->Item())
            continue;
        box->Item()->selected = box->Item()->path == item.path ? 1 : 0;
        box->update();
    }
}

void CHierarchicalView::RevealBox(CFunctionUnit &box)
{
    std::vector<CFunctionUnit *> ancestors;
    for (CFunctionUnit *parent = box.ParentNode(); parent; parent = parent->ParentNode())
        ancestors.insert(ancestors.begin(), parent);
    bool expanded = false;
    for (CFunctionUnit *ancestor : ancestors) {
        CToggleButton *toggle = ancestor->Toggle();
        if (toggle && toggle->IsCollapsed()) {
            toggle->Toggle();
            expanded = true;
        }
    }
    if (expanded)
        Relayout(true);
    const auto found = std::find(m_boxes.begin(), m_boxes.end(), &box);
    if (found == m_boxes.end())
        return;
    const stNode &node = m_nodes[size_t(found - m_boxes.begin()) + 1];
    if (m_pages.count > 1) {
        const int page = PageShowingBox(node.page.right, m_pages);
        if (page != m_pages.page)
            GoToPage(page);
    }
    const stNode &shown = m_nodes[size_t(found - m_boxes.begin()) + 1];
    QScrollBar *horizontal = horizontalScrollBar();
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
    if (m_restoring)
        return;
    stIndexViewInfo &info = m_document.header.indexViewInfo;
    info.HierViewPageNum = uint16_t(m_pages.page);
    info.HierHScrollPosition = horizontalScrollBar()->value();
    info.HierVScrollPosition = verticalScrollBar()->value();
}

void CHierarchicalView::RestoreViewState()
{
    const stIndexViewInfo info = m_document.header.indexViewInfo;
    ++m_restoring;
    m_pages.page = std::max(1, int(info.HierViewPageNum));
    m_pages.origin = (m_pages.page - 1) * m_pages.width;
    Relayout(true);
    horizontalScrollBar()->setValue(info.HierHScrollPosition);
    verticalScrollBar()->setValue(info.HierVScrollPosition);
    --m_restoring;
    StoreViewState();
}

// ---- Painting confirmation, menu and commands ----------------------------------

void CHierarchicalView::ConfirmPainting()
{
    const qsizetype count =
        qsizetype(CAbstractIndexItem::CountItems(m_document.functionHolder.RootIndexItem()));
    CCoreServices *services = CCoreServices::Instance();
    const bool ok =
        !services || services->MessageBox(GetMessageCatalog().PaintHierarchicalTocConfirm(count),
                                          CCoreServices::Icon::Question,
                                          CCoreServices::Buttons::OkCancel) == CCoreServices::Answer::Ok;
    if (ok && m_paintAllowed)
        *m_paintAllowed = 1;
}

bool CHierarchicalView::OnMouseActivation()
{
    if (PaintAllowed())
        return false;
    ConfirmPainting();
    OnUpdate();
    return true;
}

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
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress)
        return OnMouseActivation();
    if (event->type() == QEvent::ContextMenu) {
        if (OnMouseActivation())
            return true;
        const std::unique_ptr<QMenu> menu = BuildContextMenu();
        if (QAction *chosen = menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos()))
            RunCommand(CommandId(chosen));
        return true;
    }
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
    m_fit = false;
    s.HierZoomWindowAdj = 0;
    if (percent == s.HierZoomVal)
        return;
    s.HierZoomVal = m_zoom = m_verticalZoom = percent;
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
    Settings().HierZoomWindowAdj = 1;
    FitToWindow(viewport()->width(), viewport()->height());
}

void CHierarchicalView::OnPreviousPage()
{
    if (m_pages.page <= 1)
        return;
    --m_pages.page;
    m_pages.origin = (m_pages.page - 1) * m_pages.width;
    const int y = verticalScrollBar()->value();
    Relayout(true);
    verticalScrollBar()->setValue(y);
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
}

void CHierarchicalView::OnNextPage()
{
    if (m_pages.page >= m_pages.count)
        return;
    ++m_pages.page;
    m_pages.origin = (m_pages.page - 1) * m_pages.width;
    const int y = verticalScrollBar()->value();
    Relayout(true);
    verticalScrollBar()->setValue(y);
}

// ---- Image copy ------------------------------------------------------------------

QSize CHierarchicalView::ImageSize() const
{
    return QSize(m_layout.scrollWidth, m_layout.height);
}

bool CHierarchicalView::CopyImage()
{
    return DiagramImageCopy::Copy(ImageSize(), [this](QPainter &painter) { DrawImage(painter); });
}

void CHierarchicalView::DrawImage(QPainter &painter) const
{
    painter.setPen(QPen(Qt::black, 1));
    for (const QLine &line : m_lines)
        painter.drawLine(line);
    DrawNodes(painter);
}

void CHierarchicalView::DrawNodes(QPainter &painter) const
{
    const stMetrics &m = m_metrics;
    painter.setFont(m_numberFont);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const stNode &node = m_nodes[i + 1];
        const CAbstractIndexItem *item = m_boxes[i]->Item();
        if (!node.Visible() || !item)
            continue;
        const stBoxRect &r = node.page;
        const int w = r.Width();
        const int h = r.Height();
        Qt::PenStyle style = Qt::DotLine;
        if (item->IsReferenced())
            style =
                CAbstractIndexItem::IsProvisionalPlacement(const_cast<CAbstractIndexItem &>(m_copy), *item)
                    ? Qt::DashLine
                    : Qt::SolidLine;
        painter.setPen(QPen(item->cycle ? QColor(Qt::red) : QColor(Qt::black), 1, style));
        painter.setBrush(kImageBoxFill);
        painter.drawRect(r.left, r.top, w - 1, h - 1);
        const int separator = r.top + h / 3;
        painter.drawLine(r.left, separator, r.right - 1, separator);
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
        const QFontMetrics metrics(m_numberFont);
        if (!node.children.empty()) {
            const QRect toggle((r.left + r.right) / 2 - 2, r.bottom + m.gapY / 4, m.toggleWidth,
                               m.toggleHeight);
            painter.drawText(toggle, Qt::AlignLeft | Qt::AlignTop,
                             node.collapsed ? QStringLiteral("+") : QStringLiteral("-"));
        }
        const QRect numberRect(QPoint(r.left + 1, r.top + 1), QPoint(r.right - 1, separator - 1));
        painter.drawText(
            numberRect, Qt::AlignCenter | Qt::TextSingleLine,
            metrics.elidedText(FormatOutlineNumber(item->path), Qt::ElideRight, numberRect.width()));
        const QRect nameRect(QPoint(r.left + inset + 1, separator + 1),
                             QPoint(r.right - inset - 1, r.bottom - 1));
        painter.drawText(nameRect, Qt::AlignCenter | Qt::TextSingleLine,
                         metrics.elidedText(item->GetName(), Qt::ElideRight, nameRect.width()));
    }
}

// ---- Events ----------------------------------------------------------------------

void CHierarchicalView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    FitToWindow(viewport()->width(), viewport()->height());
}

void CHierarchicalView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    if (m_deferred)
        OnUpdate();
}
