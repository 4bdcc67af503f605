/*
 * Lays out text on a print canvas in two ways: as logic rows made of differently formatted runs,
 * and as plain text lines spread over pages. Both carry two points through their helpers: current,
 * where the next piece goes, and wrap, where the next continuation line starts, so wrap's height
 * also tells the caller where the text ended. A draw flag of false runs the same arithmetic
 * without painting, which keeps measuring and drawing in step. Logic rows leave a record in
 * m_connectors that the dashed block guides are later drawn from. Plain lines are first divided
 * into pages in m_pageStarts, and each page is then painted from those entries.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/Palette.h"
#include "output/CPrintEngine.h"
#include "output/PageHeaderFooter.h"
#include "output/PrintText.h"

#include <QDateTime>

#include <algorithm>

namespace {

// As a bottom edge this value means that there is no lower limit; PlaceRun tests for it before
// adding a height to a position.
constexpr int kUnbounded = INT_MAX;
constexpr int kConnectorPenWidth = 3;
constexpr int kConnectorInset = 15;
constexpr int kDash = 30;
// Measured from dash start to dash start, so a dash of 30 leaves a gap of 15.
constexpr int kDashStep = 45;
// Red sits in the low byte and blue in the high byte, the reverse of the usual RRGGBB notation.
constexpr uint32_t kStateMarkerBack = 0xAAFFFF; // RGB (255, 255, 170)
constexpr uint32_t kEventMarkerBack = 0xAAFFAA; // RGB (170, 255, 170)
// Layout and painting both derive the indent of continuation lines from this count; if they
// differed, lines would break elsewhere than the page starts assume.
constexpr int kHangingBlanks = 4;

const QString kDots = QStringLiteral("...");
// Half a millimetre: the room between a row's guide and its first letter.
constexpr int kGuideRoomsPerInch = 50;

int GuideRoom(const CPrintCanvas &canvas)
{
    // A Resolution() of 600 gives 12 units; at 200 the division gives only 4, so twice the pen
    // width, 6, is used and the guide does not touch the text.
    return std::max(2 * kConnectorPenWidth, canvas.Resolution() / kGuideRoomsPerInch);
}

// The largest n in [low, high] whose prefix width satisfies fits, or low - 1
// when none does; widths grow with the prefix, so halving finds it.
template <class Fits>
qsizetype LongestPrefix(CPrintCanvas &canvas, const QString &text, const stCharFormat &format, qsizetype low,
                        qsizetype high, Fits fits)
{
    // An empty range (high below low) skips the loop and gives low - 1. With low 1, high 7 and
    // prefixes fitting up to 5, the loop tries 4 (fits), 6 (too wide), 5 (fits) and returns 5.
    qsizetype good = low - 1;
    while (low <= high) {
        const qsizetype middle = (low + high) / 2;
        if (fits(canvas.TextExtent(text.left(middle), format).width())) {
            good = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return good;
}

} // namespace

// Returns true when the row must stop, because the space is used up or the text was cut; the
// caller then places no further runs. False means that the next run may continue at current.
bool CPrintEngine::DrawWrappedText(CPrintCanvas &canvas, const QString &text, QPoint &current, QPoint &wrap,
                                   const stCharFormat &format, int right, int bottom, int lineHeight,
                                   bool oneLine, bool draw)
{
    return PlaceRun(canvas, text, current, wrap, format, right, bottom, lineHeight, oneLine, draw);
}

// Without a bottom edge, only a lack of width can stop the run or force it onto one line.
bool CPrintEngine::DrawWrappedTextUnbounded(CPrintCanvas &canvas, const QString &text, QPoint &current,
                                            QPoint &wrap, const stCharFormat &format, int right,
                                            int lineHeight, bool oneLine, bool draw)
{
    return PlaceRun(canvas, text, current, wrap, format, right, kUnbounded, lineHeight, oneLine, draw);
}

// Places one run and advances current past it. The part that does not fit goes to the wrap
// position by recursion, and each such step moves wrap down by lineHeight.
bool CPrintEngine::PlaceRun(CPrintCanvas &canvas, const QString &text, QPoint &current, QPoint &wrap,
                            const stCharFormat &format, int right, int bottom, int lineHeight, bool oneLine,
                            bool draw)
{
    if (current.y() >= bottom)
        return true;
    // An empty run takes no room and must not stop the runs after it.
    if (text.isEmpty())
        return false;
    const QSize blank = canvas.TextExtent(QStringLiteral(" "), format);
    // Wrapping is given up when the current line already reaches past bottom or when the
    // continuation column cannot hold even a blank; the text is then cut with dots instead.
    if ((bottom != kUnbounded && current.y() + blank.height() > bottom) || wrap.x() + blank.width() > right)
        oneLine = true;
    const QSize whole = canvas.TextExtent(text, format);
    const int dots = canvas.TextExtent(kDots, format).width();
    // Runs are aligned at the bottom of the line: with a lineHeight of 40, a run 30 high is drawn
    // 10 lower, so small and large fonts end at the same edge.
    const auto put = [&](const QString &shown) {
        if (draw)
            canvas.DrawText(current.x(), current.y() + lineHeight - canvas.TextExtent(shown, format).height(),
                            shown, format);
    };
    // In one-line mode even a text that fits must leave room for the dots, because a later run may
    // have to be cut right behind it. With right at 1000 and dots 30 wide, the run has to end
    // before 970.
    if (current.x() + whole.width() < (oneLine ? right - dots : right)) {
        put(text);
        current.rx() += whole.width();
        return false;
    }
    if (oneLine) {
        // The whole text is already known not to fit, so the search ends one character short of
        // it; for a single character the range is empty and only the dots are shown.
        const qsizetype n = LongestPrefix(canvas, text, format, 1, text.size() - 1,
                                          [&](int w) { return current.x() + dots + w < right; });
        const QString prefix = n > 0 ? text.left(n) : QString();
        put(prefix + kDots);
        current.rx() += dots + (n > 0 ? canvas.TextExtent(prefix, format).width() : 0);
        // Nothing may follow the dots, so the row stops here.
        return true;
    }
    const qsizetype n = LongestPrefix(canvas, text, format, 1, text.size() - 1,
                                      [&](int w) { return current.x() + w < right; });
    QString rest = text;
    if (n <= 0) {
        // Not even one character fits on this line. Moving on helps only if the continuation line
        // can hold it; without this test the recursion would carry the same text down from line to
        // line without end.
        if (wrap.x() + canvas.TextExtent(text.left(1), format).width() >= right)
            return true;
    } else {
        put(text.left(n));
        rest = text.mid(n);
    }
    // The continuation line becomes the current one before the rest is placed, and wrap moves on
    // to the line below it.
    current = wrap;
    wrap.ry() += lineHeight;
    PlaceRun(canvas, rest, current, wrap, format, right, bottom, lineHeight, false, draw);
    return false;
}

// Fills a cell line by line from top. Here width is an extent, while bottom is a coordinate; a
// line that would cross bottom is not drawn.
void CPrintEngine::DrawCellText(CPrintCanvas &canvas, const QString &text, const stCharFormat &format, int x,
                                int top, int width, int bottom)
{
    QString rest = text;
    while (bottom >= top && !rest.isEmpty()) {
        const QSize size = canvas.TextExtent(rest, format);
        if (top + size.height() > bottom)
            return;
        if (size.width() < width) {
            canvas.DrawText(x, top, rest, format);
            return;
        }
        const qsizetype n =
            LongestPrefix(canvas, rest, format, 1, rest.size(), [width](int w) { return w < width; });
        // The cell is narrower than one character; going on would take nothing off rest and the
        // loop would not end.
        if (n <= 0)
            return;
        QString line = rest.left(n);
        // No second line fits below this one, so the text has to end here. With top 100, height 40
        // and bottom 170, a second line would reach 180; a line of 20 characters is then shown as
        // 17 and the dots. Lines of three characters or fewer stay as they are.
        if (top + 2 * size.height() > bottom) {
            if (line.size() > 3)
                line = line.left(line.size() - 3) + kDots;
            canvas.DrawText(x, top, line, format);
            return;
        }
        canvas.DrawText(x, top, line, format);
        rest = rest.mid(n);
        top += size.height();
    }
}

// Follows the same contract as PlaceRun: true stops the row, false lets the next run continue at
// current, also when the line needs no marker.
bool CPrintEngine::DrawStateTableMarker(CPrintCanvas &canvas, const stLogicLine &line,
                                        const stCharFormat &format, QPoint &current, QPoint &wrap, int right,
                                        int bottom, int lineHeight, bool draw)
{
    if (current.y() >= bottom)
        return true;
    if (line.ConstNo != LineKind::If && line.ConstNo != LineKind::Switch)
        return false;
    QString marker;
    uint32_t back = 0;
    if (line.SttAttribute == SttAttributeKind::State) {
        marker = QStringLiteral("St");
        back = kStateMarkerBack;
    } else if (line.SttAttribute == SttAttributeKind::Event) {
        marker = QStringLiteral("Ev");
        back = kEventMarkerBack;
    } else {
        return false;
    }
    // The marker keeps the font of the row but not its colour, so that it stays readable on its
    // own background.
    stCharFormat black = format;
    black.Color = 0;
    const QSize size = canvas.TextExtent(marker, black);
    if (current.y() + size.height() > bottom || wrap.x() + size.width() > right)
        return true;
    // The marker is never split; if it does not fit on this line it moves to the continuation line
    // as a whole.
    if (current.x() + size.width() > right) {
        current = wrap;
        wrap.ry() += lineHeight;
    }
    if (draw) {
        const int top = current.y() + lineHeight - size.height();
        // The background has to be painted before the text, or it would cover it.
        canvas.FillRect({current.x(), top, current.x() + size.width(), top + size.height()}, back);
        canvas.DrawText(current.x(), top, marker, black);
    }
    // The position advances without drawing too, so that a measured row breaks where the drawn one
    // does.
    current.rx() += size.width();
    return false;
}

// Places one row at y and moves y to the first line below it. Returns the format with the greatest
// line height in the row. Each call adds an entry to m_connectors, even when draw is false.
stCharFormat CPrintEngine::DrawLogicRow(CPrintCanvas &canvas, const stLogicLine &line, int x, int &y,
                                        int wrapIndent, int right, int bottom, int zoom, bool oneLine,
                                        bool draw)
{
    const int kind = line.ConstNo;
    const ConstructionTable &constructs = m_document.constructionTable;
    const stCharFormat K = ZoomedFormat(constructs.GetFormat(kind), zoom);
    const QString keyword = constructs.GetKeyword(kind);
    const stCharFormat V =
        ZoomedFormat(line.AuVerbFlg ? m_document.AuVerbFont2 : m_document.AuVerbFont1, zoom);
    const auto P = [&](int part) { return ZoomedFormat(line.Parts[size_t(part)].Format, zoom); };
    const auto text = [&](int part) { return line.Parts[size_t(part)].Text; };

    // The height of a blank stands for the line height of a format, whatever characters the text
    // holds.
    const auto blankHeight = [&](const stCharFormat &f) {
        return canvas.TextExtent(QStringLiteral(" "), f).height();
    };
    stCharFormat rowFormat = K;
    int lineHeight = blankHeight(K);
    // The comparison is strict, so at equal heights the keyword's format, or the earlier part's,
    // is kept.
    const auto consider = [&](const stCharFormat &f) {
        const int h = blankHeight(f);
        if (h > lineHeight) {
            lineHeight = h;
            rowFormat = f;
        }
    };
    // The fourth part of an If and the second of a Case are drawn in V rather than in their own
    // format. The scan stops before them, and V is considered separately below.
    const int scanned = kind == LineKind::If     ? 3
                        : kind == LineKind::Case ? 1
                                                 : std::min<int>(line.DataNum, LineLimits::PartCount);
    // Empty parts draw nothing, so a large font set on one must not raise the row.
    for (int part = 0; part < scanned; ++part)
        if (!text(part).isEmpty())
            consider(part < 4 ? P(part) : stCharFormat());
    if ((kind == LineKind::If && !text(3).isEmpty()) || (kind == LineKind::Case && !text(1).isEmpty()))
        consider(V);

    // The guide of an if block runs down at x; the row's text keeps clear of it.
    const int textX = x + GuideRoom(canvas);
    QPoint current(textX, y);
    // wrap starts one line below the row, so its height is the row's end even if nothing wraps:
    // with y 100 and a line height of 40 the row ends at 140, and after one wrap at 180.
    QPoint wrap(textX + wrapIndent, y + lineHeight);
    bool stopped = false;
    // Once a run reports a stop, the later ones are skipped, so no text appears behind the dots or
    // below the bottom edge.
    const auto run = [&](const QString &t, const stCharFormat &f) {
        if (!stopped)
            stopped = DrawWrappedText(canvas, t, current, wrap, f, right, bottom, lineHeight, oneLine, draw);
    };
    const auto marker = [&] {
        stopped = DrawStateTableMarker(canvas, line, K, current, wrap, right, bottom, lineHeight, draw);
    };
    switch (kind) {
    case LineKind::Fn:
        run(keyword + u'[', K);
        run(QStringLiteral(" "), K);
        run(text(0), P(0));
        run(QStringLiteral(" "), K);
        run(QStringLiteral("]"), K);
        break;
    case LineKind::If:
        marker();
        run(keyword + QStringLiteral(" <"), K);
        run(text(0), P(0));
        run(QStringLiteral(">"), K);
        run(text(1), P(1));
        run(QStringLiteral("{"), K);
        run(text(2), P(2));
        run(QStringLiteral("}"), K);
        run(text(3), V);
        break;
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
        run(keyword + u'<', K);
        run(text(0), P(0));
        run(QStringLiteral(">"), K);
        run(text(1), P(1));
        run(QStringLiteral("{"), K);
        run(text(2), P(2));
        run(QStringLiteral("}"), K);
        run(text(3), P(3));
        break;
    case LineKind::Switch:
        marker();
        run(keyword + QStringLiteral(" <"), K);
        run(text(0), P(0));
        run(QStringLiteral(">"), K);
        run(text(1), P(1));
        break;
    case LineKind::Case:
        run(keyword + u'{', K);
        run(text(0), P(0));
        run(QStringLiteral("}"), K);
        run(text(1), V);
        break;
    case LineKind::Comment:
        run(keyword, K);
        run(text(0), P(0));
        break;
    case LineKind::For:
        // The twelve parts form three groups of four, the last being parts 8 to 11. All groups
        // take their formats from parts 0 to 3.
        for (int g = 0; g < 3; ++g) {
            run(g == 0 ? keyword + QStringLiteral(" <") : QStringLiteral("; <"), K);
            run(text(4 * g), P(0));
            run(QStringLiteral(">"), K);
            run(text(4 * g + 1), P(1));
            run(QStringLiteral("{"), K);
            run(text(4 * g + 2), P(2));
            run(QStringLiteral("}"), K);
            run(text(4 * g + 3), P(3));
        }
        break;
    case LineKind::Else:
    case LineKind::EndIf:
    case LineKind::Elsw:
    case LineKind::EndSw:
    case LineKind::DoNothing:
    case LineKind::Loop:
    case LineKind::EndLp:
    case LineKind::ExitLp:
    case LineKind::EndWhile:
    case LineKind::EndFor:
        run(keyword, K);
        break;
    // Other kinds show no text but still take up one line and leave a connector entry.
    default:
        break;
    }
    const int oldY = y;
    y = wrap.y();
    // The guide runs at x, left of the text, and ends one unit above the next row.
    m_connectors.push_back({kind, line.Top, QPoint(x, oldY), QPoint(x, y - 1)});
    return rowFormat;
}

// Works backwards from each EndIf entry to its If, so an If without a recorded EndIf gets no
// guide. The rows must have been placed first, as they supply the entries.
void CPrintEngine::DrawBlockConnectors(CPrintCanvas &canvas, const stPrintRect &rect)
{
    const stLogicViewSettings &view = m_document.logicView;
    if (!view.IfLineDisp)
        return;
    const uint32_t pens[3] = {PaletteColor(view.IfLineColor1),
                              PaletteColor(view.IfLineSameColor ? view.IfLineColor1 : view.IfLineColor2),
                              PaletteColor(view.IfLineSameColor ? view.IfLineColor1 : view.IfLineColor3)};
    for (size_t i = 0; i < m_connectors.size(); ++i) {
        const stBlockConnector &endif = m_connectors[i];
        if (endif.kind != LineKind::EndIf)
            continue;
        // Stays in force when no matching If was recorded before the EndIf; the clamp below then
        // starts the guide near the top edge of the rectangle.
        QPoint upper(endif.start.x(), rect.top - kConnectorInset);
        // The nearest earlier If with the same Top is taken, so that a finished block at the same
        // Top further up is not joined to this end. Testing k before the decrement lets the
        // unsigned index reach 0 without wrapping round.
        for (size_t k = i + 1; k-- > 0;) {
            if (m_connectors[k].kind == LineKind::If && m_connectors[k].Top == endif.Top) {
                upper = m_connectors[k].start;
                break;
            }
        }
        const QPoint lower = endif.end;
        const auto inside = [&](int px) { return px >= rect.left && px <= rect.right; };
        if (!inside(upper.x()) || !inside(lower.x()))
            continue;
        // Guide ends stay 15 units inside the rectangle: with edges at 0 and 1000 they are held
        // between 15 and 985.
        const auto clamp = [&](int py) {
            return std::clamp(py, rect.top + kConnectorInset,
                              std::max(rect.top, rect.bottom - kConnectorInset));
        };
        int from = clamp(upper.y());
        int to = clamp(lower.y());
        // Both ends were clamped to the same height, so no part of the guide is left to draw.
        if (from == to)
            continue;
        int lineX = upper.x();
        if (from > to) {
            std::swap(from, to);
            lineX = lower.x();
        }
        // Colours change with every two steps of Top: 8 gives 4 % 3 = 1, the second pen, and 10
        // gives the third. Adding 3 keeps the index valid for a negative Top, where % gives a
        // negative rest: -4 gives -2, then 1.
        const uint32_t color = pens[((endif.Top / 2) % 3 + 3) % 3];
        // Only full dashes are drawn. From 15 to 120 they cover 15 to 45 and 60 to 90; the next
        // would reach 135, so the short stroke after the loop marks the end at 120.
        int yy = from;
        for (; yy + kDash <= to; yy += kDashStep)
            canvas.DrawLine({lineX, yy}, {lineX, yy + kDash}, color, kConnectorPenWidth);
        canvas.DrawLine({lineX, to - 1}, {lineX, to}, color, kConnectorPenWidth);
    }
}

// Returns an empty string when none of the cost items is selected.
QString CPrintEngine::FormatCostLine(uint16_t items, const CZupFunction &function) const
{
    if (!(items & CostItems))
        return {};
    const stWorkTable &table = m_document.workTable;
    // Each larger unit divides by one more factor of the work table: with 8 hours a day and 20
    // days a month, 320 hours become 2 months, shown as 2.00(M).
    const auto convert = [&](float hours, int unit, QString &letter) -> double {
        switch (unit) {
        case 0:
            letter = QStringLiteral("H");
            return hours;
        case 1:
            letter = QStringLiteral("D");
            return hours / table.UnitDayToHour;
        case 2:
            letter = QStringLiteral("M");
            return hours / (table.UnitDayToHour * table.UnitMonthToDay);
        case 3:
            letter = QStringLiteral("Y");
            return hours / (table.UnitDayToHour * table.UnitMonthToDay * table.UnitYearToMonth);
        default:
            // An unknown unit has no letter and shows as -1.00().
            letter.clear();
            return -1;
        }
    };
    const CMessageCatalog &catalog = GetMessageCatalog();
    const auto item = [&](const QString &label, float hours, int unit, bool comma) {
        QString letter;
        const double value = convert(hours, unit, letter);
        return label + u':' + QString::number(value, 'f', 2) + u'(' + letter + u')' +
               (comma ? QStringLiteral(", ") : QString());
    };
    QString text = catalog.Cost() + QString(14, u' ');
    // A function's own cost carries its own unit; the descendants' cost and the total are shown in
    // the unit of the document.
    const int documentUnit = m_document.idTable.Unit;
    if (items & OwnCostItem)
        text += item(catalog.CostOfThisFunction(), function.WorkNum.Work, function.WorkNum.Unit, true);
    if (items & DescendantCostItem)
        text += item(catalog.CostOfDescendants(), function.WorkNum.Child, documentUnit, true);
    if (items & TotalCostItem)
        text += item(catalog.Total(), function.WorkNum.Total, documentUnit, false);
    return text;
}

// Returns how many characters of text were dealt with. On return current.x is back at its entry
// value, current.y is the top of the last line used and wrap lies below it; callers add one line
// height to both to go on.
int CPrintEngine::PlaceTextLine(CPrintCanvas &canvas, const QString &text, const stCharFormat &format,
                                QPoint &current, QPoint &wrap, int right, bool oneLine, bool draw, int bottom)
{
    const int entryX = current.x();
    int placed = 0;
    QString rest = text;
    bool first = true;
    while (!rest.isEmpty() && current.x() < right) {
        const QSize whole = canvas.TextExtent(rest, format);
        // The first line is placed whatever the bottom, so a caller that continues on a new page
        // always makes progress.
        if (!first && current.y() + whole.height() > bottom)
            break;
        if (current.x() + whole.width() < right) {
            if (draw)
                canvas.DrawText(current.x(), current.y(), rest, format);
            placed += int(rest.size());
            break;
        }
        if (oneLine) {
            const qsizetype n = LongestPrefix(canvas, rest, format, 1, rest.size(),
                                              [&](int w) { return current.x() + w < right; });
            QString shown = n > 0 ? rest.left(n) : QString();
            // The dots replace characters of the prefix, fewer for short ones: 10 characters
            // become 7 and three dots, 5 become 3 and two, 3 become 2 and one.
            const qsizetype dots = shown.size() > 6 ? 3 : shown.size() > 3 ? 2 : 1;
            shown = n > 0 ? shown.left(shown.size() - dots) + QString(dots, u'.') : QStringLiteral(".");
            if (draw)
                canvas.DrawText(current.x(), current.y(), shown, format);
            // The characters cut off count as placed, otherwise the caller would carry them over
            // to another page.
            placed = int(text.size());
            break;
        }
        qsizetype n = 0;
        // A short rest is split without measuring: all but its last character stay here, and a
        // single character is placed even if it is too wide, so the loop ends.
        if (rest.size() <= 4) {
            n = std::max<qsizetype>(1, rest.size() - 1);
        } else {
            // At least three characters go on each line even where they do not fit, which keeps a
            // very narrow column from looping forever.
            n = LongestPrefix(canvas, rest, format, 4, rest.size() - 1,
                              [&](int w) { return current.x() + w < right; });
            if (n < 4)
                n = 3;
        }
        const QString piece = rest.left(n);
        if (draw)
            canvas.DrawText(current.x(), current.y(), piece, format);
        placed += int(n);
        const int height = canvas.TextExtent(piece, format).height();
        current = wrap;
        wrap.ry() += height;
        rest = rest.mid(n);
        first = false;
    }
    current.setX(entryX);
    return placed;
}

// Finds where each page starts, as a line index and a character offset within that line.
// PrintTextLinesPage repeats the same steps when painting, so positions, indents and bottom limits
// must be changed in both together.
void CPrintEngine::LayOutTextLines(CPrintCanvas &canvas, const stPrintRect &body, const QStringList &lines,
                                   const stCharFormat &format, bool oneLine, const QString &stamp)
{
    const QSize blank = canvas.TextExtent(QStringLiteral(" "), format);
    const int u = std::max(1, blank.height());
    const int indent = kHangingBlanks * blank.width();
    m_pageStarts.assign(1, stTextPageStart{});
    m_pageCount = 1;
    QPoint current;
    QPoint wrap;
    // True while nothing stands on the page yet; a line that does not fit on such a page has to be
    // split, as another page would offer no more room.
    bool fresh = true;
    const auto newPage = [&](int line, int offset) {
        m_pageStarts.push_back({line, offset});
        ++m_pageCount;
        current = QPoint(body.left + (offset > 0 ? indent : 0), body.top);
        wrap = QPoint(body.left + indent, body.top + u);
        fresh = true;
    };
    current = QPoint(body.left, body.top);
    wrap = QPoint(body.left + indent, body.top + u);
    if (!stamp.isEmpty()) {
        PlaceTextLine(canvas, stamp, format, current, wrap, body.right, oneLine, false);
        if (current.y() + u > body.bottom) {
            newPage(0, 0);
        } else {
            current.ry() += u;
            wrap.ry() += u;
            fresh = false;
        }
    }
    for (int i = 0; i < int(lines.size()); ++i) {
        // A layout that is broken off leaves no page starts behind, so the next call for a page
        // begins it anew instead of using half a table.
        if (!LayoutGoesOn(i, lines.size())) {
            m_pageStarts.clear();
            m_pageCount = 0;
            return;
        }
        int offset = 0;
        while (true) {
            const QString text = lines[i].mid(offset);
            // The line is tried on copies, because it may turn out to belong on the next page. On
            // a page already begun its full height is measured; on a fresh one the bottom limit
            // shows how much of it fits.
            QPoint c = current;
            QPoint w = wrap;
            const int placed = PlaceTextLine(canvas, text, format, c, w, body.right, oneLine, false,
                                             fresh ? body.bottom : INT_MAX);
            // Nothing placed also counts as done: an empty line still takes up one line height,
            // and a body without width cannot loop forever.
            const bool whole = placed >= int(text.size()) || placed <= 0;
            if (whole && (c.y() + u <= body.bottom || fresh)) {
                current = QPoint(body.left, c.y() + u);
                wrap = QPoint(body.left + indent, w.y() + u);
                fresh = false;
                break;
            }
            // A line is not split while a new page might hold it whole; it moves there and is
            // tried again.
            if (!fresh) {
                newPage(i, offset);
                continue;
            }
            // Taller than a whole body: the rest continues at the top of the next page.
            offset += placed;
            newPage(i, offset);
        }
    }
    // The closing entry marks the end of the last page, so page n runs from entry n - 1 up to
    // entry n.
    m_pageStarts.push_back({int(lines.size()), 0});
}

// Pages count from 1. Returns the number of pages, also when nothing is drawn or the page does not
// exist.
int CPrintEngine::PrintTextLinesPage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw,
                                     const QStringList &lines, const stPrintTargetSettings &target,
                                     const stCharFormat &font, const QString &stamp)
{
    const stCharFormat format = ZoomedFormat(font, target.Zoom);
    const bool oneLine = target.Omission != 0;
    const stPrintRect pageRect = GetPageRect(canvas, drawing);
    // This call does not draw; it supplies the body rectangle that the layout needs before the
    // page count is known.
    const stPrintRect body = DrawPageHeaderFooter(canvas, m_document, pageRect, m_settings, false, 0, 0);
    // The layout is kept between pages. If the lines, font, zoom or canvas change, m_pageStarts
    // must be emptied first, or the old breaks are used.
    if (m_pageStarts.empty())
        LayOutTextLines(canvas, body, lines, format, oneLine, stamp);
    if (!draw || page < 1 || page > m_pageCount)
        return m_pageCount;
    DrawPageHeaderFooter(canvas, m_document, pageRect, m_settings, true, page, m_pageCount, format.Color);
    const QSize blank = canvas.TextExtent(QStringLiteral(" "), format);
    const int u = std::max(1, blank.height());
    const int indent = kHangingBlanks * blank.width();
    const stTextPageStart first = m_pageStarts[size_t(page) - 1];
    const stTextPageStart end = m_pageStarts[size_t(page)];
    QPoint current(body.left, body.top);
    QPoint wrap(body.left + indent, body.top + u);
    if (page == 1 && !stamp.isEmpty()) {
        PlaceTextLine(canvas, stamp, format, current, wrap, body.right, oneLine, true);
        current.ry() += u;
        wrap.ry() += u;
    }
    const int last = end.offset > 0 ? end.line : end.line - 1;
    for (int i = first.line; i <= last && i < int(lines.size()); ++i) {
        const int offset = i == first.line ? first.offset : 0;
        if (offset > 0)
            current.setX(body.left + indent);
        // The bottom limit applies to a line that continues on the next page, so that it stops at
        // the character where the layout broke it.
        PlaceTextLine(canvas, lines[i].mid(offset), format, current, wrap, body.right, oneLine, true,
                      i == last && end.offset > 0 ? body.bottom : INT_MAX);
        current = QPoint(body.left, current.y() + u);
        wrap = QPoint(body.left + indent, wrap.y() + u);
    }
    return m_pageCount;
}
