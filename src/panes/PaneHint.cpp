/*
 * Paints a pane's hint text with the pane's own font and palette, leaving the painter's state as
 * it was.
 */
#include "panes/PaneHint.h"

#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>

namespace {

constexpr int kHintMargin = 12;

} // namespace

void DrawPaneHint(QPainter &painter, const QRect &area, const QString &hint, const QWidget &pane)
{
    if (hint.isEmpty())
        return;
    painter.save();
    painter.setFont(pane.font());
    painter.setPen(pane.palette().color(QPalette::PlaceholderText));
    // The margin applies on all four sides: an area 200 wide leaves 176 for the text.
    painter.drawText(area.adjusted(kHintMargin, kHintMargin, -kHintMargin, -kHintMargin),
                     Qt::AlignCenter | Qt::TextWordWrap, hint);
    painter.restore();
}
