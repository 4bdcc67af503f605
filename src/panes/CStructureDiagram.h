#pragma once

#include "model/CPlacementFlags.h"
#include "panes/StructureDiagramLayout.h"

#include <QWidget>

#include <optional>

class CAbstractIndexItem;
class CDocumentData;
class QComboBox;
class QHelpEvent;
class QPainter;
class QPushButton;
class QScrollBar;

// The structure diagram pane: the index tree as a chart running from left to
// right, one column per depth, with a zoom choice and an image copy. It keeps the places
// of the index items while the document's index tree stays as it was built (its stamp) and
// no circle is clicked, so that a drawing passes only the places in view.
class CStructureDiagram : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 822;
    static constexpr int kDrawingAreaId = 1661;
    static constexpr int kHorizontalBarId = 1537;
    static constexpr int kVerticalBarId = 1662;
    static constexpr int kZoomComboId = 1518;
    static constexpr int kCopyButtonId = 1680;
    // Zoom entries in combo order; 0 fits the width to the pane.
    static constexpr int kZoomChoices[] = {0, 100, 90, 80, 70, 60, 50};

    // Without a paint switch the diagram is always drawn.
    CStructureDiagram(CDocumentData &document, int *paintAllowed, QWidget *parent = nullptr);

    void Redraw();
    void UpdateScrollRanges();
    // Selects the zoom entry of the document's setting, then updates and redraws.
    void ApplyDefaultZoom();
    // The question before the first drawing of a document; true on OK.
    bool ConfirmPaint();
    bool PaintAllowed() const { return !m_paintAllowed || *m_paintAllowed; }
    // What an empty pane says to do to fill it; empty while it shows a diagram.
    QString EmptyHint() const;
    // The whole diagram at scale 1 on the clipboard; false when cancelled or refused.
    bool CopyImage();
    // The size of that image.
    QSize ImageSize() const;

    // Draws what of the diagram lies in the view, with the scroll positions and scale, so
    // that a scroll step of a large tree draws one screenful; copying leaves out the
    // selection width and the context fill.
    void DrawDiagram(QPainter &painter, double scrollX, double scrollY, StructureDiagramLayout::stScale scale,
                     const QRect &view, bool copying) const;
    StructureDiagramLayout::stScale Scale() const;
    QWidget *DrawingArea() const { return m_area; }
    QComboBox *ZoomCombo() const { return m_zoom; }
    // What a button release at the point of the drawing area does.
    void OnRelease(Qt::MouseButton button, QPoint point, QPoint globalPoint);
    // How many times the places of the tree were laid out.
    uint64_t ShapesMade() const { return m_shapesMade; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    // What every box of one drawing shares: the pane's scale and the Fn lines read so far.
    struct stBoxStyle
    {
        StructureDiagramLayout::stScale paneScale;
        CPlacementFlags placements;
    };

    void Paint(QPainter &painter);
    // The whole entry of the box under the pointer, which a box too small for it cuts.
    void ShowBoxTip(const QHelpEvent *event) const;
    void DrawItemBox(QPainter &painter, const StructureDiagramLayout::stGeometry &geometry,
                     const std::vector<StructureDiagramLayout::stPlace> &places, size_t index,
                     stBoxStyle &style, bool copying) const;
    // The places that reach into the view.
    void DrawSubtree(QPainter &painter, const StructureDiagramLayout::stGeometry &geometry,
                     const StructureDiagramLayout::stDiagramShape &shape, const QRect &view,
                     bool copying) const;
    // The places of the tree as shown, laid out again after the index tree was rebuilt or a
    // circle clicked.
    const StructureDiagramLayout::stDiagramShape &Shape() const;
    QFont DiagramFont(double tenthsOfPoint) const;
    CAbstractIndexItem &Root() const;
    const stStructureDiagramSettings &Settings() const;
    void SelectZoomEntry();
    void OnZoomChosen(int index);
    void Retranslate();

    CDocumentData &m_document;
    int *m_paintAllowed;
    QWidget *m_area = nullptr;
    QScrollBar *m_horizontal = nullptr;
    QScrollBar *m_vertical = nullptr;
    QComboBox *m_zoom = nullptr;
    QPushButton *m_copy = nullptr;
    double m_dpi = 1.0;
    mutable StructureDiagramLayout::stDiagramShape m_shape;
    // The index tree's stamp the shape was made under; none when a circle changed it since.
    mutable std::optional<uint64_t> m_shapeStamp;
    mutable uint64_t m_shapesMade = 0;
};
