#pragma once

#include "model/CAbstractIndexItem.h"
#include "model/stLogicLine.h"
#include "panes/CHierarchicalViewBase.h"
#include "panes/HierarchyLayout.h"

#include <QFont>
#include <QScrollArea>

#include <memory>
#include <unordered_map>
#include <vector>

class CDocumentData;
class QContextMenuEvent;
class QMenu;
class QMouseEvent;
class QPainter;
struct stHierarchicalIndexSettings;

// The hierarchical index: the unit-function tree as a top-down diagram of
// boxes, one per placement, on pages of at most 32767 pixels. The view lays out
// every box of its own copy of the index tree but builds box widgets only for
// the boxes in view, binding spare widgets to the boxes scrolled into view, so
// that a large tree costs no more widgets than a small one. Nothing is built
// while painting is not allowed.
class CHierarchicalView : public QScrollArea, public CHierarchicalViewBase
{
    Q_OBJECT

  public:
    static constexpr int kPaneId = 108;
    static constexpr int kMenuId = 496;
    // Beyond this many boxes in view (a small zoom in a large window) the canvas draws the
    // boxes, and a box gets its widget only when clicked.
    static constexpr size_t kMaxBoxWidgets = 250;
    enum Command {
        AdjustWidthCommand = 33078,
        Zoom100Command = 32873,
        Zoom90Command = 32874,
        Zoom80Command = 32875,
        Zoom70Command = 32876,
        Zoom60Command = 32877,
        Zoom50Command = 32879,
        PreviousPageCommand = 32957,
        NextPageCommand = 32958,
        CopyCommand = 33232,
    };

    // Without a paint switch the diagram is always built.
    CHierarchicalView(CDocumentData &document, int *paintAllowed, QWidget *parent = nullptr);
    ~CHierarchicalView() override;

    // Lays out every box again from a fresh copy of the document's index tree.
    void OnUpdate();
    // While hidden, updates wait until the view is shown (the view sits in a pane).
    void SetDeferWhenHidden(bool defer) { m_deferWhenHidden = defer; }
    // Takes the document's settings; true when anything changed.
    bool ApplySettings(bool relayout);
    // Marks the boxes of the index item's placement as selected.
    void MarkSelectedNodes(const CAbstractIndexItem &item);
    void FitToWindow(int width, int height);
    void GoToPage(int page);

    // The question before the first painting of a document.
    void ConfirmPainting();
    bool PaintAllowed() const { return !m_paintAllowed || *m_paintAllowed; }
    // What an empty view says to do to fill it; empty while it shows a diagram.
    QString EmptyHint() const;

    // The context menu's commands, checked and enabled for the present state.
    std::unique_ptr<QMenu> BuildContextMenu();
    void RunCommand(int commandId);
    // The current page at the current zoom, on the clipboard; false when cancelled or refused.
    bool CopyImage();
    QSize ImageSize() const;
    void DrawImage(QPainter &painter) const;

    int CurrentPage() const { return m_pages.page; }
    int PageCount() const { return m_pages.count; }
    int AppliedZoom() const { return m_zoom; }
    int VerticalZoom() const { return m_verticalZoom; }
    const HierarchyLayout::stMetrics &Metrics() const { return m_metrics; }
    // The index item of every box of the diagram, folded away or not, the root's first.
    const std::vector<CAbstractIndexItem *> &BoxItems() const { return m_items; }
    // The box widgets bound to the boxes in view.
    std::vector<CFunctionUnit *> ShownBoxes() const;
    // The widget showing the placement's box; null when the box is not in view.
    CFunctionUnit *FindNodeByItem(const OutlinePath &path) const;
    // Where the placement's box lies on the canvas; empty when it is folded away or off the page.
    QRect BoxGeometry(const OutlinePath &path) const;
    bool DrawsBoxesOnCanvas() const { return m_crowded; }
    // The boxes that lie in the area, as the copied image shows them.
    void DrawNodes(QPainter &painter, const QRect &area) const;
    QWidget *Canvas() const { return m_canvas; }
    // The lines between the boxes, in page coordinates, from the last layout.
    const std::vector<QLine> &ConnectorLines() const { return m_lines; }

    // CHierarchicalViewBase
    void RevealBox(CFunctionUnit &box) override;
    void Relayout(bool resetScroll) override;
    void ClearBoxSelection() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    stHierarchicalIndexSettings &Settings() const;
    int ZoomSetting() const;
    void ApplyZoom();
    void CreateFonts();
    void ApplyFonts();
    void DeleteBoxes();
    void ClearDiagram();
    // A node for the item under the parent's node, and the nodes of its subtree.
    void AddNodes(CAbstractIndexItem &item, size_t parent);
    // Each caller's Fn lines read once, so that a large parent costs no more per child.
    void MarkProvisionalPlacements();
    // The part of the canvas the viewport shows.
    QRect VisibleArea() const;
    bool IsInView(const HierarchyLayout::stNode &node, const QRect &area) const;
    // Binds a widget to every box in view and makes spare those whose box left it.
    void SyncBoxes();
    CFunctionUnit *TakeSpareBox();
    CFunctionUnit &BindBox(size_t node);
    // The node whose box or toggle button lies at the canvas point; 0 for none.
    size_t NodeAt(const QPoint &point) const;
    // In a crowded view, the box at the point bound to a widget; null for none.
    CFunctionUnit *BindBoxAt(const QPoint &point);
    bool OnCanvasPress(const QMouseEvent &mouse);
    bool OnCanvasContextMenu(const QContextMenuEvent &event);
    void PlaceBox(CFunctionUnit &box, size_t node);
    void OnZoomCommand(int percent);
    void OnAdjustWidth();
    void OnPreviousPage();
    void OnNextPage();
    void StoreViewState();
    void RestoreViewState();
    bool OnMouseActivation();

    CDocumentData &m_document;
    int *m_paintAllowed;
    QWidget *m_canvas = nullptr;
    bool m_deferWhenHidden = false;
    bool m_deferred = false;
    bool m_crowded = false;
    int m_restoring = 0;

    // The settings as the view applies them.
    int m_boxWidth = 140;
    int m_boxHeight = 50;
    int m_gapX = 20;
    int m_gapY = 20;
    stCharFormat m_nameFormat;
    stCharFormat m_numberFormat;
    int m_numberAlignment = 1;
    int m_nameAlignment = 1;
    bool m_fit = false;
    int m_zoom = 100;
    int m_verticalZoom = 100;

    HierarchyLayout::stMetrics m_metrics;
    HierarchyLayout::stPages m_pages;
    HierarchyLayout::stLayout m_layout;
    // Node 0 holds the root's node; node i > 0 is the box of m_items[i - 1].
    std::vector<HierarchyLayout::stNode> m_nodes;
    std::vector<size_t> m_parents;
    std::vector<bool> m_provisional;
    std::vector<QLine> m_lines;

    CAbstractIndexItem m_copy;
    std::vector<CAbstractIndexItem *> m_items;
    // Every box widget built, bound or spare; the bound ones both ways.
    std::vector<CFunctionUnit *> m_boxes;
    std::vector<CFunctionUnit *> m_spareBoxes;
    std::vector<CFunctionUnit *> m_boxOfNode;
    std::unordered_map<const CFunctionUnit *, size_t> m_nodeOfBox;
    QFont m_nameFont;
    QFont m_numberFont;
    QFont m_toggleFont;
};
