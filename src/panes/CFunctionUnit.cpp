/*
 * Draws one index item as a framed box with a number band above a separator and a name label
 * below, and turns clicks into activation of that item. SetItem binds the box and copies the
 * item's path, which later supplies both the drawn number and the context menu's lookup. SetToggle
 * then decides whether a fold button shows beneath the box. That button is a sibling widget, so
 * moving, resizing, showing and destroying the box each have to carry it along. Painting reads the
 * item's marks and name afresh, so a change in them needs only a repaint.
 */
#include "panes/CFunctionUnit.h"

#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "panes/CHierarchicalViewBase.h"
#include "panes/CIndexItemContextMenu.h"
#include "panes/CStaticEx.h"
#include "panes/CToggleButton.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

constexpr int kNameLeft = 10;
constexpr int kSharedBarInset = 9;
constexpr int kTriangleSide = 9;
const QString kEllipsis = QStringLiteral("...");

CAbstractIndexItem &RootItem()
{
    return GetDocumentData().functionHolder.RootIndexItem();
}

} // namespace

CFunctionUnit::CFunctionUnit(CHierarchicalViewBase &view, QWidget *parent)
    : QWidget(parent), m_view(view), m_nameLabel(new CStaticEx(*this))
{
    setFocusPolicy(Qt::ClickFocus);
    resize(kDefaultWidth, kDefaultHeight);
    // A resize of a widget not yet shown delivers no resize event until it is shown, so the label
    // is placed here as well.
    PlaceNameLabel();
}

CFunctionUnit::~CFunctionUnit()
{
    // The button's parent is the box's parent, so Qt does not delete it with the box. If that
    // parent has already deleted it, the QPointer is null and this does nothing.
    delete m_toggle;
}

void CFunctionUnit::SetItem(CAbstractIndexItem *item)
{
    // The item pointer is borrowed and is dereferenced again when painting and clicking, so the
    // box must be rebound before its item goes away. An item without a function shows the
    // placeholder and gets no frame.
    m_item = item;
    m_function = item ? item->function : nullptr;
    m_internalId = m_function ? m_function->InternalID : 0;
    m_path = item ? item->path : OutlinePath{};
    m_nameLabel->SetItem(item);
    m_nameLabel->SetText(m_function ? item->GetName() : QString::fromLatin1(CStaticEx::kPlaceholder));
    update();
}

void CFunctionUnit::SetProvisional(bool provisional)
{
    if (provisional == m_provisional)
        return;
    m_provisional = provisional;
    update();
}

CToggleButton *CFunctionUnit::Toggle() const
{
    // A button kept hidden from an earlier binding is not reported, so setVisible cannot bring it
    // back under a leaf.
    return m_hasChildren ? m_toggle.data() : nullptr;
}

void CFunctionUnit::SetNameAlignment(int alignment)
{
    m_nameLabel->SetAlignment(alignment);
}

void CFunctionUnit::SetVerticalGap(int gap)
{
    m_verticalGap = gap;
    PlaceToggle();
}

void CFunctionUnit::SetToggle(bool hasChildren, bool collapsed, QSize buttonSize)
{
    m_hasChildren = hasChildren;
    if (!hasChildren) {
        if (m_toggle) {
            m_toggle->hide();
            m_toggle->setEnabled(false);
        }
        return;
    }
    if (!m_toggle)
        m_toggle = new CToggleButton(m_view, *this, collapsed, parentWidget());
    // A reused button still holds the state of its previous binding, so the state is set again.
    m_toggle->SetCollapsed(collapsed);
    m_toggle->resize(buttonSize);
    // isHidden is asked rather than isVisible, which is also false while an ancestor is not shown
    // yet.
    m_toggle->setVisible(!isHidden());
    m_toggle->setEnabled(!isHidden());
    PlaceToggle();
}

void CFunctionUnit::MarkFolded(CAbstractIndexItem &item, bool collapsed)
{
    // The two flags have opposite senses: the item stores open, the function stores closed.
    item.openInHierarchicalIndex = collapsed ? 0 : 1;
    if (item.function)
        item.function->CloseInHierarchicalIndex = collapsed ? 1 : 0;
}

void CFunctionUnit::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (CToggleButton *toggle = Toggle()) {
        toggle->setVisible(visible);
        toggle->setEnabled(visible);
    }
}

void CFunctionUnit::OnClicked()
{
    // Activating an item refreshes every pane, and the view may rebuild its
    // boxes meanwhile: this box is checked for each further step.
    const QPointer<CFunctionUnit> self(this);
    CAbstractIndexItem &root = RootItem();
    m_view.ClearBoxSelection();
    if (m_item)
        CAbstractIndexItem::Activate(root, *m_item);
    if (!self)
        return;
    if (parentWidget())
        parentWidget()->update();
    if (CCoreServices *services = CCoreServices::Instance())
        services->ShowFunctionWindow(m_function);
    if (!self)
        return;
    m_view.RevealBox(*this);
    // The selected item is looked up again instead of using m_item, since the steps above may have
    // changed the selection or rebound this box.
    if (CAbstractIndexItem *selected = GetSelectedIndexItem(root))
        CAbstractIndexItem::Activate(root, *selected);
}

QString CFunctionUnit::ShortenOutlineNumber(const QString &number, int width,
                                            const std::function<int(const QString &)> &measure)
{
    if (measure(number) <= width)
        return number;
    // Takes the longest form that fits. With equally wide characters and room for nine,
    // "1.2.3.4.5.6" fails at n = 4 (eleven characters) and becomes "1.2...5.6" at n = 3.
    for (qsizetype n = number.size(); n > 1; --n) {
        const QString shortened = number.left(n) + kEllipsis + number.right(n);
        if (measure(shortened) <= width)
            return shortened;
    }
    return number.left(1) + kEllipsis + number.right(1);
}

void CFunctionUnit::paintEvent(QPaintEvent *)
{
    if (!isVisible())
        return;
    QPainter painter(this);
    // The frame's edges run on the first and the last pixel inside the box.
    const QRect area(1, 1, width() - 1, height() - 1);
    painter.fillRect(area, palette().color(QPalette::Base));
    if (m_item && m_function)
        DrawFrame(painter, area);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = area;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    DrawOutlineNumber(painter, NumberArea());
    // A set function implies a set item, because SetItem assigns both together. Setting the text
    // here lets a renamed function show its new name at the next paint.
    if (m_function)
        m_nameLabel->SetText(m_item->GetName());
}

void CFunctionUnit::DrawFrame(QPainter &painter, const QRect &area) const
{
    const bool cycle = m_item->cycle != 0;
    Qt::PenStyle style = Qt::SolidLine;
    // Dotted wins over dashed: an unreferenced item is dotted even when its placement is
    // provisional.
    if (!m_item->IsReferenced())
        style = Qt::DotLine;
    else if (m_provisional)
        style = Qt::DashLine;
    // A cycle's red frame stays one pixel wide even when the item is selected.
    QPen pen(cycle ? QColor(255, 0, 0) : QColor(Qt::black), m_item->selected && !cycle ? 2 : 1, style);
    painter.setPen(pen);
    // Exclusive right and bottom edges, as the box's rectangle counts them.
    const int left = area.left();
    const int top = area.top();
    const int right = area.left() + area.width();
    const int bottom = area.top() + area.height();
    painter.drawLine(left, top, right - 1, top);
    painter.drawLine(right - 1, top, right - 1, bottom - 1);
    painter.drawLine(right - 1, bottom - 1, left, bottom - 1);
    painter.drawLine(left, bottom - 1, left, top - 1);
    // Must agree with the separator in NumberArea: a box 50 high gives 49 / 3 = 16 in both.
    const int separator = (bottom - top) / 3;
    painter.drawLine(left, separator, right - 1, separator);
    if (!m_function->IsShared())
        return;
    painter.drawLine(left + kSharedBarInset, separator, left + kSharedBarInset, bottom);
    painter.drawLine(right - kSharedBarInset, separator, right - kSharedBarInset, bottom);
    if (!m_item->IsPrimaryPlacement())
        return;
    // A filled triangle in the corner under the separator's right end; a 140 by 50 box has its
    // corners at (131, 16), (140, 16) and (140, 25).
    const QPoint corners[] = {
        {right - kSharedBarInset, separator}, {right, separator}, {right, separator + kTriangleSide}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(corners, 3);
}

QRect CFunctionUnit::NumberArea() const
{
    // The band between the frame's top edge and the separator line a third of the way down.
    const int separator = (height() - 1) / 3;
    // A 140 by 50 box gives rows 2 to 15, between the top edge on row 1 and the separator on row
    // 16. Very low boxes keep a height of one.
    return QRect(2, 2, width() - 3, std::max(1, separator - 2));
}

QFont CFunctionUnit::NumberFont() const
{
    // Large faces and low boxes: the font shrinks until the figures fit the band.
    QFont shown = font();
    const int band = NumberArea().height();
    // All the digits and the point are measured, not the box's own number, so boxes of equal
    // height and font get the same size.
    const int figures = QFontMetrics(shown).tightBoundingRect(QStringLiteral("0123456789.")).height();
    if (figures <= band || figures <= 0)
        return shown;
    const qreal scale = qreal(band) / figures;
    // A font set in points reports a pixel size of -1, so the unit in use is the one scaled.
    // Figures 20 high in a band of 14 give a factor of 0.7.
    if (shown.pixelSize() > 0)
        shown.setPixelSize(std::max(1, int(shown.pixelSize() * scale)));
    else
        shown.setPointSizeF(std::max(1.0, shown.pointSizeF() * scale));
    return shown;
}

QString CFunctionUnit::ShownOutlineNumber() const
{
    const QFontMetrics metrics(NumberFont());
    return ShortenOutlineNumber(FormatOutlineNumber(m_path), NumberArea().width(),
                                [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
}

QRect CFunctionUnit::NumberInkRect() const
{
    const QRect area = NumberArea();
    const QFontMetrics metrics(NumberFont());
    const QRect ink = metrics.tightBoundingRect(ShownOutlineNumber());
    // The ink's top is negative, being measured from the baseline. In a band of 14 starting at 2,
    // ink 10 high with top -10 puts the baseline at 14 and the ink's top at 4.
    const int baseline = area.top() + (area.height() - ink.height()) / 2 - ink.top();
    return QRect(area.left(), baseline + ink.top(), area.width(), ink.height());
}

void CFunctionUnit::DrawOutlineNumber(QPainter &painter, const QRect &area) const
{
    const QFont shown = NumberFont();
    const QFontMetrics metrics(shown);
    const QRect ink = NumberInkRect();
    const int baseline = ink.top() - metrics.tightBoundingRect(ShownOutlineNumber()).top();
    painter.setFont(shown);
    painter.setPen(palette().color(QPalette::Text));
    // Even the shortest form of the number may be wider than the band, so the excess is cut off
    // here.
    painter.setClipRect(area);
    // Top-aligned text has its baseline one ascent below the rectangle's top, so the rectangle
    // starts that far above the wanted baseline.
    painter.drawText(QRect(area.left(), baseline - metrics.ascent(), area.width(), metrics.height()),
                     (BoxTextAlignment(m_numberAlignment) & Qt::AlignHorizontal_Mask) | Qt::AlignTop,
                     ShownOutlineNumber());
    painter.setClipping(false);
}

void CFunctionUnit::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    PlaceToggle();
}

void CFunctionUnit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceNameLabel();
    PlaceToggle();
}

void CFunctionUnit::PlaceNameLabel()
{
    const int h = height();
    // For a height of 50 this is 16 + 30 / 3 = 26, and the label's 23 rows end just above the
    // bottom edge on row 49.
    const int top = h / 3 + (2 * (h / 3) - 2) / 3;
    m_nameLabel->setGeometry(kNameLeft, top, width() - 2 * kNameLeft, h - 1 - top);
}

void CFunctionUnit::PlaceToggle()
{
    if (!m_toggle)
        return;
    const QRect box = geometry();
    const int x = (box.left() + box.left() + box.width()) / 2 - m_toggle->width() / 2;
    // Centres the button in the gap: a gap of 20 and a button 10 high leave 5 pixels above it. The
    // sum of top and height is used because QRect::bottom is one less.
    const int y = box.top() + box.height() + (m_verticalGap - m_toggle->height()) / 2;
    m_toggle->move(x, y);
}

void CFunctionUnit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    OnClicked();
}

void CFunctionUnit::contextMenuEvent(QContextMenuEvent *event)
{
    // The copied path is resolved against the current tree instead of using m_item, and no menu
    // opens when nothing is found there.
    CAbstractIndexItem *node = CAbstractIndexItem::FindByPath(RootItem(), m_path, 0);
    if (!node)
        return;
    CIndexItemContextMenu::TrackContextMenu(*node, event->globalPos(), this);
}
