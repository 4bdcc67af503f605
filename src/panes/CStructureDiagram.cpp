/*
 * Shows the index tree as boxes joined by lines, with zoom, scrolling, tips, clicks and a copy as
 * an image. The inner area's events arrive through eventFilter. Painting, tips and clicks each
 * build a geometry from the current settings, scale and bar positions, so what is hit matches what
 * is drawn. The laid-out tree is kept by Shape until the tree's stamp changes or a circle is
 * clicked. The pane shows only a hint until painting is allowed, which a click asks the user
 * about.
 */
#include "panes/CStructureDiagram.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CAbstractIndexItem.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/Palette.h"
#include "panes/CIndexItemContextMenu.h"
#include "panes/DiagramImageCopy.h"
#include "panes/PaneHint.h"
#include "platform/ui/FontMapping.h"
#include "platform/ui/PlainTextTip.h"
#include "platform/ui/WidgetIds.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextOption>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using namespace StructureDiagramLayout;

namespace {

constexpr int kMarkInset = 8;
// Twice the mark inset, so that text in a box with side bars keeps the same distance from a bar as
// other text keeps from the outline.
constexpr int kSharedTextInset = 16;
// Above and below the text of a box, which takes every line between.
constexpr int kTextVerticalInset = 2;
// In tenths of a point: 9 points before the scale is applied.
constexpr double kDepthFontTenths = 90.0;
const QColor kContextFill(0xE0, 0xE0, 0xE0);
const QColor kOpenCircle(0xC0, 0xC0, 0xC0);

QColor FromColorRef(uint32_t colorRef)
{
    return QColor::fromRgb(ColorRefToRgb(colorRef));
}

Qt::PenStyle PenStyleOf(OutlineStyle style)
{
    switch (style) {
    case OutlineStyle::Dashed:
        return Qt::DashLine;
    case OutlineStyle::Dotted:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

// Lines of a box stand at the height of the glyphs, closer than a font's spacing between
// paragraphs, so that a box of the default height holds two lines.
constexpr double kBoxLineTightness = 0.8;

// The lines of the text laid out at the width, between words where they fit and anywhere
// in a word longer than a line; the number of lines made.
int LayOutBoxLines(QTextLayout &layout, qreal width, qreal lineHeight)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text this line takes, so it must be set before the next line
        // is created.
        line.setLineWidth(width);
        // Lines are placed by the caller's height instead of their natural one, which is what lets
        // them stand closer together.
        line.setPosition(QPointF(0, lines * lineHeight));
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// The room for a box's text: the box less its insets, each at most a quarter of the box's
// side, so that a small box keeps the middle of its inside for the text.
QRect BoxTextRect(const QRect &box, int horizontalInset, int verticalInset)
{
    // With an inset of 8, a box 100 wide leaves 84 for the text. A box 20 wide is held to a
    // quarter, 5 on each side, and leaves 10.
    const int left = std::min(horizontalInset, box.width() / 4);
    const int top = std::min(verticalInset, box.height() / 4);
    return QRect(QPoint(box.left() + left, box.top() + top),
                 QPoint(box.left() + box.width() - left - 1, box.top() + box.height() - top - 1));
}

// As many lines as the rectangle holds, centred in it; a text that does not fit ends in "...".
// Where the insets leave no line, one line takes the whole inside of the box when that is
// at least an em tall. Nothing is drawn where not even that or the "..." alone fits, and the
// glyphs are clipped to the inside, so that no text crosses the outline.
void DrawWrappedText(QPainter &painter, const QRect &textRect, const QRect &inside, const QString &text)
{
    static const QString ellipsis = QStringLiteral("...");
    const QFontMetricsF metrics(painter.font());
    // An ascent and descent of 15 together give lines of 12, so a rectangle 26 high has room for
    // two. The lower bound of 1 keeps the division below valid for a tiny font.
    const qreal lineHeight = std::max(1.0, (metrics.ascent() + metrics.descent()) * kBoxLineTightness);
    QRect rect = textRect;
    int room = int(rect.height() / lineHeight);
    if (room < 1 && inside.height() >= QFontInfo(painter.font()).pixelSize()) {
        rect.setTop(inside.top());
        rect.setBottom(inside.bottom());
        room = 1;
    }
    if (rect.width() < 1 || room < 1)
        return;
    // Counts lines with the same font, device and width as the final layout, so that a text found
    // to fit is not wrapped differently when it is drawn.
    const auto linesOf = [&](const QString &candidate) {
        QTextLayout layout(candidate, painter.font(), painter.device());
        return LayOutBoxLines(layout, rect.width(), lineHeight);
    };
    QString shown = text;
    if (linesOf(shown) > room) {
        if (metrics.horizontalAdvance(ellipsis) > rect.width())
            return;
        // The longest beginning that fits with the ellipsis, found by halving.
        qsizetype keep = 0;
        // The search keeps two bounds: keep characters fit with the ellipsis, tooLong characters
        // do not. Zero is a valid start because the ellipsis alone was checked above. If 6 of 10
        // characters fit, it tries 5, 7 and 6 and ends with keep at 6.
        qsizetype tooLong = text.size();
        while (tooLong - keep > 1) {
            const qsizetype middle = (keep + tooLong) / 2;
            (linesOf(text.left(middle) + ellipsis) <= room ? keep : tooLong) = middle;
        }
        shown = text.left(keep) + ellipsis;
    }
    QTextLayout layout(shown, painter.font(), painter.device());
    const int lines = LayOutBoxLines(layout, rect.width(), lineHeight);
    // The glyphs of a line lie within its tight height about the line's centre.
    const qreal spare = metrics.ascent() + metrics.descent() - lineHeight;
    // Centres the tight lines, then moves up by half of what the natural height exceeds them. For
    // a rectangle 30 high, two lines of 12 and a natural height of 15, the layout starts at 3 less
    // 1.5, that is 1.5 below the top.
    const qreal top = rect.top() + (rect.height() - lines * lineHeight) / 2 - spare / 2;
    painter.save();
    // Intersecting keeps a clip that the caller or the paint event has already set.
    painter.setClipRect(inside, Qt::IntersectClip);
    layout.draw(&painter, QPointF(rect.left(), top));
    painter.restore();
}

} // namespace

CStructureDiagram::CStructureDiagram(CDocumentData &document, int *paintAllowed, QWidget *parent)
    : QWidget(parent), m_document(document), m_paintAllowed(paintAllowed)
{
    SetDialogId(this, kTemplateId);
    m_zoom = new QComboBox(this);
    SetControlId(m_zoom, kZoomComboId);
    m_copy = new QPushButton(this);
    SetControlId(m_copy, kCopyButtonId);
    m_area = new QWidget(this);
    SetControlId(m_area, kDrawingAreaId);
    m_area->setAttribute(Qt::WA_OpaquePaintEvent);
    m_area->installEventFilter(this);
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    SetControlId(m_horizontal, kHorizontalBarId);
    m_vertical = new QScrollBar(Qt::Vertical, this);
    SetControlId(m_vertical, kVerticalBarId);

    auto *top = new QHBoxLayout;
    top->addWidget(m_zoom);
    top->addWidget(m_copy);
    top->addStretch();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addLayout(top, 0, 0, 1, 2);
    grid->addWidget(m_area, 1, 0);
    grid->addWidget(m_vertical, 1, 1);
    grid->addWidget(m_horizontal, 2, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);

    // The zoom list must be filled before SelectZoomEntry can pick one of its entries.
    Retranslate();
    m_dpi = DpiFactor(logicalDpiX());
    SelectZoomEntry();
    // The activated signal comes only from a choice by the user, so refilling the list or
    // selecting an entry in code does not write the zoom setting.
    connect(m_zoom, &QComboBox::activated, this, &CStructureDiagram::OnZoomChosen);
    connect(m_copy, &QPushButton::clicked, this, [this] { CopyImage(); });
    // Scrolling needs nothing but a redraw, because the bar positions are read at each paint.
    for (QScrollBar *bar : {m_horizontal, m_vertical})
        connect(bar, &QScrollBar::valueChanged, this, &CStructureDiagram::Redraw);
}

void CStructureDiagram::Retranslate()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Entry i has to stand for kZoomChoices[i], as OnZoomChosen stores by index; entry 0 is the
    // one shown by name. After refilling, the first entry is current, so SelectZoomEntry must
    // follow to show the zoom in force.
    m_zoom->clear();
    m_zoom->addItem(catalog.AdjustWidth());
    for (size_t i = 1; i < std::size(kZoomChoices); ++i)
        m_zoom->addItem(QStringLiteral("%1 %").arg(kZoomChoices[i]));
    m_copy->setText(catalog.CopyAsImage());
}

CAbstractIndexItem &CStructureDiagram::Root() const
{
    return m_document.functionHolder.RootIndexItem();
}

const stStructureDiagramSettings &CStructureDiagram::Settings() const
{
    return m_document.environment.structureDiagram;
}

stScale CStructureDiagram::Scale() const
{
    // Computed at each call, since the depth of the tree and the width of the area both enter into
    // it and can change between paints.
    return GetScale(Settings(), Shape().levels, m_dpi, m_area->width());
}

void CStructureDiagram::Redraw()
{
    m_area->update();
}

void CStructureDiagram::UpdateScrollRanges()
{
    const QSize content = ContentSize(Settings(), Shape(), Scale());
    const QSize view = m_area->size();
    // Content 1000 wide in a view of 400 gives a range of 0 to 600; content that fits gives 0 to
    // 0. If the new range pulls the bar's value back, valueChanged causes the redraw.
    m_horizontal->setRange(0, std::max(0, content.width() - view.width()));
    m_horizontal->setPageStep(std::max(1, view.width()));
    m_vertical->setRange(0, std::max(0, content.height() - view.height()));
    m_vertical->setPageStep(std::max(1, view.height()));
}

void CStructureDiagram::SelectZoomEntry()
{
    const int zoom = Settings().StructureDiagramDefaultZoom;
    const auto it = std::find(std::begin(kZoomChoices), std::end(kZoomChoices), zoom);
    // A value from a file that the list does not offer is used as it is, with no entry shown.
    m_zoom->setCurrentIndex(it == std::end(kZoomChoices) ? -1 : int(it - std::begin(kZoomChoices)));
}

void CStructureDiagram::ApplyDefaultZoom()
{
    SelectZoomEntry();
    UpdateScrollRanges();
    Redraw();
}

void CStructureDiagram::OnZoomChosen(int index)
{
    if (index < 0 || index >= int(std::size(kZoomChoices)))
        return;
    m_document.environment.structureDiagram.StructureDiagramDefaultZoom = kZoomChoices[index];
    UpdateScrollRanges();
    Redraw();
}

bool CStructureDiagram::ConfirmPaint()
{
    const QString count = QString::number(uint64_t(CAbstractIndexItem::CountItems(Root())));
    CCoreServices *services = CCoreServices::Instance();
    // Without the services nobody can be asked, and the answer counts as OK.
    const bool ok =
        !services || services->MessageBox(GetMessageCatalog().ConfirmPaintStructureDiagramItems(count),
                                          CCoreServices::Icon::Question,
                                          CCoreServices::Buttons::OkCancel) == CCoreServices::Answer::Ok;
    // The flag lives outside this widget and may be null. Cancel leaves it as it was.
    if (ok && m_paintAllowed)
        *m_paintAllowed = 1;
    return ok;
}

QSize CStructureDiagram::ImageSize() const
{
    return QSize(int(DiagramWidth(Settings(), Shape().levels)), int(DiagramHeight(Settings(), Shape().rows)));
}

bool CStructureDiagram::CopyImage()
{
    return DiagramImageCopy::Copy(ImageSize(), [this](QPainter &painter) {
        // The image is drawn unscrolled at the default scale, with the whole image as the view so
        // that no place is skipped. The last argument leaves out the selection and the highlight.
        DrawDiagram(painter, 0, 0, stScale{}, QRect(QPoint(0, 0), ImageSize()), true);
    });
}

QFont CStructureDiagram::DiagramFont(double tenthsOfPoint) const
{
    const stCharFormat &format = m_document.StructureDiagramFont;
    QFont font(DisplayFontFamily(format.Face));
    // QFont refuses a size of zero or less, so a strong reduction stops at one point.
    font.setPointSizeF(std::max(1.0, tenthsOfPoint / kTenthsPerPoint));
    font.setBold(format.Bold != 0);
    font.setItalic(format.Italic != 0);
    font.setUnderline(format.UnderLine != 0);
    font.setStrikeOut(format.StrikeOut != 0);
    return font;
}

QString CStructureDiagram::EmptyHint() const
{
    return PaintAllowed() ? QString() : GetMessageCatalog().ClickToDrawStructureDiagram();
}

void CStructureDiagram::Paint(QPainter &painter)
{
    // The area is marked as painting itself opaquely, so Qt erases nothing. Without this fill, old
    // pixels would remain around the boxes.
    painter.fillRect(m_area->rect(), Qt::white);
    if (const QString hint = EmptyHint(); !hint.isEmpty()) {
        DrawPaneHint(painter, m_area->rect(), hint, *m_area);
        return;
    }
    DrawDiagram(painter, m_horizontal->value(), m_vertical->value(), Scale(), m_area->rect(), false);
}

void CStructureDiagram::DrawDiagram(QPainter &painter, double scrollX, double scrollY, stScale scale,
                                    const QRect &view, bool copying) const
{
    const stStructureDiagramSettings &settings = Settings();
    const stGeometry geometry{settings, scale, scrollX, scrollY};
    painter.setBackgroundMode(Qt::TransparentMode);
    // The box text takes its zoom from the pane's width and not from the scale argument, so a
    // copied image has the text size of the pane. The depth numbers below do follow the argument.
    painter.setFont(DiagramFont(m_document.StructureDiagramFont.Size *
                                TextZoom(settings, Shape().levels, m_area->width())));
    DrawSubtree(painter, geometry, Shape(), view, copying);
    if (!settings.StructureDiagramShowDepthIndicator)
        return;
    painter.setFont(DiagramFont(kDepthFontTenths * scale.sx));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    for (const stDepthBox &box : DepthIndicator(geometry, Shape().levels)) {
        // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
        // height, so it is drawn one smaller to stay inside.
        painter.drawRect(box.rect.adjusted(0, 0, -1, -1));
        // A number wider than a narrow column is cut at the column's edges.
        painter.save();
        painter.setClipRect(box.rect.adjusted(1, 1, -1, -1), Qt::IntersectClip);
        painter.drawText(box.rect, Qt::AlignCenter | Qt::TextSingleLine, box.text);
        painter.restore();
    }
}

const stDiagramShape &CStructureDiagram::Shape() const
{
    const uint64_t stamp = m_document.functionHolder.IndexTreeStamp();
    // An empty stamp equals no value, so resetting it forces a new shape. The places point at tree
    // items, so a shape must never be used after its tree was rebuilt; the stamp comparison at
    // each call is what ensures that.
    if (m_shapeStamp == stamp)
        return m_shape;
    m_shape = ShapeOf(Root());
    m_shapeStamp = stamp;
    ++m_shapesMade;
    return m_shape;
}

void CStructureDiagram::DrawSubtree(QPainter &painter, const stGeometry &geometry,
                                    const stDiagramShape &shape, const QRect &view, bool copying) const
{
    const std::vector<stPlace> &places = shape.places;
    // Scale() is the pane's scale even while an image is drawn at another one; DrawItemBox needs
    // it for marks and insets. The second part starts empty and is shared by the boxes of this
    // pass.
    stBoxStyle style{Scale(), {}};
    const int radius = geometry.CircleRadius();
    // A row more on either side: a circle reaches out of its row by less than a row.
    const int firstRow = int(std::floor(geometry.RowAt(view.top()))) - 1;
    // A view from row 3.4 to row 7.8 visits rows 2 to 8. Rounding down before the conversion
    // matters above the first row, where -0.5 belongs to row -1 and not to row 0.
    const int lastRow = int(std::floor(geometry.RowAt(view.bottom()))) + 1;
    for (const size_t index : PlacesMeetingRows(shape, firstRow, lastRow)) {
        const stPlace &place = places[index];
        // The rows only limit the height, so places outside the view sideways are dropped here.
        // The extent is widened by the radius so that a circle at its edge is not lost.
        if (!PlaceExtent(geometry, place).adjusted(-radius, -radius, radius, radius).intersects(view))
            continue;
        const CAbstractIndexItem &item = *place.item;
        // An item without a function has no box, but its circle and connectors are still drawn.
        if (item.function)
            DrawItemBox(painter, geometry, places, index, style, copying);
        if (item.children.empty())
            continue;
        const bool open = item.openInStructureDiagram != 0;
        painter.setPen(QPen(open ? kOpenCircle : QColor(Qt::black), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPoint(geometry.GapMiddle(place.depth), geometry.RowCentre(place.row)), radius,
                            radius);
        // A closed item ends with its black circle; only an open one, with a grey circle, has
        // lines to its children.
        if (!open)
            continue;
        painter.setPen(QPen(Qt::black, 1));
        for (const QLine &line :
             Connectors(geometry, place, ChildrenForRows(shape, index, firstRow, lastRow)))
            painter.drawLine(line);
    }
}

void CStructureDiagram::DrawItemBox(QPainter &painter, const stGeometry &geometry,
                                    const std::vector<stPlace> &places, size_t index, stBoxStyle &style,
                                    bool copying) const
{
    const stPlace &place = places[index];
    CAbstractIndexItem &item = *place.item;
    const QRect rect = geometry.BoxRect(place.depth, place.row);
    // The marks and insets keep the pane's scale, also in the copied image.
    const stScale pane = style.paneScale;
    // The fill comes first, since it would cover the outline, bars and text drawn after it.
    if (item.highlighted && !copying)
        painter.fillRect(rect, kContextFill);
    const int width = item.selected && !copying ? 2 : 1;
    painter.setPen(QPen(FromColorRef(OutlineColorRef(item)), width,
                        PenStyleOf(BoxOutlineStyle(places, index, style.placements))));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    const bool shared = ShowsSharedBars(item);
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    if (shared) {
        const int inset = int(kMarkInset * pane.sx);
        painter.drawLine(rect.left() + inset, rect.top(), rect.left() + inset, bottom - 1);
        painter.drawLine(right - inset, rect.top(), right - inset, bottom - 1);
        if (item.IsPrimaryPlacement()) {
            // The triangle fills the top right corner, from the top of the right bar to the
            // outline and down by the scaled mark inset.
            const QPoint corners[] = {{right - inset, rect.top()},
                                      {right, rect.top()},
                                      {right, rect.top() + int(kMarkInset * pane.sy)}};
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawPolygon(corners, 3);
            painter.restore();
        }
    }
    // At scale 1 a box with bars, 120 wide and starting at 0, has them at 8 and 112, and its text
    // runs from 16 to 103.
    const QRect textRect = BoxTextRect(rect, int((shared ? kSharedTextInset : kMarkInset) * pane.sx),
                                       int(kTextVerticalInset * pane.sy));
    painter.setPen(FromColorRef(m_document.StructureDiagramFont.Color));
    // The inside of a one-pixel outline: the selected box's wider one keeps the same text.
    DrawWrappedText(painter, textRect, rect.adjusted(1, 1, -1, -1), BoxText(item, Settings()));
}

bool CStructureDiagram::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_area)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(m_area);
        Paint(painter);
        // Returning true ends the handling here, so the area's own paint handler does not run.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        OnRelease(mouse->button(), mouse->position().toPoint(), mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::Resize:
        UpdateScrollRanges();
        // The area still handles its own resize. The ranges depend on the size of the area, which
        // the layout can change apart from that of the whole widget.
        return false;
    case QEvent::ToolTip:
        ShowBoxTip(static_cast<QHelpEvent *>(event));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void CStructureDiagram::ShowBoxTip(const QHelpEvent *event) const
{
    const stGeometry geometry{Settings(), Scale(), double(m_horizontal->value()),
                              double(m_vertical->value())};
    // While the hint is shown there are no boxes on the screen, so an empty hit stands in and any
    // tip is hidden.
    const stHit hit = PaintAllowed() ? HitTest(Root(), geometry, event->pos()) : stHit{};
    if (!hit.item || hit.onCircle || !hit.item->function) {
        QToolTip::hideText();
        return;
    }
    // The tip has the full text, which the box may show cut off with an ellipsis.
    QToolTip::showText(event->globalPos(), PlainTextTip(BoxText(*hit.item, Settings())), m_area);
}

void CStructureDiagram::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateScrollRanges();
}

void CStructureDiagram::OnRelease(Qt::MouseButton button, QPoint point, QPoint globalPoint)
{
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    if (!PaintAllowed()) {
        // This click is used up by the question: whatever the answer, it neither activates nor
        // opens an item.
        ConfirmPaint();
        ApplyDefaultZoom();
        return;
    }
    const stGeometry geometry{Settings(), Scale(), double(m_horizontal->value()),
                              double(m_vertical->value())};
    const stHit hit = HitTest(Root(), geometry, point);
    if (!hit.item)
        return;
    if (button == Qt::LeftButton) {
        if (!hit.onCircle) {
            // Nothing after the activation uses the hit item or the geometry.
            CAbstractIndexItem::Activate(Root(), *hit.item);
            return;
        }
        hit.item->openInStructureDiagram = hit.item->openInStructureDiagram ? 0 : 1;
        // Toggling a circle changes which places are laid out, but nothing here touches the tree's
        // stamp. The shape must be dropped by hand before the new scroll ranges are computed from
        // it.
        m_shapeStamp.reset();
        // The function keeps the same state inverted: an item just opened stores 0 there, a closed
        // one 1.
        if (hit.item->function)
            hit.item->function->CloseInStructureDiagram = hit.item->openInStructureDiagram ? 0 : 1;
        Redraw();
        UpdateScrollRanges();
        return;
    }
    if (hit.onCircle)
        return;
    // Earlier marks go first, so that only the box under the mouse is highlighted while the menu
    // is open.
    Root().ClearMarks();
    hit.item->highlighted = 1;
    // An immediate repaint, not a scheduled one, so that the highlight is visible before the menu
    // opens.
    m_area->repaint();
    CIndexItemContextMenu::TrackContextMenu(*hit.item, globalPoint, this);
    // The menu's command may have rebuilt the tree: the marks are cleared from the root again.
    Root().ClearMarks();
    Redraw();
}
