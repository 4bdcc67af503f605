#pragma once

#include <QPoint>
#include <QRect>

#include <cstddef>
#include <utility>
#include <vector>

// The printed pages: a grid of body-sized pages over the scaled boxes, rows
// first, a narrow diagram shifted right by half the free width; pages without
// a box corner are left out. Each box marks the few pages its corners lie on,
// so that the grid costs what the boxes and the pages do, whatever its area.
class CPrintPageGrid
{
  public:
    CPrintPageGrid(const std::vector<QRect> &scaledBoxes, const QRect &body);

    // The offsets of the kept pages, in page order.
    const std::vector<QPoint> &Offsets() const { return m_offsets; }
    // Appends the numbers (0-based) of the kept pages whose rectangle holds the point, bounds included.
    void AddPagesAt(QPoint point, std::vector<size_t> &pages) const;
    // Appends the kept pages that a horizontal segment crosses whole: its span covers the
    // page's width on both sides and it lies strictly inside the page's height.
    void AddPagesCrossed(int y, int x1, int x2, std::vector<size_t> &pages) const;

  private:
    // The rows or columns whose range, bounds included, holds the value.
    static std::pair<int, int> CellsAt(int value, int origin, int size, int count);
    // The kept page at the row and column, or none.
    const std::pair<int, size_t> *Kept(int row, int column) const;

    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<QPoint> m_offsets;
    // Per row of the grid, its kept columns in order with their page numbers.
    std::vector<std::vector<std::pair<int, size_t>>> m_keptByRow;
};
