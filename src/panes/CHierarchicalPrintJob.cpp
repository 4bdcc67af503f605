/*
 * Prints the index diagram: it lays out a copy of the chosen subtree, scales the boxes to the
 * device and cuts them into pages. PreparePrint comes first and picks the start item and level
 * range. CountPages then runs ComputePages, which fills the boxes, the page offsets and, for each
 * page, the list of parts that reach into it. DrawPage walks that list, shifts each part by the
 * page's offset and adds the header and footer. Counting and drawing share the same member lists,
 * so a page is drawn from exactly the layout that was counted.
 */
#include "panes/CHierarchicalPrintJob.h"

#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/Palette.h"
#include "output/PageHeaderFooter.h"
#include "output/PdfTextMap.h"
#include "output/PrintText.h"
#include "panes/CPainterPrintCanvas.h"
#include "platform/ui/FontMapping.h"
#include "ui/ColorRefs.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

using namespace HierarchyPrintLayout;

namespace {

constexpr uint16_t kBaseFontSize = 105;
constexpr int kPenWidth = 3;
constexpr int kTextInset = 15;
constexpr int kDash = 60;
constexpr int kDashGap = 30;
constexpr int kDot = 30;
constexpr int kDotGap = 15;
constexpr double kTenthMillimetresPerInch = 254.0;

// Zero stands for a setting that was not made; other values, negative ones included, pass through
// unchanged.
int OrDefault(int value, int fallback)
{
    return value != 0 ? value : fallback;
}

// The page's edges as the header and footer take them: right and bottom as QRect gives them.
stPrintRect EdgesOf(const QRect &rect)
{
    return {rect.left(), rect.top(), rect.right(), rect.bottom()};
}

} // namespace

CHierarchicalPrintJob::CHierarchicalPrintJob(CDocumentData &document, QPaintDevice &device,
                                             const QRect &printable)
    : m_document(document), m_device(device), m_printable(printable)
{
}

CHierarchicalPrintJob::~CHierarchicalPrintJob() = default;

// Drops the results of an earlier run before choosing the start, so a failed call leaves no pages
// behind. Clearing m_counted makes DrawPage compute the pages anew if CountPages is not called
// first.
bool CHierarchicalPrintJob::PreparePrint(const CZupFunction *activeFunction)
{
    m_copy.reset();
    m_boxes.clear();
    m_scaled.clear();
    m_pages.clear();
    m_pageParts.clear();
    m_placements = CPlacementFlags();
    m_counted = false;
    const stPrintTargetSettings &target = m_document.printSettings.targets[stPrintSettings::Hierarchical];
    CAbstractIndexItem &root = m_document.functionHolder.RootIndexItem();
    const CZupFunction *function =
        target.Scope != WholeTree && activeFunction ? activeFunction : root.function;
    if (!function)
        return false;
    const CAbstractIndexItem *item =
        CAbstractIndexItem::FindByPath(root, function->PrimaryOutlinePosition, 0);
    if (!item)
        return false;
    // The path is kept rather than the item pointer; LayOut looks the item up again when the pages
    // are computed.
    m_start = item->path;
    const int depth = int(item->path.size());
    m_level = 0;
    m_limit = kNoLevelLimit;
    // A start path of two entries gives level 2, and for the function alone a limit of 3. The
    // whole tree keeps level 0 and no limit.
    if (target.Scope == FunctionAndDescendants) {
        m_level = depth;
    } else if (target.Scope == FunctionAlone) {
        m_level = depth;
        m_limit = depth + 1;
    }
    const stHierarchicalIndexSettings &s = m_document.indexView;
    m_sizes = {OrDefault(s.HieBoxSizeX, 140), OrDefault(s.HieBoxSizeY, 50), OrDefault(s.HieBoxIntvX, 20),
               OrDefault(s.HieBoxIntvY, 20)};
    SetPrintJobStartTime(QDateTime::currentDateTime());
    return true;
}

// Copies the subtree first and lays out the copy. The boxes carry item pointers that drawing
// follows later, so m_copy has to live as long as m_boxes.
bool CHierarchicalPrintJob::LayOut()
{
    // Emptied before the copy is replaced, so that no box is left with an item of the previous
    // copy, even when the start item is not found.
    m_boxes.clear();
    CAbstractIndexItem *item =
        CAbstractIndexItem::FindByPath(m_document.functionHolder.RootIndexItem(), m_start, 0);
    if (!item)
        return false;
    m_copy = std::make_unique<CAbstractIndexItem>(*item);
    // Each box is reported once as it is laid out and once as its pages are found.
    m_steps = 2 * qint64(CAbstractIndexItem::CountItems(*m_copy));
    m_boxes = LayoutPrintItems(*m_copy, m_level, m_limit, m_sizes,
                               [this](size_t done) { return LayoutGoesOn(qint64(done)); });
    return !m_boxes.empty();
}

// Without a progress callback the work simply goes on. A callback that returns false stops the
// layout or the collecting of page parts, and the job then ends up with no pages.
bool CHierarchicalPrintJob::LayoutGoesOn(qint64 done) const
{
    return !m_progress || m_progress(done, m_steps);
}

// The size is cut to a whole number: with a full zoom of 100, a size of 105 at zoom 50 becomes 52.
stCharFormat CHierarchicalPrintJob::ZoomedFormat(const stCharFormat &format) const
{
    stCharFormat zoomed = format;
    zoomed.Size = uint16_t(format.Size * m_zoom / kFullZoom);
    return zoomed;
}

void CHierarchicalPrintJob::ComputePages()
{
    // Set before the layout is tried, so that after a stopped or empty layout DrawPage does not
    // start the whole computation again.
    m_counted = true;
    m_scaled.clear();
    m_pages.clear();
    m_pageParts.clear();
    if (!LayOut())
        return;
    const stPrintSettings &print = m_document.printSettings;
    const int screenZoom = m_document.indexView.HierZoomVal;
    // The print zoom is multiplied by the screen zoom: 80 in the print settings and 50 on screen
    // give 40 when full zoom is 100. A screen zoom outside 1 to full counts as full.
    m_zoom = print.targets[stPrintSettings::Hierarchical].Zoom *
             (screenZoom >= 1 && screenZoom <= kFullZoom ? screenZoom : kFullZoom) / kFullZoom;
    stCharFormat base;
    base.Face = GetDefaultFontFace();
    base.Size = kBaseFontSize;
    // Measured against the output device, so the height is in its pixels and the scale grows with
    // its resolution.
    const QFontMetrics blank(MakePrintFont(ZoomedFormat(base), &m_device), &m_device);
    m_scale = PrintScale(blank.height());
    const auto toDevice = [this](int millimetres, int dpi) {
        // Margins are taken as millimetres and cut to whole pixels: 10 mm at 600 dpi is 10 * 10 *
        // 600 / 254, which gives 236.
        return int(millimetres * 10 * dpi / kTenthMillimetresPerInch);
    };
    const int dpiX = m_device.logicalDpiX();
    const int dpiY = m_device.logicalDpiY();
    // Built from two corner points because QRect's right and bottom name the last pixel inside;
    // subtracting the margins from them keeps both sides exact.
    m_drawing = QRect(QPoint(m_printable.left() + toDevice(print.marginLeft, dpiX),
                             m_printable.top() + toDevice(print.marginTop, dpiY)),
                      QPoint(m_printable.right() - toDevice(print.marginRight, dpiX),
                             m_printable.bottom() - toDevice(print.marginBottom, dpiY)));
    // No painter is needed yet, since the canvas serves here to work out the body left between
    // header and footer. DrawPage passes the same m_drawing edges when it draws them.
    CPainterPrintCanvas canvas(m_device, nullptr);
    const stPrintRect body = PageBodyRect(canvas, EdgesOf(m_drawing));
    m_body = QRect(QPoint(body.left, body.top), QPoint(body.right, body.bottom));
    // Left plus width is the scaled right edge, while QRect::right() is one less. A box from 0 to
    // 140 at scale 4 has width 560 and right() 559, so later code adds the width instead.
    for (const stPrintBox &box : m_boxes)
        m_scaled.emplace_back(box.left * m_scale, box.top * m_scale, (box.right - box.left) * m_scale,
                              (box.bottom - box.top) * m_scale);
    const CPrintPageGrid grid(m_scaled, m_body);
    m_pages = grid.Offsets();
    // When the progress stops the collecting, the half-filled lists are dropped and the page count
    // becomes 0.
    if (CollectPageParts(grid))
        return;
    m_pages.clear();
    m_pageParts.clear();
}

// Works in two passes. The first lists each box with its drop line and gathers, per parent, the
// first child and the span of the children's centres. The second uses those finished spans to list
// each parent's link under its first child.
bool CHierarchicalPrintJob::CollectPageParts(const CPrintPageGrid &grid)
{
    m_pageParts.assign(m_pages.size(), {});
    m_links.assign(m_boxes.size(), {});
    std::vector<stLink> &children = m_links;
    std::vector<size_t> pages;
    // Lists the part on the pages found so far and empties the scratch list for the next part.
    // Page numbers here count from 0. The drop line of box 4 is stored as 4 * 3 + 1 = 13, which
    // DrawPage splits again by division and remainder.
    const auto add = [&](size_t index, PagePart part) {
        for (size_t page : pages)
            m_pageParts[page].push_back(index * kPartsPerBox + part);
        pages.clear();
    };
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (!LayoutGoesOn(qint64(m_boxes.size() + i)))
            return false;
        const stPrintBox &entry = m_boxes[i];
        // A box without a function is not drawn and does not widen its parent's bar. Its own
        // children still list their drops and their link.
        if (!entry.item->function)
            continue;
        const QRect &box = m_scaled[i];
        // The corners use left plus width and top plus height, because DrawBox draws its edges
        // there.
        for (const QPoint corner : {box.topLeft(), QPoint(box.left() + box.width(), box.top()),
                                    QPoint(box.left(), box.top() + box.height()),
                                    QPoint(box.left() + box.width(), box.top() + box.height())})
            grid.AddPagesAt(corner, pages);
        add(i, BoxPart);
        if (entry.parent < 0)
            continue;
        const stConnector connector = ConnectorOf(entry);
        grid.AddPagesAt(connector.childBend * m_scale, pages);
        grid.AddPagesAt(connector.childTop * m_scale, pages);
        add(i, DropPart);
        stLink &siblings = children[size_t(entry.parent)];
        siblings.first = std::min(siblings.first, i);
        siblings.left = std::min(siblings.left, connector.childBend.x());
        siblings.right = std::max(siblings.right, connector.childBend.x());
    }
    for (size_t parent = 0; parent < m_boxes.size(); ++parent) {
        const stLink &siblings = children[parent];
        // Still the initial value, so this box has no child with a function and needs no link.
        if (siblings.first == SIZE_MAX)
            continue;
        const stConnector connector = ConnectorOf(m_boxes[siblings.first]);
        const int y = connector.parentBend.y() * m_scale;
        // The parent's centre is included, so the bar also reaches a single child that does not
        // sit straight below its parent.
        const int left = std::min(siblings.left, connector.parentBend.x()) * m_scale;
        const int right = std::max(siblings.right, connector.parentBend.x()) * m_scale;
        grid.AddPagesAt(connector.parentBottom * m_scale, pages);
        grid.AddPagesAt(connector.parentBend * m_scale, pages);
        grid.AddPagesAt({left, y}, pages);
        grid.AddPagesAt({right, y}, pages);
        // A long bar can run through pages that hold neither of its ends nor the bend; these are
        // added separately.
        grid.AddPagesCrossed(y, left, right, pages);
        add(siblings.first, ParentLinkPart);
    }
    // Several points of one part can fall on the same page, so repeats are removed and the part is
    // drawn once. Sorting also fixes the order: by box, and within a box the frame, then the drop,
    // then the link.
    for (std::vector<size_t> &parts : m_pageParts) {
        std::sort(parts.begin(), parts.end());
        parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    }
    return true;
}

// The entry must have a parent. A parent from 0 to 140 with bottom 50 and a gap of 20, and a child
// from 160 to 300 with top 70, give the points (70,50), (70,60), (230,60) and (230,70).
CHierarchicalPrintJob::stConnector CHierarchicalPrintJob::ConnectorOf(const stPrintBox &entry) const
{
    const stPrintBox &parent = m_boxes[size_t(entry.parent)];
    const int parentX = (parent.left + parent.right) / 2;
    const int childX = (entry.left + entry.right) / 2;
    const int middle = parent.bottom + m_sizes.gapY / 2;
    return {{parentX, parent.bottom}, {parentX, middle}, {childX, middle}, {childX, entry.top}};
}

const std::vector<size_t> &CHierarchicalPrintJob::PageParts(int page) const
{
    // Static, so the returned reference stays valid for page numbers outside the list as well.
    static const std::vector<size_t> kNone;
    return page >= 1 && page <= int(m_pageParts.size()) ? m_pageParts[size_t(page) - 1] : kNone;
}

void CHierarchicalPrintJob::SetLayoutProgress(LayoutProgress progress)
{
    m_progress = std::move(progress);
}

int CHierarchicalPrintJob::CountPages()
{
    ComputePages();
    return int(m_pages.size());
}

void CHierarchicalPrintJob::DrawPage(QPainter &painter, int page)
{
    if (!m_counted)
        ComputePages();
    const bool listed = page >= 1 && page <= int(m_pages.size());
    const QPoint offset = listed ? m_pages[size_t(page) - 1] : QPoint();
    painter.save();
    // Boxes and lines that cross the page's edge are cut here; their remainder appears on the
    // neighbouring page.
    painter.setClipRect(m_body);
    // A page number past the list prints at offset 0: every part is tried there.
    std::vector<size_t> everything;
    if (!listed) {
        for (size_t i = 0; i < m_boxes.size() * kPartsPerBox; ++i)
            everything.push_back(i);
    }
    for (size_t part : listed ? PageParts(page) : everything)
        DrawPart(painter, part / kPartsPerBox, PagePart(part % kPartsPerBox), offset);
    // The clip has to be lifted first, because the header and footer are placed by m_drawing,
    // which reaches beyond the body.
    painter.restore();
    CPainterPrintCanvas canvas(*painter.device(), &painter);
    DrawPageHeaderFooter(canvas, m_document, EdgesOf(m_drawing), m_document.printSettings, true, page,
                         int(m_pages.size()));
}

void CHierarchicalPrintJob::DrawPart(QPainter &painter, size_t index, PagePart part, QPoint offset)
{
    const stPrintBox &entry = m_boxes[index];
    if (!entry.item->function)
        return;
    // The scale is applied before the offset is taken off, since page offsets are measured in
    // scaled pixels.
    const auto toPage = [&](QPoint unscaled) { return unscaled * m_scale - offset; };
    const auto line = [&](QPoint from, QPoint to, bool drawn) {
        if (!drawn)
            return;
        painter.setPen(QPen(Qt::black, kPenWidth));
        painter.drawLine(from, to);
    };
    if (part == BoxPart) {
        const QRect box = m_scaled[index].translated(-offset);
        if (!BoxTouchesRect(box, m_body))
            return;
        DrawBox(painter, box, entry);
        DrawText(painter, entry.item->function->GetLabel(), true, box);
        DrawText(painter, entry.item->function->Name, false, box);
        return;
    }
    if (entry.parent < 0)
        return;
    const stConnector connector = ConnectorOf(entry);
    if (part == DropPart) {
        const QPoint from = toPage(connector.childBend);
        const QPoint to = toPage(connector.childTop);
        line(from, to, SegmentTouchesRect(from, to, m_body));
        return;
    }
    // The parent's link, drawn once on its first child: down from its box, then across over
    // every child's centre at once, which draws what each child's own piece across would.
    const stLink &link = m_links[size_t(entry.parent)];
    // Matters when a page outside the list tries every part: the siblings after the first would
    // otherwise draw the same link again.
    if (link.first != index)
        return;
    const QPoint bottom = toPage(connector.parentBottom);
    const QPoint bend = toPage(connector.parentBend);
    line(bottom, bend, SegmentTouchesRect(bottom, bend, m_body));
    const int left = std::min(link.left, connector.parentBend.x());
    const int right = std::max(link.right, connector.parentBend.x());
    const QPoint from = toPage({left, connector.parentBend.y()});
    const QPoint to = toPage({right, connector.parentBend.y()});
    // With one child straight below its parent, the bar shrinks to the bend point itself.
    line(from, to, SegmentTouchesRect(from, to, m_body) || SegmentTouchesRect(bend, bend, m_body));
}

// Uses the pen the caller has set. The last dash is cut at the line's end: a length of 100 with
// dash 60 and gap 30 gives 0 to 60 and 90 to 100.
void CHierarchicalPrintJob::DrawDashedLine(QPainter &painter, QPoint from, QPoint to, int dash, int gap) const
{
    if (!SegmentTouchesRect(from, to, m_body))
        return;
    const QPoint step = to - from;
    // The sum of both distances equals the length for horizontal and vertical lines, which is what
    // DrawBox passes.
    const int length = std::abs(step.x()) + std::abs(step.y());
    if (length == 0)
        return;
    const QPointF unit(double(step.x()) / length, double(step.y()) / length);
    for (int start = 0; start < length; start += dash + gap) {
        const QPoint a = from + (unit * start).toPoint();
        const QPoint b = from + (unit * std::min(start + dash, length)).toPoint();
        if (SegmentTouchesRect(a, b, m_body))
            painter.drawLine(a, b);
    }
}

bool CHierarchicalPrintJob::IsProvisionalPlacement(const CAbstractIndexItem &item)
{
    // The node of the document's tree at the item's place, its parent found by the path.
    if (item.path.empty())
        return false;
    CAbstractIndexItem &root = m_document.functionHolder.RootIndexItem();
    const OutlinePath parentPath(item.path.begin(), item.path.end() - 1);
    const CAbstractIndexItem *parent = CAbstractIndexItem::FindByPath(root, parentPath, 0);
    if (!parent || !parent->function || !CAbstractIndexItem::FindByPath(root, item.path, 0))
        return false;
    // Path entries count from 1 and child positions from 0, so a last entry of 3 asks about
    // position 2.
    return m_placements.IsProvisional(*parent->function, item.path.back() - 1);
}

// The line style tells the state: solid for a referenced item, dashed for a provisional placement,
// dotted for an unreferenced one. Referenced items with two or more placements also get side bars,
// and the primary placement a black corner.
void CHierarchicalPrintJob::DrawBox(QPainter &painter, const QRect &box, const stPrintBox &entry)
{
    const CAbstractIndexItem &item = *entry.item;
    const int l = box.left();
    const int t = box.top();
    const int r = box.left() + box.width();
    const int b = box.top() + box.height();
    const int e = (r - l) / 20;
    const int s = t + (b - t) / 3;
    const bool shared = item.function->PlacementCount >= 2;
    const bool primary = shared && item.IsPrimaryPlacement();
    const bool referenced = item.IsReferenced();
    const bool dashed = referenced && IsProvisionalPlacement(item);
    painter.setPen(QPen(ColorFromColorRef(PaletteColor(m_document.indexView.HieColorDescOn)), kPenWidth));
    const QLine edges[] = {{l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, b, l, t}, {l + 1, s, r - 1, s}};
    const QLine bars[] = {{l + e, b, l + e, s}, {r - e, b, r - e, s}};
    if (referenced && !dashed) {
        for (const QLine &line : edges)
            painter.drawLine(line);
        if (shared)
            for (const QLine &line : bars)
                painter.drawLine(line);
    } else {
        const int dash = referenced ? kDash : kDot;
        const int gap = referenced ? kDashGap : kDotGap;
        for (const QLine &line : edges)
            DrawDashedLine(painter, line.p1(), line.p2(), dash, gap);
        if (shared && referenced)
            for (const QLine &line : bars)
                DrawDashedLine(painter, line.p1(), line.p2(), dash, gap);
    }
    if (!referenced || !primary)
        return;
    const QPoint corners[] = {{r - 1, s}, {r - e, s}, {r, s + e}};
    // Grown by one pixel to the right and below, because the box's edges lie at left plus width,
    // one past QRect's last pixel.
    const QRect body = m_body.adjusted(0, 0, 1, 1);
    if (!std::all_of(std::begin(corners), std::end(corners), [&body](QPoint p) { return body.contains(p); }))
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(corners, 3);
    painter.restore();
}

// The number is centred in the top third and the name in the lower two thirds, both moved down by
// the inset. In a box 200 high with text 40 high they start 28 and 127 below the top. Text taller
// than its part starts at that part's top plus the inset.
void CHierarchicalPrintJob::DrawText(QPainter &painter, const QString &text, bool outlineNumber,
                                     const QRect &box) const
{
    const stHierarchicalIndexSettings &s = m_document.indexView;
    const stCharFormat format = ZoomedFormat(outlineNumber ? s.HieIDFont : s.HieFont);
    const QFont font = MakePrintFont(format, painter.device());
    const QFontMetrics metrics(font, painter.device());
    const int usable = box.width() - 2 * kTextInset;
    const QString shown = CutPrintedText(
        text, outlineNumber, usable, [&metrics](const QString &t) { return metrics.horizontalAdvance(t); });
    if (shown.isEmpty())
        return;
    const int third = box.height() / 3;
    const int textHeight = metrics.height();
    int y = 0;
    if (outlineNumber)
        y = box.top() + (textHeight < third ? (third - textHeight) / 2 : 0) + kTextInset;
    else
        y = box.top() + third + (textHeight < 2 * third ? (2 * third - textHeight) / 2 : 0) + kTextInset;
    const int width = metrics.horizontalAdvance(shown);
    const int alignment = outlineNumber ? s.HieIDAlign : s.HieFuncAlign;
    int x = box.left() + kTextInset;
    // Code 2 aligns right, 0 left and other values centre. Text that fills the usable width stays
    // at the left inset.
    if (width < usable && alignment == 2)
        x = box.left() + box.width() - width - kTextInset;
    else if (width < usable && alignment != 0)
        x = box.left() + kTextInset + (usable - width) / 2;
    // Texts outside the body are not printed; one crossing its edge is cut there.
    if (y + textHeight <= m_body.top() || y >= m_body.top() + m_body.height())
        return;
    painter.setFont(font);
    painter.setPen(ColorFromColorRef(format.Color));
    // drawText expects the baseline, so the ascent is added to the top of the text.
    painter.drawText(x, y + metrics.ascent(), shown);
}

bool PrintHierarchicalIndex(CDocumentData &document, QPrinter &printer, const CZupFunction *activeFunction)
{
    // Only the size is taken, with the origin at 0,0, because a painter on a QPrinter counts from
    // the corner of the printable area unless full-page mode is set.
    const QRect printable(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    CHierarchicalPrintJob job(document, printer, printable);
    if (!job.PreparePrint(activeFunction))
        return false;
    // Counted before the painter begins, so an empty or stopped job does not open the printer.
    const int pages = job.CountPages();
    QPainter painter;
    if (pages == 0 || !painter.begin(&printer))
        return false;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            printer.newPage();
        job.DrawPage(painter, page);
    }
    if (!painter.end())
        return false;
    // Comes after painter.end(), which finishes the output; before that the file is not complete.
    RepairPrintedPdf(printer);
    return true;
}
