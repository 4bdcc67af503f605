/*
 * Paints the margin from the edit's visible text rows and turns clicks on it into line-mark
 * actions. Painting and hit testing both walk from the first visible line and take row positions
 * from LineRect, so a click finds the line drawn at that height. The marks and edit bars come from
 * the function's records, the numbers from the text blocks, and the actions go to the function
 * view.
 */
#include "editor/CLogicMargin.h"

#include "catalogue/CMessageCatalog.h"
#include "editor/CFontInfo.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "editor/LogicGuides.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/Palette.h"
#include "platform/ui/FontMapping.h"
#include "ui/ColorRefs.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kBarWidth = 2;
constexpr int kMarkWithNumbers = 35;
constexpr int kFallbackHeight = 16;
constexpr double kMarkPoints = 10.5;
// A COLORREF keeps blue in the high byte, so this is red E1, green E1, blue F0.
const QColor kMarginColor = QColor::fromRgb(ColorRefToRgb(0xF0E1E1));

} // namespace

CLogicMargin::CLogicMargin(CZupREdit &edit) : QWidget(&edit), m_edit(edit)
{
    setObjectName(QStringLiteral("CLogicMargin"));
}

qsizetype CLogicMargin::LineAt(int y) const
{
    for (qsizetype line = m_edit.FirstVisibleLine(); line < m_edit.document()->blockCount(); ++line) {
        const QRect rect = m_edit.LineRect(line);
        if (rect.top() > y)
            break;
        // QRect::bottom() is top + height - 1, so the last pixel row still counts: a row at top 20
        // with height 16 takes y from 20 to 35.
        if (y < rect.bottom() + 1)
            return line;
    }
    return -1;
}

void CLogicMargin::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect margin = rect();
    painter.fillRect(margin, kMarginColor);
    // With a margin 100 wide, right() is 99 and the strip covers columns 98 and 99. The bars of
    // edited lines are painted over the same columns later.
    painter.fillRect(QRect(margin.right() - kBarWidth + 1, 0, kBarWidth, margin.height()), Qt::white);
    const CZupFunction *function = m_edit.Function();
    if (!function)
        return;
    const CDocumentData &data = GetDocumentData();
    const bool numbers = data.logicView.IsDispLineNum != 0;
    QFont plain(DisplayFontFamily(GetDefaultFontFace()));
    plain.setPointSizeF(kMarkPoints);
    QFont underlined = plain;
    underlined.setUnderline(true);
    const QString symbols = GetMessageCatalog().LineMarkSymbols();
    const int markX = numbers ? kMarkWithNumbers : 0;
    const qsizetype count = m_edit.document()->blockCount();
    for (qsizetype line = m_edit.FirstVisibleLine(); line < count; ++line) {
        const QRect row = m_edit.LineRect(line);
        if (row.top() > margin.bottom() + 2)
            break;
        // A row without height would leave its number, mark and bar nothing to be drawn in.
        const int height = row.height() > 0 ? row.height() : kFallbackHeight;
        const QRect cell(0, row.top(), margin.width(), height);
        if (numbers) {
            painter.setFont(plain);
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, row.top(), markX - 2, height), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(line + 1));
        }
        // The text can have more blocks than the function has records. Such rows keep their
        // number, and the check prevents reading past the list.
        if (line >= function->Lines.size())
            continue;
        const stLogicLine &record = function->Lines[line];
        const stMarkSymbol mark = MarkSymbolOf(record, data.tivraNames, symbols);
        if (!mark.symbol.isEmpty()) {
            painter.setFont(mark.underlined ? underlined : plain);
            painter.setPen(ColorFromColorRef(mark.color));
            painter.drawText(QRect(markX, cell.top(), margin.width() - markX - kBarWidth, height),
                             Qt::AlignLeft | Qt::AlignVCenter, mark.symbol);
        }
        if (record.EditState != 0)
            painter.fillRect(QRect(margin.right() - kBarWidth + 1, cell.top(), kBarWidth, height),
                             ColorFromColorRef(PaletteColor(data.logicView.ModifyColor)));
    }
}

void CLogicMargin::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton)
        return;
    // LineAt may answer -1 here, and that is passed on to the menu; the double click below stops
    // instead.
    if (CFunctionView *view = m_edit.FunctionView())
        view->ShowLineMarkMenu(LineAt(event->position().toPoint().y()), event->globalPosition().toPoint());
}

void CLogicMargin::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    CFunctionView *view = m_edit.FunctionView();
    const qsizetype line = LineAt(event->position().toPoint().y());
    if (!view || line < 0)
        return;
    // OpenLineMarkDialog takes no line, so MarkLine has to be set before the call.
    view->MarkLine = int(line);
    view->OpenLineMarkDialog();
}
