/*
 * Gathers what a print job covers, then works out its pages and draws them on a canvas. A job
 * starts with PrepareJob, which clears the state of the last job, copies the document's print
 * settings and collects the items, lines or unit functions to print. PrintPage then goes to the
 * layout for the kind that was prepared; it must come after a successful PrepareJob, since the
 * layouts read those collections. With draw off, the index and title layouts only report their
 * page count, so a caller can learn the total before drawing a page.
 */
#include "output/CPrintEngine.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CAbstractIndexItem.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "output/PageHeaderFooter.h"
#include "output/PrintText.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

constexpr double kTenthMillimetresPerInch = 254.0;
constexpr int kMillimetreTenths = 10;
constexpr int kIndexPicture = 219;
constexpr int kLineWidth = 3;
constexpr int kTitleInset = 15;
constexpr int kTitleItemGap = 45;
// Positions run from 1 to 9, row by row: position 6 is row (6 - 1) / 3 = 1 and column (6 - 1) % 3
// = 2, both counted from 0.
constexpr int kTitlePositions = 9;
constexpr int kTitleRows = 3;
// The smallest size, in tenths of a point, a title-page font is shrunk to.
constexpr int kMinTitleFontSize = 60;

// Icon columns of the index picture strip.
constexpr int kCycleIcon = 144;
constexpr int kPlacedIcon = 32;
constexpr int kProvisionalIcon = 96;
constexpr int kUnreferencedIcon = 16;

// Gives the left edge of the icon inside the picture strip, which DrawIndexEntry uses as the x of
// its source area. The cycle test comes first, so an item in a cycle shows that icon even when it
// has no function or is unreferenced.
int IndexIcon(CAbstractIndexItem &root, const CAbstractIndexItem &item)
{
    if (item.cycle)
        return kCycleIcon;
    if (!item.function || !item.IsReferenced())
        return kUnreferencedIcon;
    return CAbstractIndexItem::IsProvisionalPlacement(root, item) ? kProvisionalIcon : kPlacedIcon;
}

void DrawFrameRect(CPrintCanvas &canvas, const stPrintRect &r)
{
    canvas.DrawLine({r.left, r.top}, {r.right, r.top}, 0, kLineWidth);
    canvas.DrawLine({r.right, r.top}, {r.right, r.bottom}, 0, kLineWidth);
    canvas.DrawLine({r.right, r.bottom}, {r.left, r.bottom}, 0, kLineWidth);
    canvas.DrawLine({r.left, r.bottom}, {r.left, r.top}, 0, kLineWidth);
}

// A negative amount grows the rectangle; LayoutTitleCell uses this to put a border around a text.
stPrintRect Inset(const stPrintRect &r, int by)
{
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The label that does not fit the width keeps its first line; the rest, cut
// with dots when even the indented line cannot hold it, goes below.
bool FitIndexLabel(CPrintCanvas &canvas, const stCharFormat &font, QString &label, QString &rest, int width,
                   int indent)
{
    rest.clear();
    // With no room at all both parts are emptied, and the caller, which draws the second line only
    // when it has text, leaves that row blank.
    if (width <= 0) {
        label.clear();
        return false;
    }
    const auto widthOf = [&](const QString &text) { return canvas.TextExtent(text, font).width(); };
    if (label.size() <= 1 || widthOf(label.left(label.size() - 1)) <= width)
        return true;
    // The prefix of size - 1 characters has just proved too wide, so the search starts one
    // shorter. It stops at 1, so a label of three or more characters keeps at least one on its
    // first line.
    qsizetype n = label.size() - 2;
    while (n > 1 && widthOf(label.left(n)) > width)
        --n;
    rest = label.mid(n);
    label = label.left(n);
    const int restWidth = width - indent;
    if (widthOf(rest) > restWidth) {
        qsizetype m = rest.size();
        while (m > 0 && widthOf(rest.left(m)) > restWidth)
            --m;
        // The dots take the place of the last three characters that fit: when 20 fit, 17 are kept
        // and followed by the dots.
        if (m >= 4)
            rest = rest.left(m - 3) + QStringLiteral("...");
    }
    return false;
}

// A line ends before a line feed and before the carriage return that precedes it.
QStringList SplitNotes(const QString &text)
{
    // "a\r\n\r\nb" gives "a", an empty line and "b". A line feed at the very end adds no empty
    // line after it, and an empty text gives no lines.
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype feed = text.indexOf(u'\n', start);
        if (feed < 0) {
            lines.append(text.mid(start));
            break;
        }
        qsizetype end = feed;
        // The test against start keeps an empty line from looking at the character before it,
        // which belongs to the previous line or, at the start of the text, does not exist.
        if (end > start && text.at(end - 1) == u'\r')
            --end;
        lines.append(text.mid(start, end - start));
        start = feed + 1;
    }
    return lines;
}

} // namespace

CPrintEngine::CPrintEngine(CDocumentData &document) : m_document(document)
{
    Reset();
}

// Clears only what a job collects or caches. The zero page count matters: PrintIndentIndexPage
// takes it as the sign that the pages have not been counted yet.
void CPrintEngine::Reset()
{
    m_pageCount = 0;
    m_notesLines.clear();
    m_resultsLines.clear();
    m_functions.clear();
    m_indexItems.clear();
    m_parentDistances.clear();
    m_pageStarts.clear();
    m_functionPages.clear();
    m_connectors.clear();
}

// The kind is stored in the document's settings before they are copied, so the copy carries it
// too. Margins, targets and title items are then read from the copy, and later changes to the
// document's print settings do not reach a job already prepared.
void CPrintEngine::StartJob(PrintJobKind kind)
{
    Reset();
    m_kind = kind;
    m_document.printSettings.PrintType = kind;
    m_settings = m_document.printSettings;
}

QString CPrintEngine::EmptyJobMessage(int kind)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (kind) {
    case TitleJob:
        return catalog.NoTitleToPrint();
    case ResultsJob:
        return catalog.NoMessagesToPrint();
    case NotesJob:
        return catalog.NoNotesToPrint();
    default:
        return catalog.NoFunctionToPrint();
    }
}

// Shows nothing when the caller asked for silence or when no services instance exists; the Prepare
// methods report failure through their return value either way.
void CPrintEngine::Warn(bool warn, int kind) const
{
    if (!warn)
        return;
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(EmptyJobMessage(kind), CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
}

// The active unit function wins over the root. The result can be null, and the callers that need
// one test it.
CZupFunction *CPrintEngine::CurrentFunction() const
{
    if (CZupFunction *active = CCoreServices::ActiveFunction())
        return active;
    return m_document.functionHolder.GetRoot();
}

CAbstractIndexItem *CPrintEngine::IndexItemOf(const CZupFunction &function) const
{
    return CAbstractIndexItem::FindByPath(m_document.functionHolder.RootIndexItem(),
                                          function.PrimaryOutlinePosition, 0);
}

// An unknown kind is refused before StartJob, so the previous job stays as it was. A known kind
// replaces that job even when preparation then fails for lack of content.
bool CPrintEngine::PrepareJob(int kind, bool warn)
{
    switch (kind) {
    case IndentIndexJob:
        return PrepareIndentIndexJob(warn);
    case FunctionsJob:
        return PrepareFunctionsJob(warn);
    case TitleJob:
        return PrepareTitleJob(warn);
    case ResultsJob:
        return PrepareResultsJob(warn);
    case NotesJob:
        return PrepareNotesJob(warn);
    default:
        return false;
    }
}

bool CPrintEngine::PrepareIndentIndexJob(bool warn)
{
    StartJob(IndentIndexJob);
    const int scope = m_settings.targets[stPrintSettings::Lexicographical].Scope;
    CAbstractIndexItem &root = m_document.functionHolder.RootIndexItem();
    CZupFunction *current = CurrentFunction();
    // Scope 0 starts at the root of the index and needs no current unit function. Scope 2 takes
    // the current item alone, and other values take it with its subtree. Without a current unit
    // function or an index item for it, nothing is collected and the job fails.
    CAbstractIndexItem *found = scope == 0 ? &root : current ? IndexItemOf(*current) : nullptr;
    if (found) {
        if (scope == 2)
            m_indexItems.push_back(found);
        else
            CAbstractIndexItem::CollectSubtree(*found, m_indexItems);
    }
    if (m_indexItems.empty()) {
        Warn(warn, IndentIndexJob);
        return false;
    }
    // In pre-order the parent is the nearest item above one level up.
    std::vector<size_t> open;
    // The stack holds the chain of items still open above the current one; siblings and deeper
    // items are popped before the distance is taken. Path lengths 1, 2, 3, 2 give the distances 0,
    // 1, 1, 3. A distance of 0 means that the parent is not in the list, as for its first item.
    for (size_t i = 0; i < m_indexItems.size(); ++i) {
        const size_t depth = m_indexItems[i]->path.size();
        while (!open.empty() && m_indexItems[open.back()]->path.size() >= depth)
            open.pop_back();
        m_parentDistances.push_back(open.empty() ? 0 : int(i - open.back()));
        open.push_back(i);
    }
    SetPrintJobStartTime(QDateTime::currentDateTime());
    return true;
}

bool CPrintEngine::PrepareFunctionsJob(bool warn)
{
    StartJob(FunctionsJob);
    const int scope = m_settings.targets[stPrintSettings::Single].Scope;
    CFunctionHolder &holder = m_document.functionHolder;
    CZupFunction *current = CurrentFunction();
    CFunctionHolder::FunctionSet collected;
    // Scope 0 takes all unit functions, scope 1 those reachable from the current one, and other
    // values the current one alone.
    if (scope == 0)
        holder.CollectAllFunctions(collected);
    else if (current && scope == 1)
        CollectReachableFunctions(current, collected, &holder);
    else if (current)
        collected.insert(current);
    m_functions.assign(collected.begin(), collected.end());
    // The set's own order says nothing about the outline, so the unit functions are sorted into
    // outline order before pages are made from them.
    std::sort(m_functions.begin(), m_functions.end(),
              [](const CZupFunction *a, const CZupFunction *b) { return a->PrecedesInOutline(*b); });
    if (m_functions.empty()) {
        Warn(warn, FunctionsJob);
        return false;
    }
    SetPrintJobStartTime(QDateTime::currentDateTime());
    return true;
}

bool CPrintEngine::PrepareTitleJob(bool warn)
{
    StartJob(TitleJob);
    // The title alone decides whether there is a job; a file name, version or free text without it
    // is not enough.
    if (m_document.header.Title.isEmpty()) {
        Warn(warn, TitleJob);
        return false;
    }
    SetPrintJobStartTime(QDateTime::currentDateTime());
    return true;
}

bool CPrintEngine::PrepareResultsJob(bool warn)
{
    StartJob(ResultsJob);
    // The lines are fetched once here, so that every page of the job is laid out from the same
    // list. Without a source the list stays empty from Reset and the job is refused.
    if (m_resultsSource)
        m_resultsLines = m_resultsSource();
    if (m_resultsLines.isEmpty()) {
        Warn(warn, ResultsJob);
        return false;
    }
    SetPrintJobStartTime(QDateTime::currentDateTime());
    return true;
}

bool CPrintEngine::PrepareNotesJob(bool warn)
{
    StartJob(NotesJob);
    if (m_document.memoText.isEmpty()) {
        Warn(warn, NotesJob);
        return false;
    }
    SetPrintJobStartTime(QDateTime::currentDateTime());
    return true;
}

stPrintRect CPrintEngine::GetPageRect(CPrintCanvas &canvas, const stPrintRect &drawing) const
{
    // Margins are in millimetres. At 600 units per inch a margin of 20 gives 20 * 10 * 600 / 254 =
    // 472.4, cut to 472 units.
    const double perTenth = canvas.Resolution() / kTenthMillimetresPerInch;
    const auto toDevice = [perTenth](int millimetres) {
        return int(millimetres * kMillimetreTenths * perTenth);
    };
    return {drawing.left + toDevice(m_settings.marginLeft), drawing.top + toDevice(m_settings.marginTop),
            drawing.right - toDevice(m_settings.marginRight),
            drawing.bottom - toDevice(m_settings.marginBottom)};
}

int CPrintEngine::PrintPage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw)
{
    switch (m_kind) {
    case IndentIndexJob:
        return PrintIndentIndexPage(canvas, drawing, page, draw);
    case FunctionsJob:
        return PrintFunctionsPage(canvas, drawing, page, draw);
    case TitleJob:
        return PrintTitlePage(canvas, drawing, page, draw);
    case ResultsJob:
        return PrintResultsPage(canvas, drawing, page, draw);
    case NotesJob:
        return PrintNotesPage(canvas, drawing, page, draw);
    default:
        return 0;
    }
}

// Without a progress callback layout runs on; with one, its return value decides, and false asks
// to stop.
bool CPrintEngine::LayoutGoesOn(qint64 done, qint64 total) const
{
    return !m_layoutProgress || m_layoutProgress(done, total);
}

// An index past the end gives 0, the same value as an item without a parent in the list, so no
// connector is drawn for it.
int CPrintEngine::GetParentDistance(size_t index) const
{
    return index < m_parentDistances.size() ? m_parentDistances[index] : 0;
}

int CPrintEngine::PrintIndentIndexPage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw)
{
    const stPrintTargetSettings &target = m_settings.targets[stPrintSettings::Lexicographical];
    const stCharFormat font = ZoomedFormat(m_document.indexView.LexFont, target.Zoom);
    const QSize blank = canvas.TextExtent(QStringLiteral(" "), font);
    const int w = blank.width();
    // A line height of 0 would make the division for the entries per page fail.
    const int h = std::max(1, blank.height());
    const stPrintRect pageRect = GetPageRect(canvas, drawing);
    // The body must be known to count the pages, and the header and footer need that count. Hence
    // two calls: this one only measures, the one below draws with the page number and total.
    const stPrintRect body = DrawPageHeaderFooter(canvas, m_document, pageRect, m_settings, false, 0, 0);
    const int n = int(m_indexItems.size());
    // A body lower than one entry still takes one entry per page.
    const int q = std::max(1, body.Height() / (2 * h));
    // Each entry takes two text lines, the second for the rest of a long label. With a body of
    // 1000 and h = 12 a page holds 1000 / 24 = 41 entries, and 100 entries need (99 + 41) / 41 = 3
    // pages. The count is kept until Reset while q is measured on each call, so one job must keep
    // the same metrics and drawing area throughout.
    if (m_pageCount == 0)
        m_pageCount = (n - 1 + q) / q;
    if (!draw || page < 1 || page > m_pageCount)
        return m_pageCount;
    DrawPageHeaderFooter(canvas, m_document, pageRect, m_settings, true, page, m_pageCount, font.Color);
    const size_t first = size_t(page - 1) * size_t(q);
    const size_t end = std::min(size_t(n), size_t(page) * size_t(q));
    for (size_t i = first; i < end; ++i)
        DrawIndexEntry(canvas, body, font, i, body.top + 2 * h * int(i - first), int(i - first), w, h);
    // Items on later pages may hang from a parent on this page or an earlier one; their lines have
    // to pass through the rest of this page.
    DrawContinuingConnectors(canvas, body, end, body.top + 2 * h * int(end - first), int(end - first), w, h);
    return m_pageCount;
}

void CPrintEngine::DrawIndexEntry(CPrintCanvas &canvas, const stPrintRect &body, const stCharFormat &font,
                                  size_t index, int top, int entry, int w, int h)
{
    CAbstractIndexItem &root = m_document.functionHolder.RootIndexItem();
    const CAbstractIndexItem &item = *m_indexItems[index];
    // Depth is counted from the first item of the job, so a printed subtree starts at the left
    // edge however deep it lies in the index.
    const int depth = int(item.path.size()) - int(m_indexItems.front()->path.size());
    const int iconX = body.left + 2 * w * depth;
    canvas.DrawPicture(kIndexPicture, QRect(IndexIcon(root, item), 1, 15, 14),
                       {iconX, top, iconX + h, top + h});
    const int a = GetParentDistance(index);
    if (a > 0) {
        const int y = top + h / 2;
        canvas.DrawLine({iconX, y}, {iconX - w, y}, font.Color, kLineWidth);
        // The connector rises a entries of height 2 * h and ends at the bottom of the parent's
        // icon, at the parent's top plus h. When fewer than a entries stand above this one on the
        // page, the parent is on an earlier page and the line starts at the top of the body
        // instead.
        const int upTo = entry < a ? body.top : top + h - 2 * h * a;
        canvas.DrawLine({iconX - w, y}, {iconX - w, upTo}, font.Color, kLineWidth);
    }
    const stEnvironmentSettings &env = m_document.environment;
    const QString outline = FormatOutlineNumber(item.path, env);
    QString label;
    if (env.ShowPrefixInOutlineNumberOrderdIndex)
        label = outline + u' ';
    label += item.GetDisplayName();
    const QString functionLabel = item.function ? item.function->GetLabel() : QString();
    // The unit function's label is added only when it differs from the outline number, which would
    // otherwise be printed twice.
    if (env.ShowPostfixInOutlineNumberOrderdIndex && functionLabel != outline)
        label += QStringLiteral(" (") + functionLabel + u')';
    const int textX = iconX + h + w;
    QString rest;
    // The second line is indented by four blanks and its width is reduced by the same amount, so
    // it ends at the same right edge as the first.
    if (!FitIndexLabel(canvas, font, label, rest, body.right - textX, 4 * w) && !rest.isEmpty())
        canvas.DrawText(textX + 4 * w, top + h, rest, font);
    canvas.DrawText(textX, top, label, font);
}

void CPrintEngine::DrawContinuingConnectors(CPrintCanvas &canvas, const stPrintRect &body, size_t end,
                                            int top, int entry, int w, int h)
{
    const int topDepth = int(m_indexItems.front()->path.size());
    const uint32_t color = m_document.indexView.LexFont.Color;
    // Walks the items after the page as if they were laid out below it: top and entry go on
    // counting, so the line ends are worked out as in DrawIndexEntry. On the last page there are
    // no such items and nothing is drawn.
    for (size_t k = end; k < m_indexItems.size(); ++k, top += 2 * h, ++entry) {
        const CAbstractIndexItem &item = *m_indexItems[k];
        const int depth = int(item.path.size()) - topDepth;
        const int a = GetParentDistance(k);
        // True when the parent, at k - a, lies before end. With end = 40, k = 42 and a = 5 the
        // parent is item 37 and the line is needed; with a = 2 it is item 40, on the next page,
        // and is left to that page.
        if (int(k - end) < a) {
            const int x = body.left + 2 * w * depth - w;
            const int upTo = entry < a ? body.top : top + h - 2 * h * a;
            canvas.DrawLine({x, body.bottom}, {x, upTo}, color, kLineWidth);
        }
        // An item at depth 1 hangs from the first item of the job. Anything after it either has
        // its parent at or after it, or hangs from the first item along the line just drawn, so
        // the walk can end.
        if (depth == 1)
            break;
    }
}

int CPrintEngine::PrintTitlePage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw)
{
    m_pageCount = 1;
    if (draw && page == 1)
        LayoutTitlePage(canvas, m_settings, GetPageRect(canvas, drawing));
    return m_pageCount;
}

namespace {

// The text is held here, but format and place point into the settings given to TitleEntries, so an
// entry must not outlive them.
struct stTitleEntry
{
    QString text;
    const stCharFormat *format;
    const stPrintTitleItem *place;
};

std::vector<stTitleEntry> TitleEntries(const CDocumentData &data, const stPrintSettings &settings)
{
    const CCoreServices *services = CCoreServices::Instance();
    const QString fileName = services ? QFileInfo(services->DocumentPath()).fileName() : QString();
    // The major number is padded with a blank and the minor one with a zero: 1 and 5 give " 1.05".
    const QString version =
        QStringLiteral("%1.%2").arg(data.header.Major, 2).arg(data.header.Minor, 2, 10, QLatin1Char('0'));
    const auto &items = settings.titleItems;
    // The order here is the order from top to bottom of texts that share a position. Empty texts
    // stay in the list and are skipped by the callers.
    return {{data.header.Title, &settings.titleFont, &items[stPrintSettings::Title]},
            {fileName, &settings.otherFont, &items[stPrintSettings::FileName]},
            {version, &settings.otherFont, &items[stPrintSettings::Version]},
            {items[stPrintSettings::Str1].text, &settings.otherFont, &items[stPrintSettings::Str1]},
            {items[stPrintSettings::Str2].text, &settings.otherFont, &items[stPrintSettings::Str2]}};
}

// The height a row's blocks may take: the row itself and the empty rows next to it,
// an empty row between two rows in use shared half and half, so that no block runs
// over another row's.
stPrintRect TitleRowRoom(const std::array<int, kTitleRows> &occupied, int row, const stPrintRect &grid,
                         int rowHeight)
{
    // With rows 0 and 2 in use, a row height of 100 and the grid at 0, row 0 gets 0 to 150 and row
    // 2 gets 150 to 300. A row that is alone on the page gets the full 300.
    const auto rowTop = [&](int r) { return grid.top + r * rowHeight; };
    const auto anyIn = [&](int from, int to) {
        return std::any_of(occupied.begin() + from, occupied.begin() + to, [](int n) { return n > 0; });
    };
    stPrintRect room{grid.left, rowTop(row), grid.right, rowTop(row + 1)};
    for (int r = row - 1; r >= 0 && occupied[size_t(r)] == 0; --r) {
        if (anyIn(0, r)) {
            room.top = rowTop(r) + rowHeight / 2;
            break;
        }
        room.top = rowTop(r);
    }
    for (int r = row + 1; r < kTitleRows && occupied[size_t(r)] == 0; ++r) {
        if (anyIn(r + 1, kTitleRows)) {
            room.bottom = rowTop(r) + rowHeight / 2;
            break;
        }
        room.bottom = rowTop(r + 1);
    }
    return room;
}

} // namespace

void CPrintEngine::LayoutTitlePage(CPrintCanvas &canvas, const stPrintSettings &settings,
                                   const stPrintRect &page)
{
    DrawFrameRect(canvas, page);
    const stPrintRect grid = Inset(page, kTitleInset);
    const int W = grid.Width();
    const int T = W / 3;
    const int rowHeight = grid.Height() / 3;
    // The extra slot lets positions from 1 be used as indexes directly. An entry with Point 0 is
    // counted in slot 0, which no cell reads, so it is not printed.
    int counts[kTitlePositions + 1] = {};
    for (const stTitleEntry &entry : TitleEntries(m_document, settings))
        if (!entry.text.isEmpty() && entry.place->Point <= kTitlePositions)
            ++counts[entry.place->Point];
    // Counts the cells in use per row, not the texts: three texts at one position still make one.
    std::array<int, kTitleRows> occupiedInRow{};
    for (int position = 1; position <= kTitlePositions; ++position)
        occupiedInRow[size_t((position - 1) / kTitleRows)] += counts[position] > 0 ? 1 : 0;
    for (int row = 0; row < kTitleRows; ++row) {
        const int occupied = occupiedInRow[size_t(row)];
        const int top = grid.top + row * rowHeight;
        const stPrintRect room = TitleRowRoom(occupiedInRow, row, grid, rowHeight);
        for (int column = 0; column < 3; ++column) {
            const int position = row * 3 + column + 1;
            if (counts[position] == 0)
                continue;
            // A cell alone in its row gets the full width of the grid, whichever column it is in;
            // the column then still decides the alignment. With two or three cells in use each is
            // held to its own third.
            stPrintRect cell{grid.left, top, grid.right, top + rowHeight};
            if (occupied > 1)
                cell = {grid.left + column * T, top, grid.left + column * T + T, top + rowHeight};
            // Each cell shrinks its own copy of the fonts, so a long text in one does not make the
            // others smaller.
            stPrintSettings fitted = settings;
            cell = FitTitleCell(canvas, fitted, cell, room, position);
            LayoutTitleCell(canvas, fitted, cell, position, true);
        }
    }
}

namespace {

bool TitleBlockFits(const stPrintRect &block, const stPrintRect &cell, const stPrintRect &room)
{
    // The height is held against the room rather than the cell, because FitTitleCell can move the
    // block into empty rows. The inset at both sides keeps space for a border around the text.
    return block.bottom - cell.top <= room.Height() && block.left >= cell.left + kTitleInset &&
           block.right <= cell.right - kTitleInset;
}

// Each font a tenth smaller, none below the floor; false when neither could shrink.
bool ShrinkTitleFonts(stPrintSettings &settings)
{
    bool shrunk = false;
    for (stCharFormat *font : {&settings.titleFont, &settings.otherFont}) {
        // A font already at or below the floor keeps its size and is not raised to it. One above
        // it gets smaller each time, 200 to 180 to 162, and 65 goes to 60 instead of 58, so the
        // loop in FitTitleCell comes to an end.
        if (font->Size <= kMinTitleFontSize)
            continue;
        font->Size = uint16_t(std::max(kMinTitleFontSize, font->Size * 9 / 10));
        shrunk = true;
    }
    return shrunk;
}

} // namespace

// A block too large for its room is set in smaller fonts; a block taller than
// its cell moves up from the room's bottom, never above the room's top.
stPrintRect CPrintEngine::FitTitleCell(CPrintCanvas &canvas, stPrintSettings &settings, stPrintRect cell,
                                       const stPrintRect &room, int position)
{
    stPrintRect block = LayoutTitleCell(canvas, settings, cell, position, false);
    while (!TitleBlockFits(block, cell, room) && ShrinkTitleFonts(settings))
        block = LayoutTitleCell(canvas, settings, cell, position, false);
    // Blocks in the bottom row are set against the bottom of their cell; the others start at the
    // top of theirs.
    const bool bottomRow = (position - 1) / kTitleRows == kTitleRows - 1;
    int down = bottomRow ? cell.bottom - block.bottom : 0;
    // For a cell from 100 to 200, a room from 0 to 200 and a block ending at 240, the cell moves
    // by -40 to 60. The limit at the room's top is applied last, so a block that is too tall even
    // in the smallest fonts starts at the top of its room and runs over at the bottom.
    down = std::min(down, room.bottom - block.bottom);
    down = std::max(down, room.top - cell.top);
    cell.top += down;
    cell.bottom += down;
    return cell;
}

stPrintRect CPrintEngine::LayoutTitleCell(CPrintCanvas &canvas, const stPrintSettings &settings,
                                          const stPrintRect &cell, int position, bool draw)
{
    stPrintRect inner = Inset(cell, kTitleInset);
    // The extreme values let the first text set both sides. They would remain if no text matched,
    // so the position must hold at least one; LayoutTitlePage skips empty ones.
    stPrintRect block{INT_MAX, cell.top, INT_MIN, cell.top};
    for (const stTitleEntry &entry : TitleEntries(m_document, settings)) {
        if (entry.place->Point != position || entry.text.isEmpty())
            continue;
        const stPrintRect text = LayoutTitleText(canvas, entry.text, *entry.format, inner, position, draw);
        if (entry.place->Border == 1 && draw)
            DrawFrameRect(canvas, Inset(text, -kTitleInset));
        block.bottom = text.bottom;
        block.left = std::min(block.left, text.left);
        block.right = std::max(block.right, text.right);
        // The gap of 45 holds the lower border of this text, the upper border of the next and a
        // space between them, 15 units each.
        inner.top = text.bottom + kTitleItemGap;
    }
    block.bottom += kTitleInset;
    return block;
}

stPrintRect CPrintEngine::LayoutTitleText(CPrintCanvas &canvas, const QString &text,
                                          const stCharFormat &format, const stPrintRect &inner, int position,
                                          bool draw)
{
    const auto widthOf = [&](const QString &t) { return canvas.TextExtent(t, format).width(); };
    const int f = widthOf(text);
    const int w = inner.Width();
    int g = f;
    // Finds the width of the first line when k more lines of two thirds that width follow: g + k *
    // 2g / 3 = f gives g = 3f / (2k + 3). For f = 1000 and w = 500, k = 1 gives 600, still too
    // wide, and k = 2 gives 428, with later lines of 285. A text that fits keeps its full width.
    for (int k = 1; g > w && k < f; ++k)
        g = int(double(f) * 3 / (2 * k + 3));
    const int column = (position - 1) % 3;
    // The longest prefix within the limit; at least one character, so that every line moves on.
    const auto takeLine = [&](const QString &rest, int limit) {
        // A binary search between a length taken as fitting and one taken as too wide, which
        // relies on longer prefixes not being narrower. The upper end starts one past the text, so
        // the whole text can be returned.
        qsizetype fits = 1;
        qsizetype tooWide = rest.size() + 1;
        while (tooWide - fits > 1) {
            const qsizetype middle = (fits + tooWide) / 2;
            if (widthOf(rest.left(middle)) <= limit)
                fits = middle;
            else
                tooWide = middle;
        }
        return rest.left(fits);
    };
    stPrintRect result{inner.left, inner.top, inner.left, inner.top};
    int y = inner.top;
    QString rest = text;
    bool first = true;
    while (!rest.isEmpty()) {
        const int limit = first ? g : g * 2 / 3;
        const QString line = takeLine(rest, limit);
        const QSize size = canvas.TextExtent(line, format);
        int x = inner.left;
        if (column == 1)
            x = !first && size.width() * 10 > limit * 9 ? inner.left + (w - limit) / 2
                                                        : inner.left + (w - size.width()) / 2;
        else if (column == 2)
            x = inner.right - size.width();
        if (draw)
            canvas.DrawText(x, y, line, format);
        // The first line has the widest limit, so its sides are taken as those of the block for
        // the border and for the fitting test.
        if (first)
            result = {x, inner.top, x + size.width(), inner.top};
        y += size.height();
        rest = rest.mid(line.size());
        first = false;
    }
    result.bottom = y;
    return result;
}

QString CPrintEngine::ResultsStampLine() const
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString label = CMessageCatalog::IsJapanese(catalog.GetLanguage())
                              ? QStringLiteral("検査・検索等開始時間 : ")
                              : QStringLiteral("time stump: ");
    // The time is the document's outputTime, not the start of the print job, so printing the same
    // results again gives the same stamp.
    return Capitalize(label) + m_document.outputTime.toString(QStringLiteral("HH:mm:ss yyyy/MM/dd"));
}

int CPrintEngine::PrintResultsPage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw)
{
    const stPrintTargetSettings &target = m_settings.targets[stPrintSettings::Output];
    const QString stamp = target.Object != 0 ? ResultsStampLine() : QString();
    return PrintTextLinesPage(canvas, drawing, page, draw, m_resultsLines, target, m_document.outputFont,
                              stamp);
}

int CPrintEngine::PrintNotesPage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw)
{
    // The notes are split on the first page asked for and kept until Reset. PrepareNotesJob has
    // refused an empty text, and any other text gives at least one line, so the split is not
    // repeated for each page.
    if (m_notesLines.isEmpty())
        m_notesLines = SplitNotes(m_document.memoText);
    return PrintTextLinesPage(canvas, drawing, page, draw, m_notesLines,
                              m_settings.targets[stPrintSettings::Memo], m_document.memoFont, QString());
}
