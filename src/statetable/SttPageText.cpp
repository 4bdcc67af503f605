/*
 * Builds the HTML and CSS text of a state-transition table as strings and converts such text to
 * file bytes. TablePage measures the two header trees, collects state cells into header row
 * strings and event cells into body row strings, then joins them with row numbers and escaped cell
 * texts. StyleSheet writes a rule for each class name that TablePage puts on its cells, so a class
 * renamed in one must be renamed in the other. Display settings arrive as integer codes, which are
 * positions in the keyword lists. The builders use bare line feeds throughout; ToFileBytes changes
 * them.
 */
#include "statetable/SttPageText.h"

#include "model/TextUtilities.h"
#include "model/stSttCssSettings.h"
#include "statetable/SttRecords.h"

namespace SttPageText {

namespace {

// The range test covers negative codes too, so an unknown setting still yields a usable CSS word.
QString Keyword(const QStringList &names, int code, const QString &otherwise)
{
    return code >= 0 && code < names.size() ? names[code] : otherwise;
}

// "#rgb" with one lower-case hexadecimal digit per component.
QString Colour(uint16_t colour)
{
    // Each component takes four bits, red highest: 0x0F80 gives "#f80". The top four bits of the
    // value are masked away.
    return QStringLiteral("#%1%2%3")
        .arg((colour >> 8) & 0xF, 0, 16)
        .arg((colour >> 4) & 0xF, 0, 16)
        .arg(colour & 0xF, 0, 16);
}

QString Span(const char *attribute, int64_t value)
{
    // A span of 1 is the HTML default and is left out. The trailing space separates the attribute
    // from the one that follows it.
    return value > 1 ? QStringLiteral("%1=\"%2\" ").arg(QLatin1String(attribute)).arg(value) : QString();
}

// Walks the tree depth first and adds each child to the row of its parent's level, so the root's
// children land in row 0. Cells of one row come out left to right because siblings are visited in
// order.
void AppendStateCells(const stWorkTree &node, int64_t stateDepth, std::vector<QString> &rows)
{
    for (const auto &child : node.Children) {
        const int64_t level = node.GetLevel();
        // A leaf reaches down to the last state row. With stateDepth 3, a leaf directly below the
        // root (level 0) spans 3 rows and one below a top-level group spans 2; a group takes one
        // row and leaves the rest to its children.
        const int64_t rowSpan = child->Children.empty() ? stateDepth - level : 1;
        rows[size_t(level)] += QStringLiteral("    <th ") + Span("colspan", child->GetSpan()) +
                               Span("rowspan", rowSpan) + QStringLiteral("class=\"state\">") +
                               EscapeHtml(child->Name) + QStringLiteral("</th>\n");
        AppendStateCells(*child, stateDepth, rows);
    }
}

// Here row is shared by the whole recursion and advances at leaves only. A group's cell therefore
// goes into the same row as its first leaf, ahead of it, and its rowspan covers the rows of its
// other leaves.
void AppendEventCells(const stWorkTree &node, int64_t eventDepth, std::vector<QString> &rows, size_t &row)
{
    for (const auto &child : node.Children) {
        const bool leaf = child->Children.empty();
        QString cell = QStringLiteral("    <th ");
        // A leaf fills the event columns that deeper branches use: with eventDepth 3, a leaf at
        // the top level gets colspan 3. Groups are one column wide.
        if (leaf)
            cell += Span("colspan", eventDepth - node.GetLevel());
        cell += Span("rowspan", child->GetSpan()) + QStringLiteral("class=\"event\">") +
                EscapeHtml(child->Name) + QStringLiteral("</th>\n");
        // The rows are sized by the cell data, not by the tree, so event leaves beyond the last
        // data row are dropped instead of being written out of range.
        if (row < rows.size())
            rows[row] += cell;
        if (leaf)
            ++row;
        else
            AppendEventCells(*child, eventDepth, rows, row);
    }
}

QString ClassBlock(const char *selector, const stSttCssClass &cell)
{
    QString text = QLatin1String(selector) + QStringLiteral(" {\n");
    text += QStringLiteral("    color: %1;\n").arg(Colour(cell.FontColor));
    text += QStringLiteral("    font-size:%1px;\n").arg(cell.FontSize);
    text += QStringLiteral("    font-weight: %1;\n").arg(FontWeightName(cell.FontWeight));
    text += QStringLiteral("    text-align: %1;\n").arg(TextAlignName(cell.TextAlign));
    // The first arg fills %1; the two-string arg then fills the remaining markers %2 and %3 in one
    // go.
    const QString border = QStringLiteral("%1px %2 %3;\n")
                               .arg(cell.BorderSize)
                               .arg(BorderStyleName(cell.BorderStyle), Colour(cell.BorderColor));
    text += QStringLiteral("    border-right: ") + border;
    text += QStringLiteral("    border-bottom: ") + border;
    text += QStringLiteral("    background-color: %1;\n").arg(Colour(cell.BackColor));
    // A width of 0 or less means no limit, and the property is left out.
    if (cell.MaxWidth > 0)
        text += QStringLiteral("    max-width: %1px;\n").arg(cell.MaxWidth);
    text += QStringLiteral("    overflow: %1;\n").arg(OverflowName(cell.OverFlow));
    return text + QStringLiteral("}\n");
}

} // namespace

QString EscapeHtml(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("&nbsp;");
    QString out;
    out.reserve(text.size() + text.size() / 4);
    // One pass over the source text, so the ampersands of inserted entities are not escaped again:
    // "a<b\r\n" becomes "a&lt;b<br>".
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n':
            out += QStringLiteral("<br>");
            break;
        case u'\r':
            break;
        case u' ':
            out += QStringLiteral("&nbsp;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'\\':
            out += QStringLiteral("&yen;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Both trees must be passed as roots, because the cell builders place cells by GetLevel, which
// counts up to the node without a parent.
QString TablePage(const QString &cssFileName, const stWorkTree &events, const stWorkTree &states,
                  const std::vector<QStringList> &cells)
{
    const int64_t stateDepth = states.GetDepth();
    const int64_t eventDepth = events.GetDepth();
    QString page =
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n"
                       "<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
                       "<title>状態遷移表</title>\n<link href=\"./") +
        cssFileName +
        QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n\n<body>\n"
                       "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\" >\n");

    // One row per state level plus a last one for the column numbers. State cells reach at most
    // row stateDepth - 1, so that last row stays free for the numbers.
    std::vector<QString> headerRows(size_t(stateDepth + 1));
    // The corner cell must be set before the state cells are appended, since it comes first in row
    // 0. Its extra column stands above the row numbers, its extra row beside the column numbers.
    headerRows[0] = QStringLiteral("    <th colspan=\"%1\" rowspan=\"%2\" class=\"header\">&nbsp;</th>\n")
                        .arg(eventDepth + 1)
                        .arg(stateDepth + 1);
    AppendStateCells(states, stateDepth, headerRows);
    // A state tree without children still has span 1 and gives one numbered column.
    const int64_t columns = states.GetSpan();
    for (int64_t k = 0; k < columns; ++k)
        headerRows.back() += QStringLiteral("    <th class=\"header\">%1</th>\n").arg(k);
    for (const QString &row : headerRows)
        page += QStringLiteral("  <tr>\n") + row + QStringLiteral("  </tr>\n");

    // Sized like cells, so bodyRows[j] exists for each data row; a row without an event leaf of
    // its own keeps an empty string.
    std::vector<QString> bodyRows(cells.size());
    size_t row = 0;
    AppendEventCells(events, eventDepth, bodyRows, row);
    for (size_t j = 0; j < cells.size(); ++j) {
        page += QStringLiteral("  <tr>\n") + bodyRows[j] +
                QStringLiteral("    <th class=\"header\">%1</th>\n").arg(j);
        for (const QString &cell : cells[j]) {
            const QString escaped = EscapeHtml(cell);
            // The test runs on the escaped text, where a final line feed has already become "<br>"
            // and a carriage return is gone. A lone "-" thus counts as ignored with or without a
            // line end.
            const bool ignore = escaped == u"-" || escaped == u"-<br>";
            page += (ignore ? QStringLiteral("    <td class=\"ignore\">")
                            : QStringLiteral("    <td class=\"action\">")) +
                    escaped + QStringLiteral("</td>\n");
        }
        page += QStringLiteral("  </tr>\n");
    }
    return page + QStringLiteral("</table>\n</body>\n</html>\n");
}

QString StyleSheet(const stSttCssSettings &settings)
{
    QString text =
        QStringLiteral("* {\n    white-space: nowrap;\n    font-family:Verdana,Arial,sans-serif;\n}\n");
    const auto &c = settings.classes;
    text += ClassBlock(".state", c[stSttCssSettings::State]);
    text += ClassBlock(".event", c[stSttCssSettings::Event]);
    text += ClassBlock(".action", c[stSttCssSettings::Action]);
    text += ClassBlock(".ignore", c[stSttCssSettings::Ignore]);
    text += ClassBlock(".header", c[stSttCssSettings::Header]);
    text += QStringLiteral("table {\n");
    // CSS reads four margin values clockwise from the top: top, right, bottom, left.
    text += QStringLiteral("   margin: %1px %2px %3px %4px;\n")
                .arg(settings.TblMargin_Top)
                .arg(settings.TblMargin_Right)
                .arg(settings.TblMargin_Bottom)
                .arg(settings.TblMargin_Left);
    text += QStringLiteral("   border: %1px %2 %3;\n")
                .arg(settings.TblBorderSize)
                .arg(BorderStyleName(settings.TblBorderStyle), Colour(settings.TblBorderColor));
    text += QStringLiteral("    border-spacing: 1px;\n");
    // Only %1 is a place marker; the percent sign before the semicolon stays, so 120 gives
    // "line-height: 120%;".
    text += QStringLiteral("   line-height: %1%;\n").arg(settings.TblLineHeight);
    // The border-spacing set above takes effect only in the separate border model.
    text += QStringLiteral("   border-collapse: separate;\n");
    return text + QStringLiteral("}\n");
}

QString BlankPage()
{
    return QStringLiteral(
        "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
        "</head>\n<body>\n</body>\n</html>\n");
}

const QStringList &BorderStyleNames()
{
    // The position in this list is the stored code, so reordering would change the meaning of
    // saved settings. The same holds for the three lists below.
    static const QStringList names = {
        QStringLiteral("none"),   QStringLiteral("hidden"), QStringLiteral("solid"), QStringLiteral("double"),
        QStringLiteral("groove"), QStringLiteral("ridge"),  QStringLiteral("inset"), QStringLiteral("outset"),
        QStringLiteral("dashed"), QStringLiteral("dotted")};
    return names;
}

const QStringList &OverflowNames()
{
    static const QStringList names = {QStringLiteral("visible"), QStringLiteral("scroll"),
                                      QStringLiteral("hidden"), QStringLiteral("auto")};
    return names;
}

const QStringList &TextAlignNames()
{
    static const QStringList names = {QStringLiteral("left"), QStringLiteral("right"),
                                      QStringLiteral("center"), QStringLiteral("justify")};
    return names;
}

const QStringList &FontWeightNames()
{
    static const QStringList names = {QStringLiteral("normal"), QStringLiteral("bold"),
                                      QStringLiteral("lighter"), QStringLiteral("bolder")};
    return names;
}

QString BorderStyleName(int code)
{
    // Codes outside 0 to 9 give "solid", the same as code 2.
    return Keyword(BorderStyleNames(), code, QStringLiteral("solid"));
}

QString OverflowName(int code)
{
    return Keyword(OverflowNames(), code, QStringLiteral("hidden"));
}

QString TextAlignName(int code)
{
    return Keyword(TextAlignNames(), code, QStringLiteral("left"));
}

QString FontWeightName(int code)
{
    return Keyword(FontWeightNames(), code, QStringLiteral("normal"));
}

QByteArray ToFileBytes(const QString &text)
{
    // The encoding has to agree with the charset=UTF-8 that TablePage and BlankPage declare.
    return WithCrLf(text).toUtf8();
}

} // namespace SttPageText
