/*
 * Turns unit functions into printed pages in two passes that must agree: pagination records which
 * text rows and logic rows each page holds, and drawing replays one record without visiting the
 * pages before it. Either pass builds a short-lived printer that derives the same fonts, columns
 * and wrapped rows from target, function and page rectangle, so a record fits only the inputs it
 * was made from. The logic table follows the text rows and goes through the engine's row
 * primitive, whose connector list outlives the printer. The page request paginates while there are
 * no pages yet, then draws the page asked for.
 */
#include "catalogue/CMessageCatalog.h"
#include "docfile/FunctionContent.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/Palette.h"
#include "model/TextUtilities.h"
#include "model/stLiteral.h"
#include "output/CPrintEngine.h"
#include "output/PageHeaderFooter.h"
#include "output/PrintText.h"

#include <bit>

namespace {

// The size at zoom 100, scaled by integer division: zoom 80 gives 80 * 105 / 100 = 84, and the
// line marks, kMarkSizeStep smaller, get 64.
constexpr uint16_t kLabelSize = 105;
constexpr int kMarkSizeStep = 20;
constexpr int kCell = 15;
constexpr int kColumnGap = 30;
constexpr int kHeadingGap = 60;
// Compared with ten times the page width, so the side columns need a width of at least 202: 201
// gives 2010 and fails, 202 gives 2020 and passes.
constexpr int kSideColumnMinimum = 2013;
constexpr int kBorderWidth = 3;
constexpr int kMaxIndent = 200;
constexpr int kSeveralMarksColor = 4;
constexpr int kSeveralMarksShape = 5;

// Where the printed unit function's pieces go, measured once per call.
struct stFunctionGeometry
{
    stCharFormat label;
    stCharFormat outlineValue;
    stCharFormat nameValue;
    stCharFormat mark;
    int space = 0;
    int hanging = 0;
    // At least 1, because AppendRows divides by row heights that are never below it.
    int labelLine = 0;
    int valueX = 0;
    // The three rectangles are computed even for columns that are not printed; hasAntecedent and
    // hasConsequent decide whether the outer two are used.
    stPrintRect logic;
    stPrintRect antecedent;
    stPrintRect consequent;
    bool hasAntecedent = false;
    bool hasConsequent = false;
    // The tallest of the three headings, printed or not, so the table body starts equally deep
    // whichever columns are shown.
    int headingHeight = 0;
};

// Where a placed item ends: the bottom of its last line, where the next item starts.
struct stItemExtent
{
    int nextY = 0;
};

// One printed row of a header item, the content or the reason: the piece of
// text it shows, where within the row, and the row's height.
struct stTextRow
{
    // A single item bit, except on the cost row, which may carry several cost bits at once;
    // ItemLabel gives an empty label for those.
    uint16_t item = 0;
    bool first = false; // the item's first row, which carries its label
    int x = 0;
    int dy = 0;
    QString text;
    stCharFormat format;
    int height = 0;
};

// Measures as the canvas it wraps and keeps the pieces a run would draw, so
// that a wrapped text can be laid out and paginated row by row.
class CRowRecorder : public CPrintCanvas
{
  public:
    struct stPiece
    {
        int x;
        int top;
        QString text;
    };

    explicit CRowRecorder(CPrintCanvas &measure) : m_measure(measure) {}

    int Resolution() const override { return m_measure.Resolution(); }
    // Measurements come from the real canvas, so the line breaks recorded here are those the text
    // would get when drawn there directly.
    QSize TextExtent(const QString &text, const stCharFormat &format) override
    {
        return m_measure.TextExtent(text, format);
    }
    void DrawText(int x, int top, const QString &text, const stCharFormat &) override
    {
        pieces.push_back({x, top, text});
    }
    void DrawLine(QPoint, QPoint, uint32_t, int) override {}
    void FillRect(const stPrintRect &, uint32_t) override {}
    void DrawPicture(int, const QRect &, const stPrintRect &) override {}

    std::vector<stPiece> pieces;

  private:
    CPrintCanvas &m_measure;
};

struct stAntecedent
{
    QString member;
    QString state;
};

// True as soon as one line is neither Blank nor Empty; a function without lines counts as having
// no logic.
bool HasLogic(const CZupFunction &function)
{
    return std::any_of(function.Lines.begin(), function.Lines.end(), [](const stLogicLine &line) {
        return line.ConstNo != LineKind::Blank && line.ConstNo != LineKind::Empty;
    });
}

// An empty text gives one empty line; every line feed starts another, and a
// carriage return before it belongs to the line end.
QStringList SplitAtLineFeeds(const QString &text)
{
    QStringList lines = text.split(u'\n');
    // The last line is left out because no line feed follows it: "a\r\nb\r" gives "a" and a "b"
    // that keeps its carriage return.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].endsWith(u'\r'))
            lines[i].chop(1);
    }
    return lines;
}

// The blanks pad the Japanese labels so that values line up in a fixed-pitch face; in other
// languages the count is ignored.
QString Separator(bool japanese, int blanks)
{
    return japanese ? QString(blanks, u' ') + QStringLiteral(": ") : QStringLiteral(": ");
}

// The label of a header item, the content or the reason, with its separator.
QString ItemLabel(uint16_t item)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const bool japanese = CMessageCatalog::IsJapanese(catalog.GetLanguage());
    switch (item) {
    case CPrintEngine::OutlineNumberItem:
        return catalog.OutlineNumber() + Separator(japanese, 0);
    case CPrintEngine::NameItem:
        return catalog.FunctionName() + Separator(japanese, 6);
    case CPrintEngine::UniqueLabelItem:
        return catalog.UniqueLabel() + Separator(japanese, 2);
    case CPrintEngine::ContentItem:
        return catalog.ExplanationUI() + Separator(japanese, 6);
    case CPrintEngine::AttributeItem:
        return catalog.FunctionAttribute() + Separator(japanese, 8);
    case CPrintEngine::RequirementItem: {
        // The padding hangs on the term itself, not on the language: one wording gets wide blanks,
        // any other a bare colon.
        const QString term = catalog.RequirementPlural();
        return term +
               (term == QStringLiteral("原要求項目") ? QStringLiteral("　　　: ") : QStringLiteral(":"));
    }
    case CPrintEngine::ReasonItem:
        return catalog.Reason() + Separator(japanese, 12);
    default:
        return QString();
    }
}

// The items whose labels Measure compares to find the value column. A label added to ItemLabel but
// not here could be wider than that column and run into its value.
constexpr uint16_t kLabelledItems[] = {CPrintEngine::OutlineNumberItem, CPrintEngine::NameItem,
                                       CPrintEngine::UniqueLabelItem,   CPrintEngine::ContentItem,
                                       CPrintEngine::AttributeItem,     CPrintEngine::RequirementItem,
                                       CPrintEngine::ReasonItem};

// Builds one pair per logic line, also for lines with nothing to show, so that the result can be
// indexed like Lines. It walks the whole function because an else takes its text from an if that
// may stand on an earlier page.
std::vector<stAntecedent> AntecedentPairs(const CZupFunction &function)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    std::vector<stAntecedent> pairs;
    pairs.reserve(size_t(function.Lines.size()));
    // The conditions of the open if blocks: an else shows its own if's
    // condition reversed, however many inner blocks closed before it.
    std::vector<stAntecedent> open;
    for (const stLogicLine &line : function.Lines) {
        stAntecedent pair;
        switch (line.ConstNo) {
        case LineKind::If:
            pair = {line.Parts[0].Text, line.Parts[2].Text};
            // Only an if pushes and only an EndIf pops. For if A, if B, endif, else, the inner
            // endif removes B and the else reverses A.
            open.push_back(pair);
            break;
        case LineKind::Else:
            if (!open.empty()) {
                // The state is parsed into a literal and only its positive flag is flipped, so
                // reversing a negated state does not stack a second negation.
                stLiteral state = ParseNegationPrefix(open.back().state);
                state.positive = state.positive ? 0 : 1;
                pair = {open.back().member, state.GetText()};
            }
            break;
        case LineKind::EndIf:
            if (!open.empty())
                open.pop_back();
            break;
        // A switch supplies the member alone and its cases the state alone, so the two cells are
        // filled on separate rows.
        case LineKind::Switch:
            pair = {line.Parts[0].Text, QString()};
            break;
        case LineKind::Case:
            pair = {QString(), line.Parts[0].Text};
            break;
        case LineKind::Elsw:
            pair = {QString(), Capitalize(catalog.Others())};
            break;
        default:
            break;
        }
        pairs.push_back(pair);
    }
    return pairs;
}

} // namespace

namespace {

// Lays out one unit function for one page rectangle and then either paginates or draws it. It
// copies the rectangle but keeps references to the other arguments, so it must not outlive them.
class CFunctionPrinter
{
  public:
    CFunctionPrinter(CPrintEngine &engine, CPrintCanvas &canvas, CDocumentData &document,
                     const stPrintTargetSettings &target, const CZupFunction &function,
                     const stPrintRect &page)
        : m_engine(engine), m_canvas(canvas), m_document(document), m_target(target), m_function(function),
          m_page(page), m_zoom(target.Zoom), m_oneLine(target.Omission != 0)
    {
        // The order matters: Collect needs the label font from Measure for the heading height, and
        // BuildRows needs the value column from Measure as well as the item bits and texts from
        // Collect.
        Measure();
        Collect();
        BuildRows();
    }

    uint16_t Items() const { return m_items; }
    const stFunctionGeometry &Geometry() const { return m_geometry; }

    void Paginate(std::vector<stFunctionPrintPage> &pages);
    void Draw(const stFunctionPrintPage &record);

  private:
    void Measure();
    void Collect();
    void BuildRows();
    void AppendRows(uint16_t item, const QString &text, const stCharFormat &format, int x, int height);
    int DrawRow(const stTextRow &row, bool withLabel, int y);
    int RowX(int index) const;
    int NumberWidth(int index) const;
    void DrawRowDecorations(int index, int top, int bottom, const stCharFormat &rowFormat,
                            const std::vector<stAntecedent> &pairs);
    void DrawHeading(int tableTop);
    void DrawBorders(int bodyTop, int endY, bool closes);

    CPrintEngine &m_engine;
    CPrintCanvas &m_canvas;
    CDocumentData &m_document;
    const stPrintTargetSettings &m_target;
    const CZupFunction &m_function;
    stPrintRect m_page;
    int m_zoom;
    bool m_oneLine;
    stFunctionGeometry m_geometry;
    uint16_t m_items = 0;
    QStringList m_content;
    QStringList m_reason;
    QString m_attribute;
    QString m_requirements;
    QString m_cost;
    // Text rows in print order; textFirst and textEnd of a page record index into them, so every
    // rebuild must give the same rows.
    std::vector<stTextRow> m_rows;
};

void CFunctionPrinter::Measure()
{
    stFunctionGeometry &g = m_geometry;
    g.label = stCharFormat();
    g.label.Face = GetDefaultFontFace();
    g.label.Size = uint16_t(m_zoom * kLabelSize / 100);
    g.label.Color = 0;
    g.label.Bold = g.label.Italic = g.label.UnderLine = 0;
    g.label.StrikeOut = 0;
    g.outlineValue = ZoomedFormat(m_document.indexView.HieIDFont, m_zoom);
    g.nameValue = ZoomedFormat(m_document.indexView.HieFont, m_zoom);
    g.mark = g.label;
    // Kept at 1 or more, since at a small zoom the difference goes below zero and would wrap in
    // the unsigned field: a label size of 15 would give -5.
    g.mark.Size = uint16_t(std::max(1, int(g.label.Size) - kMarkSizeStep));
    const QSize blank = m_canvas.TextExtent(QStringLiteral(" "), g.label);
    g.space = blank.width();
    g.hanging = 4 * g.space;
    g.labelLine = std::max(1, blank.height());
    // The blanks of the labels line the values up in a fixed-pitch face; in
    // any other face the widest label decides, so that no value overlaps its label.
    int labelWidth = m_canvas.TextExtent(QStringLiteral("機能記号名      : "), g.label).width();
    for (const uint16_t item : kLabelledItems)
        labelWidth = std::max(labelWidth, m_canvas.TextExtent(ItemLabel(item), g.label).width());
    g.valueX = m_page.left + labelWidth;
}

void CFunctionPrinter::Collect()
{
    const uint16_t object = m_target.Object;
    const CZupFunction &f = m_function;
    // These four items follow the target's selection alone, so they print their label even when
    // their text is empty.
    m_items = object & (CPrintEngine::OutlineNumberItem | CPrintEngine::NameItem | CPrintEngine::ContentItem |
                        CPrintEngine::ReasonItem);
    // The unique label, the attribute and the requirements are printed whenever the function has
    // them, whatever the target selects.
    if (!f.UniqueLabel.isEmpty())
        m_items |= CPrintEngine::UniqueLabelItem;
    stFunctionType type;
    m_document.GetFunctionAttribute(f.WorkNum.TypeNo, type);
    if (!type.mark.isEmpty()) {
        m_items |= CPrintEngine::AttributeItem | CPrintEngine::AttributeCompanion;
        m_attribute = QStringLiteral("%1 ( %2 )").arg(type.mark, type.Details);
    }
    m_requirements = JoinStringSet(f.Requirements);
    if (!m_requirements.isEmpty())
        m_items |= CPrintEngine::RequirementItem;
    // Costs need both a positive total and a selected cost bit.
    if (f.WorkNum.Total > 0 && (object & CPrintEngine::CostItems)) {
        m_items |= object & CPrintEngine::CostItems;
        m_cost = m_engine.FormatCostLine(object & CPrintEngine::CostItems, f);
    }
    if ((object & CPrintEngine::LogicItem) && !f.Lines.isEmpty())
        m_items |= CPrintEngine::LogicItem;
    m_content = SplitAtLineFeeds(FunctionContent::TextNamingObjects(f));
    // When the reasoning is unnecessary, a fixed text from the catalogue is printed and the
    // function's own Reasoning is ignored.
    m_reason = f.UnNecessaryReasoning ? QStringList{GetMessageCatalog().OmitReason()}
                                      : SplitAtLineFeeds(f.Reasoning);

    stFunctionGeometry &g = m_geometry;
    const int W = m_page.Width();
    // On a narrow page the side columns are dropped even when selected, and the logic column takes
    // the full width.
    const bool wide = W * 10 >= kSideColumnMinimum;
    const bool logic = (m_items & CPrintEngine::LogicItem) != 0;
    g.hasAntecedent = logic && wide && (object & CPrintEngine::AntecedentItem);
    g.hasConsequent = logic && wide && (object & CPrintEngine::ConsequentItem);
    if (g.hasAntecedent)
        m_items |= CPrintEngine::AntecedentItem;
    if (g.hasConsequent)
        m_items |= CPrintEngine::ConsequentItem;
    if (logic && (object & CPrintEngine::LineNumberItem))
        m_items |= CPrintEngine::LineNumberItem;
    // Each side column takes 10/33 of the width. With left 0, width 1980 and both columns shown,
    // that is 600 on each side and a logic column from 630 to 1350.
    const int side = 10 * W / 33;
    g.antecedent = {m_page.left, m_page.top, m_page.left + side, m_page.bottom};
    g.consequent = {m_page.right - side, m_page.top, m_page.right, m_page.bottom};
    g.logic = {g.hasAntecedent ? g.antecedent.right + kColumnGap : m_page.left, m_page.top,
               g.hasConsequent ? g.consequent.left - kColumnGap : m_page.right, m_page.bottom};
    const CMessageCatalog &catalog = GetMessageCatalog();
    for (const QString &heading :
         {catalog.AntecedentUIPlural(), catalog.LogicUI(), catalog.ConsequentUIPlural()})
        g.headingHeight = std::max(g.headingHeight, m_canvas.TextExtent(heading, g.label).height());
}

void CFunctionPrinter::BuildRows()
{
    const stFunctionGeometry &g = m_geometry;
    // An item without a value still gets a row, with the height of a blank, so that its label is
    // printed.
    const auto header = [&](uint16_t item, const QString &value, const stCharFormat &format) {
        if (!(m_items & item))
            return;
        const QString measured = value.isEmpty() ? QStringLiteral(" ") : value;
        AppendRows(item, value, format, g.valueX,
                   std::max(g.labelLine, m_canvas.TextExtent(measured, format).height()));
    };
    // Every line of the text is a paragraph; an empty one prints as a blank.
    const auto paragraphs = [&](uint16_t item, const QStringList &lines) {
        if (!(m_items & item))
            return;
        for (const QString &line : lines) {
            const QString text = line.isEmpty() ? QStringLiteral(" ") : line;
            AppendRows(item, text, g.label, g.valueX,
                       std::max(g.labelLine, m_canvas.TextExtent(text, g.label).height()));
        }
    };
    // The order of these calls is the print order and fixes the row indexes stored in page
    // records.
    header(CPrintEngine::OutlineNumberItem, m_function.GetLabel(), g.outlineValue);
    header(CPrintEngine::NameItem, m_function.Name, g.nameValue);
    header(CPrintEngine::UniqueLabelItem, m_function.UniqueLabel, g.outlineValue);
    paragraphs(CPrintEngine::ContentItem, m_content);
    header(CPrintEngine::AttributeItem, m_attribute, g.label);
    header(CPrintEngine::RequirementItem, m_requirements, g.label);
    if (m_items & CPrintEngine::CostItems) // no label: the line starts at the left edge
        AppendRows(m_items & CPrintEngine::CostItems, m_cost, g.label, m_page.left, g.labelLine);
    paragraphs(CPrintEngine::ReasonItem, m_reason);
}

// The rows of one text placed from x, wrapping to x plus the hanging indent:
// one row at least, also when nothing fits on it.
void CFunctionPrinter::AppendRows(uint16_t item, const QString &text, const stCharFormat &format, int x,
                                  int height)
{
    const int wrapX = x + m_geometry.hanging;
    // The engine's own text primitive does the wrapping, on a recorder that starts at y 0. Draw is
    // on although nothing reaches the page, because the pieces arrive through DrawText.
    CRowRecorder recorder(m_canvas);
    QPoint current(x, 0);
    QPoint wrap(wrapX, height);
    m_engine.DrawWrappedTextUnbounded(recorder, text, current, wrap, format, m_page.right, height, m_oneLine,
                                      true);
    const size_t firstRow = m_rows.size();
    // Only the first row of a run of the same item carries the label, so a content of three
    // paragraphs is labelled once.
    const bool first = m_rows.empty() || m_rows.back().item != item;
    // Added before the pieces are looked at, so a text that yields none still takes up a row.
    m_rows.push_back({item, first, x, 0, QString(), format, height});
    size_t next = 0;
    // With a row height of 40, pieces at tops 0, 40 and 85 go to rows 0, 1 and 2, the last with dy
    // 5. The counter next forces each piece onto a later row than the one before, so none
    // overwrites another.
    for (const CRowRecorder::stPiece &piece : recorder.pieces) {
        // A piece stands on its row's bottom line, so its top lies within the row.
        const size_t index = std::max(next, size_t(std::max(0, piece.top) / height));
        // Rows that no piece falls on stay empty but keep their height. The reference below is
        // taken after this loop because push_back may move the rows.
        while (m_rows.size() <= firstRow + index)
            m_rows.push_back({item, false, wrapX, 0, QString(), format, height});
        stTextRow &row = m_rows[firstRow + index];
        row.x = piece.x;
        row.dy = piece.top - int(index) * height;
        row.text = piece.text;
        next = index + 1;
    }
}

// Draws the row at y and returns the top of the next one. The recorded wrapping is replayed
// through x and dy, not computed again, and the label adds no height of its own.
int CFunctionPrinter::DrawRow(const stTextRow &row, bool withLabel, int y)
{
    const stFunctionGeometry &g = m_geometry;
    const QString label = ItemLabel(row.item);
    if (withLabel && !label.isEmpty()) {
        QPoint current(m_page.left, y);
        QPoint wrap(m_page.left + g.hanging, y + row.height);
        m_engine.DrawWrappedText(m_canvas, label, current, wrap, g.label, m_page.right, m_page.bottom,
                                 row.height, m_oneLine, true);
    }
    if (!row.text.isEmpty())
        m_canvas.DrawText(row.x, y + row.dy, row.text, row.format);
    return y + row.height;
}

int CFunctionPrinter::NumberWidth(int index) const
{
    return m_canvas.TextExtent(QStringLiteral("%1").arg(index + 1, 3), m_geometry.label).width();
}

int CFunctionPrinter::RowX(int index) const
{
    const stFunctionGeometry &g = m_geometry;
    // The clamp comes before the cast, so a huge 64-bit Top is limited instead of cut. With Top 3
    // and a blank 12 wide the row is indented by 36.
    const int indent = int(std::clamp<int64_t>(m_function.Lines[index].Top, 0, kMaxIndent)) * g.space;
    int x = g.logic.left + kCell + indent;
    // Reserves room for the number and one mark. The height of the symbol string serves as the
    // mark's width, because the string holds several symbols and at most one is drawn.
    if (m_items & CPrintEngine::LineNumberItem)
        x += NumberWidth(index) + m_canvas.TextExtent(GetMessageCatalog().LineMarkSymbols(), g.mark).height();
    return x;
}

// Appends this function's page records; each function starts on a page of its own. The sums of y
// must mirror those in Draw, which takes the ranges as given and chooses no page breaks itself.
void CFunctionPrinter::Paginate(std::vector<stFunctionPrintPage> &pages)
{
    const int top = m_page.top;
    const int bottom = m_page.bottom;
    stFunctionPrintPage record;
    record.function = &m_function;
    // Zero means that nothing stands on the current page yet; place uses this to recognise an
    // empty page.
    uint16_t gathered = 0;
    int y = top;
    // Closes the page. The next ranges begin where these ended, so no row is lost or printed
    // twice.
    const auto flush = [&] {
        record.items = gathered;
        pages.push_back(record);
        record.textFirst = record.textEnd;
        record.logicFirst = record.logicEnd;
        gathered = 0;
        y = top;
    };
    // Places one unit at y; a unit whose last line would pass the page bottom
    // (and so print over the footer) starts a new page, and one that does not
    // fit an empty page either gets a page of its own.
    const auto place = [&](uint16_t bit, auto measure, auto taken) {
        stItemExtent extent = measure(y);
        // With the bottom at 1000 and y at 950, a row 80 high would end at 1030 and moves to the
        // next page. On an empty page it is accepted anyway, since another page would offer no
        // more room.
        if (extent.nextY <= bottom || gathered == 0) {
            const bool alone = extent.nextY > bottom;
            gathered |= bit;
            taken();
            y = extent.nextY;
            if (alone)
                flush();
            return;
        }
        // Flushing comes before taken(), so the closed page's end still excludes this unit. The
        // unit is measured again because a logic row has a different offset at the page top.
        flush();
        extent = measure(y);
        gathered |= bit;
        taken();
        y = extent.nextY;
        if (extent.nextY > bottom)
            flush();
    };
    // The header items, the content and the reason go row by row, so a paragraph
    // taller than the room left continues on the next page.
    for (int i = 0; i < int(m_rows.size()); ++i)
        place(
            m_rows[size_t(i)].item, [&](int at) { return stItemExtent{at + m_rows[size_t(i)].height}; },
            [&] { record.textEnd = i + 1; });
    if (m_items & CPrintEngine::LogicItem) {
        const stFunctionGeometry &g = m_geometry;
        const uint16_t logicBits = m_items & (CPrintEngine::LogicItem | CPrintEngine::AntecedentItem |
                                              CPrintEngine::ConsequentItem | CPrintEngine::LineNumberItem);
        for (int i = 0; i < int(m_function.Lines.size()); ++i) {
            // Rows of a continued table start 30 below the page top, as they are drawn.
            const auto rowTop = [&](int at) {
                // A later row at the page top continues the table without a heading. The first row
                // instead leaves room for a blank line, the heading and the gaps: with labelLine
                // and headingHeight both 40 it starts at y + 155.
                if (i > 0 && at == top)
                    return top + 2 * kCell;
                return i == 0 ? at + g.labelLine + g.headingHeight + kHeadingGap + kCell : at;
            };
            place(
                logicBits,
                [&](int at) {
                    int rowY = rowTop(at);
                    // Draw is off, so the call only moves rowY past the row. Its position and
                    // limits have to be the ones Draw passes, or the row would wrap differently
                    // there.
                    m_engine.DrawLogicRow(m_canvas, m_function.Lines[i], RowX(i), rowY, g.hanging,
                                          g.logic.right - kCell, bottom, m_zoom, m_oneLine, false);
                    return stItemExtent{rowY};
                },
                [&] { record.logicEnd = i + 1; });
        }
    }
    // When place has just closed a page for an oversized unit, gathered is 0; without this test an
    // empty page would follow.
    if (gathered != 0)
        flush();
}

void CFunctionPrinter::DrawHeading(int tableTop)
{
    const stFunctionGeometry &g = m_geometry;
    const CMessageCatalog &catalog = GetMessageCatalog();
    const auto column = [&](const stPrintRect &rect, const QString &text) {
        const int bottomY = tableTop + g.headingHeight + kColumnGap;
        const stPrintRect box{rect.left, tableTop, rect.right, bottomY};
        // The frame is left open below; Draw adds the line across the top of the table body.
        m_canvas.DrawLine({box.left, box.top}, {box.right, box.top}, 0, kBorderWidth);
        m_canvas.DrawLine({box.left, box.top}, {box.left, box.bottom}, 0, kBorderWidth);
        m_canvas.DrawLine({box.right, box.top}, {box.right, box.bottom}, 0, kBorderWidth);
        const int width = m_canvas.TextExtent(text, g.label).width();
        int x = rect.left + kCell;
        // Centres the heading: in a column 720 wide a text of 120 starts at 15 + (720 - 120 - 30)
        // / 2 = 300. A text too wide for this starts at the inset.
        if (width < rect.Width() - kColumnGap)
            x += (rect.Width() - width - kColumnGap) / 2;
        m_canvas.DrawText(x, tableTop + kCell, text, g.label);
    };
    if (g.hasAntecedent)
        column(g.antecedent, catalog.AntecedentUIPlural());
    column(g.logic, catalog.LogicUI());
    if (g.hasConsequent)
        column(g.consequent, catalog.ConsequentUIPlural());
}

// Frames the part of the table on this page. closes is set when the page's range reaches the last
// logic line, so a table that goes on has no bottom line.
void CFunctionPrinter::DrawBorders(int bodyTop, int endY, bool closes)
{
    const stFunctionGeometry &g = m_geometry;
    const auto vertical = [&](int x) { m_canvas.DrawLine({x, bodyTop}, {x, endY}, 0, kBorderWidth); };
    const auto horizontal = [&](const stPrintRect &r, int y) {
        m_canvas.DrawLine({r.left, y}, {r.right, y}, 0, kBorderWidth);
    };
    vertical(g.logic.left);
    vertical(g.logic.right);
    for (const auto &[present, rect] :
         {std::pair{g.hasAntecedent, g.antecedent}, std::pair{g.hasConsequent, g.consequent}}) {
        if (!present)
            continue;
        vertical(rect.left);
        vertical(rect.right);
        // Divides the column between its two cells. In a width of 600 the line stands at 285,
        // where the first cell ends, and the second cell starts at 300.
        vertical(rect.left + (rect.Width() - 2 * kColumnGap) / 2 + kCell);
        if (closes)
            horizontal(rect, endY);
    }
    if (closes)
        horizontal(g.logic, endY);
}

// Adds what stands beside a logic row already drawn. top and bottom are the span that row took,
// and they limit the side cells too.
void CFunctionPrinter::DrawRowDecorations(int index, int top, int bottom, const stCharFormat &rowFormat,
                                          const std::vector<stAntecedent> &pairs)
{
    const stFunctionGeometry &g = m_geometry;
    const stLogicLine &line = m_function.Lines[index];
    const stHeaderIOSettings &io = m_document.headerIO;
    if (m_items & CPrintEngine::LineNumberItem) {
        m_canvas.DrawText(g.logic.left + kCell, top, QStringLiteral("%1").arg(index + 1, 3), g.label);
        // Marks are drawn only together with line numbers, because RowX reserves their room only
        // then.
        const int mask = line.Mark & MarkBits::LineMarks;
        if (mask != 0) {
            const QString symbols = GetMessageCatalog().LineMarkSymbols();
            stCharFormat format = g.mark;
            int shape = kSeveralMarksShape;
            int color = kSeveralMarksColor;
            // Zero means a single mark: for mask 4, 4 & 3 is 0 and bit 2 picks attributes[2]. For
            // mask 6, 6 & 5 is 4, so the colour and shape for several marks stay. Each bit of
            // LineMarks needs an entry in attributes.
            if ((mask & (mask - 1)) == 0) {
                const int bit = std::countr_zero(unsigned(mask));
                shape = m_document.tivraNames.attributes[size_t(bit)].Shape;
                color = m_document.tivraNames.attributes[size_t(bit)].ColorNo;
            }
            format.Color = PaletteColor(color);
            format.UnderLine =
                std::any_of(line.URL.begin(), line.URL.end(), [](const QString &u) { return !u.isEmpty(); });
            // The shape is an index into the catalogue's symbols; one outside the string draws no
            // mark.
            if (shape >= 0 && shape < symbols.size())
                m_canvas.DrawText(g.logic.left + kCell + NumberWidth(index), top, symbols.mid(shape, 1),
                                  format);
        }
    }
    if (g.hasAntecedent && size_t(index) < pairs.size()) {
        // The cell keeps the row's font and style and replaces only the colour by the one from the
        // header settings.
        stCharFormat cell = rowFormat;
        cell.ColorNo = io.ColorNo1;
        cell.Color = io.Color1;
        const int w = (g.antecedent.Width() - 2 * kColumnGap) / 2;
        m_engine.DrawCellText(m_canvas, pairs[size_t(index)].member, cell, g.antecedent.left + kCell, top, w,
                              bottom);
        m_engine.DrawCellText(m_canvas, pairs[size_t(index)].state, cell, g.antecedent.left + w + kColumnGap,
                              top, w, bottom);
    }
    if (g.hasConsequent && IsActionKind(line.ConstNo)) {
        stCharFormat cell = rowFormat;
        cell.ColorNo = io.ColorNo2;
        cell.Color = io.Color2;
        const int w = (g.consequent.Width() - 2 * kColumnGap) / 2;
        m_engine.DrawCellText(m_canvas, line.Parts[0].Text, cell, g.consequent.left + kCell, top, w, bottom);
        m_engine.DrawCellText(m_canvas, line.Parts[2].Text, cell, g.consequent.left + w + kColumnGap, top, w,
                              bottom);
    }
}

// Replays one page record. The table's position is not stored but follows from where the text rows
// end, which is why both passes must add up the same heights.
void CFunctionPrinter::Draw(const stFunctionPrintPage &record)
{
    const stFunctionGeometry &g = m_geometry;
    const uint16_t items = record.items;
    int y = m_page.top;
    // The limit keeps a record whose range is longer than the rows built now from reading past
    // them.
    for (int i = record.textFirst; i < std::min<int>(record.textEnd, int(m_rows.size())); ++i) {
        const stTextRow &row = m_rows[size_t(i)];
        // The reason's label comes again on every page that holds reason rows.
        const bool reasonStart =
            row.item == CPrintEngine::ReasonItem &&
            (i == record.textFirst || m_rows[size_t(i) - 1].item != CPrintEngine::ReasonItem);
        y = DrawRow(row, row.first || reasonStart, y);
    }
    const int lineCount = int(m_function.Lines.size());
    const int end = std::min(record.logicEnd, lineCount);
    if (!(items & CPrintEngine::LogicItem) || record.logicFirst >= end)
        return;
    int bodyTop = m_page.top + kCell;
    // Only the page with the first logic line shows the heading, below the last text row. On later
    // pages the body starts at the top inset and its first row 30 below the page top, as Paginate
    // assumed.
    if (record.logicFirst == 0) {
        const int tableTop = y + g.labelLine;
        DrawHeading(tableTop);
        bodyTop = tableTop + g.headingHeight + kHeadingGap;
        const auto across = [&](const stPrintRect &r) {
            m_canvas.DrawLine({r.left, bodyTop}, {r.right, bodyTop}, 0, kBorderWidth);
        };
        across(g.logic);
        if (g.hasAntecedent)
            across(g.antecedent);
        if (g.hasConsequent)
            across(g.consequent);
    }
    const std::vector<stAntecedent> pairs =
        g.hasAntecedent ? AntecedentPairs(m_function) : std::vector<stAntecedent>();
    // The engine keeps its connectors between calls, so those of another page or function must go
    // before this page's rows are drawn.
    m_engine.ClearConnectors();
    int rowY = bodyTop + kCell;
    int lastEnd = rowY;
    for (int i = record.logicFirst; i < end; ++i) {
        const int rowTop = rowY;
        const stCharFormat rowFormat =
            m_engine.DrawLogicRow(m_canvas, m_function.Lines[i], RowX(i), rowY, g.hanging,
                                  g.logic.right - kCell, m_page.bottom, m_zoom, m_oneLine, true);
        // A row that runs past the bottom ends the page. Setting lastEnd this way makes endY the
        // page bottom itself, so the frame reaches all the way down.
        if (rowY > m_page.bottom) {
            lastEnd = m_page.bottom - kCell;
            break;
        }
        DrawRowDecorations(i, rowTop, rowY, rowFormat, pairs);
        lastEnd = rowY;
    }
    const int endY = std::min(lastEnd + kCell, m_page.bottom);
    DrawBorders(bodyTop, endY, end == lineCount);
    // The rows after the page close the if blocks that are still open on it.
    int measureY = rowY;
    // Measures on from the last row without a bottom limit, up to and including the first line
    // whose Home is 0, so the rest of a long function is not walked needlessly.
    for (int i = end; i < lineCount; ++i) {
        m_engine.DrawLogicRow(m_canvas, m_function.Lines[i], RowX(i), measureY, g.hanging,
                              g.logic.right - kCell, INT_MAX, m_zoom, m_oneLine, false);
        if (m_function.Lines[i].Home == 0)
            break;
    }
    m_engine.DrawBlockConnectors(m_canvas, {g.logic.left, bodyTop, g.logic.right, endY});
}

} // namespace

void CPrintEngine::PaginateFunction(CPrintCanvas &canvas, const stPrintTargetSettings &target,
                                    const CZupFunction &function, const stPrintRect &page)
{
    // The printer is gone after this call. The appended records keep a plain pointer to the
    // function, so the function must stay alive as long as they are used.
    CFunctionPrinter(*this, canvas, m_document, target, function, page).Paginate(m_functionPages);
}

void CPrintEngine::DrawFunctionPage(CPrintCanvas &canvas, const stPrintTargetSettings &target,
                                    const stFunctionPrintPage &record, const stPrintRect &page)
{
    if (!record.function)
        return;
    // Everything is measured again here, so canvas, target and page must match those given to
    // PaginateFunction.
    CFunctionPrinter(*this, canvas, m_document, target, *record.function, page).Draw(record);
}

int CPrintEngine::PrintFunctionsPage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw)
{
    const stPrintTargetSettings &target = m_settings.targets[stPrintSettings::Single];
    const stPrintRect pageRect = GetPageRect(canvas, drawing);
    // With draw off this call only yields the body area, which both the layout and the drawing
    // below need.
    const stPrintRect body = DrawPageHeaderFooter(canvas, m_document, pageRect, m_settings, false, 0, 0);
    // Holds until a layout has given pages: one that found nothing to print, or was stopped, runs
    // again at the next request. A finished one is kept, even if a later call passes another
    // rectangle.
    if (m_functionPages.empty() && m_pageCount == 0) {
        for (size_t i = 0; i < m_functions.size(); ++i) {
            // Asked before each function with the number already handled. A stop clears the pages
            // gathered so far, so no partial printout remains.
            if (!LayoutGoesOn(qint64(i), qint64(m_functions.size()))) {
                m_functionPages.clear();
                return 0;
            }
            const CZupFunction *function = m_functions[i];
            // Without this setting a function is printed only if its index item points back to
            // this very function and is referenced.
            if (!target.NonEmbodiment) {
                const CAbstractIndexItem *item = IndexItemOf(*function);
                if (!item || item->function != function || !item->IsReferenced())
                    continue;
            }
            if (!target.NonWrited && !HasLogic(*function))
                continue;
            PaginateFunction(canvas, target, *function, body);
        }
        m_pageCount = int(m_functionPages.size());
    }
    // Pages count from 1; a number outside the range draws nothing and still returns the count.
    if (!draw || page < 1 || page > int(m_functionPages.size()))
        return m_pageCount;
    // Drawn only after the layout, because the total number of pages is not known before.
    DrawPageHeaderFooter(canvas, m_document, pageRect, m_settings, true, page, m_pageCount);
    DrawFunctionPage(canvas, target, m_functionPages[size_t(page) - 1], body);
    return m_pageCount;
}
