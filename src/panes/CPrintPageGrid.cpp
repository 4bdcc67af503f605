/*
 * Lays a grid of body-sized cells over the boxes, numbers the cells that hold a box corner and
 * answers which of them a point or a horizontal line touches. The constructor does all the work;
 * the queries only read the kept cells, which are sorted by column within each row.
 */
#include "panes/CPrintPageGrid.h"

#include <algorithm>
#include <climits>

namespace {

int FloorDivideForGrid(int value, int divisor)
{
    // C++ division rounds towards zero, so a negative remainder takes one off: -1 by 100 gives -1,
    // not 0. The divisor must be positive.
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

} // namespace

CPrintPageGrid::CPrintPageGrid(const std::vector<QRect> &scaledBoxes, const QRect &body)
    : m_width(body.width()), m_height(body.height())
{
    // Leaves the grid with no rows, which the queries test before they divide by the page size.
    if (scaledBoxes.empty() || m_width <= 0 || m_height <= 0)
        return;
    int minLeft = INT_MAX, minTop = INT_MAX, maxRight = INT_MIN, maxBottom = INT_MIN;
    for (const QRect &box : scaledBoxes) {
        minLeft = std::min(minLeft, box.left());
        minTop = std::min(minTop, box.top());
        // Uses left plus width because QRect::right() is one less.
        maxRight = std::max(maxRight, box.left() + box.width());
        maxBottom = std::max(maxBottom, box.top() + box.height());
    }
    m_columns = (maxRight - minLeft) / m_width + 1;
    m_rows = (maxBottom - minTop) / m_height + 1;
    const int shiftX = (body.left() + m_width - maxRight % m_width) / 2;
    m_left = body.left() - shiftX;
    m_top = minTop;
    // A page is kept when a box has a corner's x in its width and a corner's y in its height.
    std::vector<std::pair<int, int>> kept;
    for (const QRect &box : scaledBoxes) {
        const std::pair<int, int> xs[] = {CellsAt(box.left(), m_left, m_width, m_columns),
                                          CellsAt(box.left() + box.width(), m_left, m_width, m_columns)};
        const std::pair<int, int> ys[] = {CellsAt(box.top(), m_top, m_height, m_rows),
                                          CellsAt(box.top() + box.height(), m_top, m_height, m_rows)};
        for (const auto &[firstRow, lastRow] : ys)
            for (int row = firstRow; row <= lastRow; ++row)
                for (const auto &[firstColumn, lastColumn] : xs)
                    for (int column = firstColumn; column <= lastColumn; ++column)
                        kept.emplace_back(row, column);
    }
    // Sorting by row, then column, sets the page numbers; boxes that share a cell leave
    // duplicates, which go next.
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    m_keptByRow.resize(size_t(m_rows));
    for (const auto &[row, column] : kept) {
        // The size before the append is the number of the page about to be added.
        m_keptByRow[size_t(row)].emplace_back(column, m_offsets.size());
        // The body moved by this offset covers exactly the cell that CellsAt counts from m_left
        // and m_top.
        m_offsets.emplace_back(column * m_width - shiftX, minTop - body.top() + row * m_height);
    }
}

std::pair<int, int> CPrintPageGrid::CellsAt(int value, int origin, int size, int count)
{
    // A value on a border belongs to both neighbours: with origin 0, size 100 and three cells, 100
    // gives 0 to 1 and 150 gives 1 to 1. Outside the grid, as at 301, first exceeds last and the
    // callers' loops do nothing.
    const int first = std::max(0, FloorDivideForGrid(value - origin - 1, size));
    const int last = std::min(count - 1, FloorDivideForGrid(value - origin, size));
    return {first, last};
}

const std::pair<int, size_t> *CPrintPageGrid::Kept(int row, int column) const
{
    const auto &columns = m_keptByRow[size_t(row)];
    // Page number 0 is the smallest partner, so the search lands on the column whatever its page
    // number.
    const auto found = std::lower_bound(columns.begin(), columns.end(), std::pair<int, size_t>(column, 0));
    return found != columns.end() && found->first == column ? &*found : nullptr;
}

void CPrintPageGrid::AddPagesAt(QPoint point, std::vector<size_t> &pages) const
{
    if (m_rows == 0)
        return;
    const auto [firstRow, lastRow] = CellsAt(point.y(), m_top, m_height, m_rows);
    const auto [firstColumn, lastColumn] = CellsAt(point.x(), m_left, m_width, m_columns);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            if (const auto *page = Kept(row, column))
                pages.push_back(page->second);
}

void CPrintPageGrid::AddPagesCrossed(int y, int x1, int x2, std::vector<size_t> &pages) const
{
    if (m_rows == 0)
        return;
    const auto [firstRow, lastRow] = CellsAt(y, m_top, m_height, m_rows);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int top = m_top + row * m_height;
        // A line lying on the border of two rows crosses neither of them.
        if (y <= top || y >= top + m_height)
            continue;
        const auto &columns = m_keptByRow[size_t(row)];
        // Pages whose left edge lies right of x1 and whose right edge lies left of x2.
        const int first = FloorDivideForGrid(x1 - m_left, m_width) + 1;
        // With m_left 0, width 100, x1 100 and x2 301, only column 2 qualifies; with x2 300 it
        // does not, as its right edge must lie left of x2. Needs x1 not above x2.
        auto column = std::lower_bound(columns.begin(), columns.end(), std::pair<int, size_t>(first, 0));
        for (; column != columns.end() && m_left + column->first * m_width + m_width < x2; ++column)
            pages.push_back(column->second);
    }
}
