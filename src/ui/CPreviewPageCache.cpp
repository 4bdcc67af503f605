/*
 * Records each requested page once into a QPicture and hands that out until newer pages push it
 * out. Page looks in the list first, records on a miss, and keeps the list ordered by last use,
 * which lets DropBeyondCapacity simply cut its tail.
 */
#include "ui/CPreviewPageCache.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr double kMillimetresPerInch = 25.4;

// A picture with the metrics of the device the pages are laid out for: the fonts that draw on
// it are made at the device's resolution, so that the texts keep the widths they were laid out in.
class CDevicePicture : public QPicture
{
  public:
    // The resolution is a divisor in the metrics below, hence at least 1.
    CDevicePicture(QSize paper, int resolution) : m_paper(paper), m_resolution(std::max(1, resolution))
    {
        setBoundingRect(QRect(QPoint(0, 0), paper));
    }

  protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_paper.width();
        case PdmHeight:
            return m_paper.height();
        case PdmWidthMM:
            // Cut to whole millimetres: 2480 units at 300 per inch are 209.97 mm and give 209.
            return int(m_paper.width() * kMillimetresPerInch / m_resolution);
        case PdmHeightMM:
            return int(m_paper.height() * kMillimetresPerInch / m_resolution);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_resolution;
        default:
            return QPicture::metric(metric);
        }
    }

  private:
    QSize m_paper;
    int m_resolution;
};

} // namespace

CPreviewPageCache::CPreviewPageCache(stPreviewPages pages) : m_pages(std::move(pages)) {}

CPreviewPageCache::~CPreviewPageCache() = default;

// The reference stays valid only until a later Page or SetCapacity call drops that page. With room
// for two, asking for 1, 2, 1, 3 drops page 2, as the repeat moved page 1 to the front.
const QPicture &CPreviewPageCache::Page(int page)
{
    auto kept =
        std::find_if(m_kept.begin(), m_kept.end(), [page](const stKeptPage &k) { return k.page == page; });
    if (kept != m_kept.end()) {
        m_kept.splice(m_kept.begin(), m_kept, kept);
        return *m_kept.front().picture;
    }
    m_kept.push_front({page, Record(page)});
    ++m_drawn;
    // The new page is at the front and the capacity is at least 1, so the page about to be
    // returned survives.
    DropBeyondCapacity();
    return *m_kept.front().picture;
}

void CPreviewPageCache::SetCapacity(int pages)
{
    m_capacity = std::max(1, pages);
    DropBeyondCapacity();
}

// A page outside 1 to count, or a missing draw function, gives an empty picture instead of a call.
std::unique_ptr<QPicture> CPreviewPageCache::Record(int page) const
{
    auto picture = std::make_unique<CDevicePicture>(m_pages.paper, m_pages.resolution);
    QPainter painter(picture.get());
    painter.translate(m_pages.printable);
    if (m_pages.draw && page >= 1 && page <= m_pages.count)
        m_pages.draw(painter, page);
    painter.end();
    return picture;
}

void CPreviewPageCache::DropBeyondCapacity()
{
    while (int(m_kept.size()) > m_capacity)
        m_kept.pop_back();
}
