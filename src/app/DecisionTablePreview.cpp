/*
 * Paints a small sample decision table into a pixmap. DecisionTableHeadings orders the terms;
 * DecisionTablePreview measures them in the application font, derives the grid for either layout
 * and draws it cell by cell. A QApplication must exist, since both the font and the pixmap depend
 * on it.
 */
#include "app/DecisionTablePreview.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kConditions = 4;
constexpr int kRules = 2;
constexpr int kCellHeight = 24;
constexpr int kRowCellWidth = 72;
constexpr int kColumnCellWidth = 122;
constexpr int kPadding = 8;
const QColor kHeadingFill(0xe8, 0xee, 0xfa);
const QColor kGrid(0x40, 0x40, 0x40);
const QColor kConditionText(0x10, 0x30, 0xc0);
const QColor kConclusionText(0xc0, 0x10, 0x10);

} // namespace

QStringList DecisionTableHeadings(bool conclusionFirst, const QString &conclusion, const QString &condition)
{
    QStringList headings;
    for (int i = 1; i <= kConditions; ++i)
        headings.append(condition + QString::number(i));
    if (conclusionFirst)
        headings.prepend(conclusion);
    else
        headings.append(conclusion);
    return headings;
}

QPixmap DecisionTablePreview(bool conditionsInRow, bool conclusionFirst, const QString &conclusion,
                             const QString &condition)
{
    const QStringList headings = DecisionTableHeadings(conclusionFirst, conclusion, condition);
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &heading : headings)
        widest = std::max(widest, metrics.horizontalAdvance(heading));
    const int headingCount = int(headings.size());
    // The fixed width is a minimum that long terms can exceed: a widest text of 90 pixels needs
    // 106, which beats 72 in the row layout but not 122 in the column layout.
    const int headingWidth =
        std::max(conditionsInRow ? kRowCellWidth : kColumnCellWidth, widest + 2 * kPadding);
    const int cellWidth = conditionsInRow ? headingWidth : kColumnCellWidth;
    // Five headings give 5 columns by 3 rows in the row layout, and 3 columns by 5 rows in the
    // other.
    const int columns = conditionsInRow ? headingCount : 1 + kRules;
    const int rows = conditionsInRow ? 1 + kRules : headingCount;
    const int width = conditionsInRow ? columns * cellWidth : headingWidth + kRules * cellWidth;

    // drawRect reaches one pixel past the cell's width and height, so without the extra pixel the
    // right and bottom lines would be lost.
    QPixmap picture(width + 1, rows * kCellHeight + 1);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const bool heading = conditionsInRow ? row == 0 : column == 0;
            // In the column layout only the first column has the heading's width: with 140 the
            // columns start at 0, 140 and 262.
            const int x =
                conditionsInRow || column == 0 ? column * cellWidth : headingWidth + (column - 1) * cellWidth;
            const QRect cell(x, row * kCellHeight, column == 0 && !conditionsInRow ? headingWidth : cellWidth,
                             kCellHeight);
            // Filling comes first because it covers the line shared with the previous cell, which
            // drawRect then draws again.
            if (heading)
                painter.fillRect(cell, kHeadingFill);
            painter.setPen(kGrid);
            painter.drawRect(cell);
            QString text = QStringLiteral("-");
            if (heading) {
                text = headings.at(conditionsInRow ? column : row);
                painter.setPen(text == conclusion ? kConclusionText : kConditionText);
            }
            painter.drawText(cell, Qt::AlignCenter, text);
        }
    }
    return picture;
}
