/*
 * Lays equal-sized pages in one column and works out positions by arithmetic from the scale, so no
 * per-page layout is stored. A zoom or fit goes through SetScale, which renews the scroll ranges
 * and returns to the page shown before; scrolling repaints the viewport and reports a changed
 * page. Painting asks PagesInView for the visible range and plays those pages from the cache.
 * Scales are screen pixels per unit of the paper's size.
 */
#include "ui/CPreviewPageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The grey between the pages and around them, in screen pixels.
constexpr int kGap = 12;
constexpr int kShadow = 3;
// The zoom steps and their bounds, against the paper's actual size on the screen.
constexpr double kZoomStep = 1.25;
constexpr double kSmallestZoom = 0.1;
constexpr double kLargestZoom = 4.0;
// Pages kept beyond those in view, for a scroll back and forth.
constexpr int kSparePages = 4;

} // namespace

CPreviewPageView::CPreviewPageView(stPreviewPages pages, QWidget *parent)
    : QAbstractScrollArea(parent), m_cache(std::move(pages))
{
    setObjectName(QStringLiteral("previewPages"));
    // Always there, so that fitting the width does not make it come and go.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(kGap * 3);
    horizontalScrollBar()->setSingleStep(kGap * 3);
    setFocusPolicy(Qt::StrongFocus);
}

// The scale that shows the paper at its real size: a 96 dpi screen and a 600 dpi device give 0.16.
double CPreviewPageView::ActualSizeScale() const
{
    return double(logicalDpiY()) / std::max(1, m_cache.Pages().resolution);
}

double CPreviewPageView::FitScale(Fit fit) const
{
    const QSize paper = m_cache.Pages().paper;
    // An empty paper would divide by zero, so the present scale stays.
    if (paper.isEmpty())
        return m_scale;
    const double width = double(std::max(1, viewport()->width() - 2 * kGap)) / paper.width();
    if (fit == Fit::Width)
        return width;
    const double height = double(std::max(1, viewport()->height() - 2 * kGap)) / paper.height();
    return std::min(width, height);
}

QSize CPreviewPageView::PageExtent() const
{
    const QSize paper = m_cache.Pages().paper;
    return QSize(std::max(1, int(std::lround(paper.width() * m_scale))),
                 std::max(1, int(std::lround(paper.height() * m_scale))));
}

// From one page's top to the next; 64 bits wide, so that products with the page count do not
// overflow.
qint64 CPreviewPageView::PageStride() const
{
    return PageExtent().height() + kGap;
}

void CPreviewPageView::SetScale(double scale, Fit fit)
{
    // Read before the scale changes, since the page is worked out from the old extents.
    const int page = CurrentPage();
    const double actual = ActualSizeScale();
    // The pages one below the other stay within the scroll bar's range.
    const double tallest =
        double(INT_MAX / 2) / std::max(1, PageCount()) / std::max(1, m_cache.Pages().paper.height());
    // Both bounds are capped by the same value, so the lower cannot pass the upper, which
    // std::clamp requires.
    m_scale = std::clamp(scale, std::min(kSmallestZoom * actual, tallest),
                         std::min(kLargestZoom * actual, tallest));
    m_fit = fit;
    // The ranges must be renewed before ShowPage, which limits its target to the scroll bar's
    // maximum.
    UpdateScrollBars();
    ShowPage(page);
    viewport()->update();
}

void CPreviewPageView::FitWidth()
{
    SetScale(FitScale(Fit::Width), Fit::Width);
}

void CPreviewPageView::FitWholePage()
{
    SetScale(FitScale(Fit::WholePage), Fit::WholePage);
}

void CPreviewPageView::ZoomIn()
{
    SetScale(m_scale * kZoomStep, Fit::None);
}

void CPreviewPageView::ZoomOut()
{
    SetScale(m_scale / kZoomStep, Fit::None);
}

void CPreviewPageView::UpdateScrollBars()
{
    const QSize page = PageExtent();
    // Three pages 800 high take 12 + 3 * 812 = 2448 pixels; a view 600 high then scrolls up to
    // 1848.
    const qint64 height = kGap + PageStride() * std::max(0, PageCount());
    const int viewHeight = viewport()->height();
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - viewHeight, 0, INT_MAX)));
    verticalScrollBar()->setPageStep(std::max(1, viewHeight - kGap));
    const int width = page.width() + 2 * kGap;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
}

int CPreviewPageView::CurrentPage() const
{
    if (PageCount() <= 0)
        return 0;
    const QScrollBar *bar = verticalScrollBar();
    // A last page that cannot reach the view's top still counts as current at the end. The test
    // for a maximum above 0 keeps a run that fits without scrolling from reporting its last page.
    if (bar->value() >= bar->maximum() && bar->maximum() > 0)
        return PageCount();
    // Measures half a page, or half the view if that is smaller, below the top. With a stride of
    // 812 and a view 600 high, value 500 gives 800 / 812 + 1 = page 1, and value 520 gives page 2.
    const qint64 y = bar->value() + std::min<qint64>(viewport()->height(), PageExtent().height()) / 2;
    return int(std::clamp<qint64>(y / PageStride() + 1, 1, PageCount()));
}

void CPreviewPageView::ShowPage(int page)
{
    if (PageCount() <= 0)
        return;
    // Clamping lets callers step one page back or on without checking the ends.
    page = std::clamp(page, 1, PageCount());
    const qint64 top = PageStride() * (page - 1);
    verticalScrollBar()->setValue(int(std::min<qint64>(top, verticalScrollBar()->maximum())));
    TellCurrentPage();
}

std::pair<int, int> CPreviewPageView::PagesInView() const
{
    if (PageCount() <= 0)
        return {0, 0};
    const qint64 top = verticalScrollBar()->value();
    const qint64 bottom = top + viewport()->height();
    const qint64 stride = PageStride();
    // With a stride of 812 and a view 600 high, value 500 gives 488 / 812 + 1 = 1 and 1088 / 812 +
    // 1 = 2, so pages 1 and 2.
    const int first = int(std::clamp<qint64>((top - kGap) / stride + 1, 1, PageCount()));
    const int last = int(std::clamp<qint64>((bottom - kGap) / stride + 1, first, PageCount()));
    return {first, last};
}

// Scrolling and ShowPage both end here; the remembered number keeps one change from being told
// twice.
void CPreviewPageView::TellCurrentPage()
{
    const int page = CurrentPage();
    if (page == m_toldPage)
        return;
    m_toldPage = page;
    Q_EMIT CurrentPageChanged(page);
}

void CPreviewPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A fitted page follows the new size; a stepped zoom keeps its scale and needs only new
    // ranges.
    if (m_fit != Fit::None)
        SetScale(FitScale(m_fit), m_fit);
    else
        UpdateScrollBars();
}

void CPreviewPageView::scrollContentsBy(int, int)
{
    viewport()->update();
    TellCurrentPage();
}

void CPreviewPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const auto [first, last] = PagesInView();
    if (first <= 0)
        return;
    // Set before painting, so that no page in view is dropped while its neighbours are drawn:
    // pages 2 to 3 allow six.
    m_cache.SetCapacity(last - first + 1 + kSparePages);
    const QSize extent = PageExtent();
    // A narrow page is centred; one wider than the view starts at the gap and moves with the
    // horizontal scroll bar.
    const int left =
        std::max(kGap, (viewport()->width() - extent.width()) / 2) - horizontalScrollBar()->value();
    const qint64 scrolled = verticalScrollBar()->value();
    for (int page = first; page <= last; ++page) {
        const int top = int(kGap + PageStride() * (page - 1) - scrolled);
        PaintPage(painter, page, QRect(QPoint(left, top), extent));
    }
}

void CPreviewPageView::PaintPage(QPainter &painter, int page, const QRect &paper)
{
    painter.fillRect(paper.translated(kShadow, kShadow), palette().color(QPalette::Shadow));
    painter.fillRect(paper, Qt::white);
    painter.save();
    painter.setClipRect(paper);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(paper.topLeft());
    const QSize size = m_cache.Pages().paper;
    // Scales to the rounded rectangle rather than by m_scale, so that the picture fills the white
    // paper exactly.
    painter.scale(double(paper.width()) / std::max(1, size.width()),
                  double(paper.height()) / std::max(1, size.height()));
    painter.drawPicture(0, 0, m_cache.Page(page));
    painter.restore();
    painter.setPen(palette().color(QPalette::Shadow));
    // QRect's outline is drawn one pixel beyond its right and bottom edges, hence the smaller
    // rectangle.
    painter.drawRect(paper.adjusted(0, 0, -1, -1));
}
