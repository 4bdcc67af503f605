/*
 * Searches the texts of a document's unit functions and writes the results as lines to a sink.
 * RunSearch prepares the search text once per worker, lets the workers collect hits side by side
 * without touching the sink, and then writes the blocks in outline order. The word usage report
 * runs the same content and logic searches for one listed word after another, while the similar
 * names report gathers member or state names from the logic lines and compares them in pairs.
 * Lines reach the sink through three small writers that keep a shared line count, from which the
 * reports take the positions for totals inserted later.
 */
#include "panes/CTextSearchEngine.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/FunctionWorkers.h"
#include "model/OutlineOrder.h"
#include "model/TextUtilities.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <span>
#include <string_view>

namespace {

// The values of the Scope setting, which is cast to this type. A number outside the three matches
// no pass, so the report then ends with a count of zero.
enum class ScopeValue : int32_t { MemberNames = 0, StateNames = 1, Both = 2 };

// At this agreement, with Complete set as well, ReportSimilarNames runs no pass.
constexpr int32_t kFullAgreement = 100;

// The unit functions whose records the find asks for ahead of their turn.
constexpr size_t kRecordsAhead = 2;
// The unit functions a worker of the find takes at a time.
constexpr size_t kFunctionsTaken = 16;

// Parts of a for line that hold member names, each followed two parts later by its state name.
constexpr int kForMemberParts[] = {0, 4, 8};
constexpr int kStateOffset = 2;

// Kinds whose part 0 is a member name. Fn and Case also fill part 0, but with a function name and
// a state name, so they must stay out.
bool HasMemberInPartZero(uint8_t kind)
{
    switch (kind) {
    case LineKind::If:
    case LineKind::Do:
    case LineKind::Switch:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
    case LineKind::For:
        return true;
    default:
        return false;
    }
}

// A switch has just its member; the states belonging to it stand on its case lines. For a for line
// this covers the first of its three groups, and CollectNames adds the other two.
bool HasStateInPartTwo(uint8_t kind)
{
    return kind != LineKind::Switch && HasMemberInPartZero(kind);
}

// The parts of a logic line that each logic detail selects, by line kind.
struct stSearchedParts
{
    // Indices into the Parts of a line. The four lists of one kind share no index, so a part is
    // searched once however many details are ticked.
    std::vector<int> members;
    std::vector<int> states;
    std::vector<int> functionNames;
    std::vector<int> particles;
};

const stSearchedParts &SearchedParts(uint8_t kind)
{
    // The tables are static because callers get a reference. Kinds not named below get the empty
    // one, which makes the search pass over their lines.
    static const stSearchedParts none;
    static const stSearchedParts fn{{}, {}, {0}, {}};
    static const stSearchedParts condition{{0}, {2}, {}, {1, 3}};
    static const stSearchedParts switchLine{{0}, {}, {}, {1}};
    static const stSearchedParts caseLine{{}, {0}, {}, {1}};
    static const stSearchedParts comment{{}, {}, {}, {0}};
    // Three groups of four parts: member, particle, state, particle. The second group, for
    // instance, is parts 4 to 7, with its member in 4 and its state in 6.
    static const stSearchedParts forLine{{0, 4, 8}, {2, 6, 10}, {}, {1, 3, 5, 7, 9, 11}};
    switch (kind) {
    case LineKind::Fn:
        return fn;
    case LineKind::If:
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
        return condition;
    case LineKind::Switch:
        return switchLine;
    case LineKind::Case:
        return caseLine;
    case LineKind::Comment:
        return comment;
    case LineKind::For:
        return forLine;
    default:
        return none;
    }
}

// The line text format of a results line, by line kind; the keyword comes first.
QString LineTextFormat(uint8_t kind)
{
    // The placeholders take the values of LogicLineText in turn, keyword first, so the five of an
    // If line take the keyword and parts 0 to 3. A new kind in SearchedParts needs a format here
    // too, or its first hit shows no line text.
    switch (kind) {
    case LineKind::Fn:
        return QStringLiteral("%s[ %s ]");
    case LineKind::If:
    case LineKind::While:
        return QStringLiteral("%s <%s>%s{%s}%s");
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
        return QStringLiteral("%s<%s>%s{%s}%s");
    case LineKind::Switch:
        return QStringLiteral("%s <%s>%s");
    case LineKind::Case:
        return QStringLiteral("%s{%s}%s");
    case LineKind::Comment:
        return QStringLiteral("%s%s");
    case LineKind::For:
        return QStringLiteral("%s <%s>%s{%s}%s; <%s>%s{%s}%s; <%s>%s{%s}%s");
    default:
        return {};
    }
}

// One line of the content text; a line that still holds a lone break is cut
// before it, so that one results line stays one line of the pane.
constexpr qsizetype kShownContentLength = 127;

QString ShownContentLine(const QString &line)
{
    // Looks for the earlier of the two breaks. When there is no CR, the position of the LF is
    // taken, which may itself be -1.
    qsizetype cut = line.indexOf(QLatin1Char('\r'));
    const qsizetype feed = line.indexOf(QLatin1Char('\n'));
    if (cut < 0 || (feed >= 0 && feed < cut))
        cut = feed;
    // A line without a break is shown whole, however long it is; the length limit below applies
    // just to lines that are cut.
    if (cut < 0)
        return line;
    // "ab", CR, "cd" is shown as "ab...", and a break at position 200 leaves the first 127
    // characters and the dots.
    return line.left(std::min(cut, kShownContentLength)) + QStringLiteral("...");
}

// The content text cut into lines: at CR LF while one remains ahead, then at LF, then at CR.
QStringList ContentLines(const QString &text)
{
    // The numbers of the content lines in the results follow from this cutting. While a CR LF lies
    // ahead, a lone LF before it stays inside its line: "a", LF, "b", CR LF, "c" gives two lines,
    // the first still holding the LF. ShownContentLine deals with such lines.
    QStringList lines;
    const QString crlf = QStringLiteral("\r\n");
    qsizetype from = 0;
    for (;;) {
        qsizetype end = text.indexOf(crlf, from);
        qsizetype breakLength = 2;
        if (end < 0) {
            breakLength = 1;
            end = text.indexOf(QLatin1Char('\n'), from);
            // A lone CR ends a line just when no LF is left ahead, so "a", CR, "b", LF, "c" is cut
            // after "b" and not after "a".
            if (end < 0)
                end = text.indexOf(QLatin1Char('\r'), from);
        }
        // The rest is added even when it is empty: an empty text gives one empty line, and a text
        // ending in a break gives an empty last line.
        if (end < 0) {
            lines.append(text.mid(from));
            return lines;
        }
        lines.append(text.mid(from, end - from));
        from = end + breakLength;
    }
}

// The default stands for the code symbol, the one header field without a case of its own. Content
// lines and logic parts get their texts elsewhere and do not come here.
QString HeaderCaption(int kind)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (kind) {
    case stSearchHit::OutlineLabel:
        return catalog.OutlineNumber();
    case stSearchHit::Name:
        return catalog.FunctionName();
    case stSearchHit::UniqueLabel:
        return catalog.UniqueLabel();
    case stSearchHit::Requirements:
        return catalog.RequirementPlural();
    default:
        return catalog.CodeSymbol();
    }
}

// The ticked names joined by ", ".
QString JoinTicked(const std::vector<std::pair<int32_t, QString>> &names)
{
    // Keeps the order in which the caller lists the names; with nothing ticked the result is empty
    // and the heading ends after its separator.
    QStringList ticked;
    for (const auto &[flag, name] : names) {
        if (flag)
            ticked.append(name);
    }
    return ticked.join(QStringLiteral(", "));
}

QString UsageLine(qsizetype count)
{
    return FillPlaceholders(GetMessageCatalog().UsageCount(), {QString::number(count)});
}

// The default covers a number outside the three ranges, for which GatherFunctions returns no
// functions.
QString RangeName(int32_t range)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (range) {
    case stSearchOptions::AllFunctions:
        return catalog.AllFunctions();
    case stSearchOptions::CurrentAndDescendants:
        return catalog.CurrentFunctionAndDescendants();
    case stSearchOptions::CurrentOnly:
        return catalog.CurrentFunction();
    default:
        return QStringLiteral("Unkown");
    }
}

// The indices of the functions in outline order.
std::vector<size_t> OutlineOrderOf(const std::vector<const CZupFunction *> &functions)
{
    // Sorts a copy, because the workers index the given list while this runs and its order must
    // not change. The result holds positions in the given list: if it is B, A and A comes first in
    // the outline, the result is 1, 0.
    std::vector<const CZupFunction *> ordered = functions;
    SortInOutlineOrder(ordered);
    std::vector<std::pair<const CZupFunction *, size_t>> byAddress;
    byAddress.reserve(functions.size());
    for (size_t i = 0; i < functions.size(); ++i)
        byAddress.emplace_back(functions[i], i);
    // The sorting by address serves the binary search below and has no effect on the order
    // returned.
    std::sort(byAddress.begin(), byAddress.end());
    std::vector<size_t> order;
    order.reserve(ordered.size());
    for (const CZupFunction *function : ordered) {
        // Paired with index 0, the pointer sorts no later than its own entry, so the lower bound
        // lands on that entry. The result is used without a check, which relies on both lists
        // holding the same pointers.
        const auto at =
            std::lower_bound(byAddress.begin(), byAddress.end(), std::make_pair(function, size_t(0)));
        order.push_back(at->second);
    }
    return order;
}

// The pointers lead to the holder's own functions, so the holder must stay unchanged while they
// are in use. They come in the holder's order; callers needing outline order sort them.
std::vector<const CZupFunction *> CollectAllFunctions(const CDocumentData &data)
{
    std::vector<const CZupFunction *> functions;
    for (const auto &[id, function] : data.functionHolder.Functions())
        functions.push_back(&function);
    return functions;
}

} // namespace

// What every text of one search is searched with, prepared once: the texts
// are then visited without allocating, most of them passed over by their
// length alone, and a line only by its kind where no ticked detail selects
// any of its parts.
struct CTextSearchEngine::stPreparedSearch
{
    // The ticked parts of a line kind, in the order of the logic details.
    struct stPartList
    {
        // How many entries of parts are filled; the rest stay zero and must not be read, since 0
        // is also a valid part. A for line with the four details ticked fills twelve.
        uint8_t count = 0;
        std::array<uint8_t, LineLimits::PartCount> parts{};
    };

    // Keeps a reference to the options and a view of their search text. The options must therefore
    // outlive this object, and their search text must not be changed meanwhile.
    stPreparedSearch(const stSearchOptions &searchOptions, const ConstructionTable &constructions)
        : options(searchOptions), needle(reinterpret_cast<const char16_t *>(searchOptions.searchText.utf16()),
                                         size_t(searchOptions.searchText.size())),
          logicLineReport(GetMessageCatalog().LogicLineReport()),
          explanationLineReport(GetMessageCatalog().ExplanationLineReport()),
          occurrenceNumber(GetMessageCatalog().OccurrenceNumber())
    {
        // There is one entry for each value of a uint8_t, so a line's kind can index the tables
        // without a range check.
        for (size_t kind = 0; kind < logicParts.size(); ++kind) {
            keywords[kind] = constructions.GetKeyword(int(kind));
            const stSearchedParts &parts = SearchedParts(uint8_t(kind));
            const std::pair<int32_t, const std::vector<int> *> columns[] = {
                {options.memberNames, &parts.members},
                {options.stateNames, &parts.states},
                {options.functionNames, &parts.functionNames},
                {options.particlesAndComments, &parts.particles},
            };
            stPartList &list = logicParts[kind];
            // The order of the columns decides the order of the hits within a line. An If line
            // with members, states and particles ticked is searched in the order 0, 2, 1, 3, not
            // from left to right.
            for (const auto &[ticked, partList] : columns) {
                if (!ticked)
                    continue;
                for (int part : *partList)
                    list.parts[list.count++] = uint8_t(part);
            }
        }
    }

    // The first occurrence at or after from, -1 for none; an empty search text occurs nowhere.
    qsizetype IndexIn(QStringView text, qsizetype from) const
    {
        // Compares the length left with the length needed before reading a character: with 5
        // characters, a start at 3 and a search text of 3, only 2 remain and the answer is -1.
        // Refusing an empty search text also keeps FindOccurrences from looping, since it steps on
        // by that length.
        if (needle.empty() || text.size() - from < qsizetype(needle.size()))
            return -1;
        // The comparison is by UTF-16 code units, so upper and lower case count as different.
        const std::u16string_view haystack(text.utf16(), size_t(text.size()));
        const size_t at = haystack.find(needle, size_t(from));
        return at == std::u16string_view::npos ? -1 : qsizetype(at);
    }

    // Lines are large records, each part's text lies elsewhere on the heap,
    // and the search does little with what it reads: it asks for the memory a
    // few lines ahead of their turn, first the line's kind, then the ticked
    // parts, then the texts long enough to hold the searched one. The first
    // lines of a unit function are asked for while the one before is searched.
    [[gnu::always_inline]] inline void ReadAhead(const QList<stLogicLine> &lines, qsizetype index) const
    {
        if (index + kKindAhead < lines.size())
            __builtin_prefetch(&lines[index + kKindAhead].ConstNo);
        if (index + kPartsAhead < lines.size())
            ReadPartsAhead(lines[index + kPartsAhead]);
        if (index + kTextsAhead < lines.size())
            ReadTextsAhead(lines[index + kTextsAhead]);
    }
    [[gnu::always_inline]] inline void ReadFirstLinesAhead(const QList<stLogicLine> &lines) const
    {
        for (qsizetype index = 0; index < std::min(kKindAhead, lines.size()); ++index)
            __builtin_prefetch(&lines[index].ConstNo);
    }
    [[gnu::always_inline]] inline void ReadFirstPartsAhead(const QList<stLogicLine> &lines) const
    {
        for (qsizetype index = 0; index < std::min(kPartsAhead, lines.size()); ++index)
            ReadPartsAhead(lines[index]);
        for (qsizetype index = 0; index < std::min(kTextsAhead, lines.size()); ++index)
            ReadTextsAhead(lines[index]);
    }
    // Reads the line's kind but takes no more than the addresses of its texts, so the records
    // themselves are not waited for here.
    [[gnu::always_inline]] inline void ReadPartsAhead(const stLogicLine &line) const
    {
        const stPartList &parts = logicParts[line.ConstNo];
        for (uint8_t i = 0; i < parts.count; ++i)
            __builtin_prefetch(&line.Parts[parts.parts[i]].Text);
    }
    [[gnu::always_inline]] inline void ReadTextsAhead(const stLogicLine &line) const
    {
        const stPartList &parts = logicParts[line.ConstNo];
        for (uint8_t i = 0; i < parts.count; ++i) {
            const QString &text = line.Parts[parts.parts[i]].Text;
            // A shorter text is turned down by IndexIn on its length alone, so its characters are
            // not needed.
            if (text.size() >= qsizetype(needle.size()))
                __builtin_prefetch(text.constData());
        }
    }

    QString OccurrenceText(int ordinal) const
    {
        return FillPlaceholders(occurrenceNumber, {QString::number(ordinal)});
    }

    // The distances must fall from kinds to parts to texts, because each stage depends on memory
    // fetched by the one before.
    static constexpr qsizetype kKindAhead = 12;
    static constexpr qsizetype kPartsAhead = 6;
    static constexpr qsizetype kTextsAhead = 3;

    const stSearchOptions &options;
    std::u16string_view needle;
    std::array<stPartList, 256> logicParts;
    std::array<QString, 256> keywords; // of the results lines, by line kind
    QString logicLineReport;
    QString explanationLineReport;
    QString occurrenceNumber;
};

// Both pointers may be null. Without a sink the reports return at once and SearchInFunction just
// collects hits; without a stop flag the reports run to their end.
CTextSearchEngine::CTextSearchEngine(const CDocumentData &data, CResultLineSink *sink,
                                     const std::atomic<int32_t> *stopFlag)
    : m_data(data), m_sink(sink), m_stopFlag(stopFlag)
{
}

// ---- Find -------------------------------------------------------------------

void CTextSearchEngine::WriteLine(const QString &text, uint64_t functionId, int64_t value)
{
    m_sink->AddLine(text, functionId, value);
    ++m_lineCount;
}

void CTextSearchEngine::WriteHitLine(const QString &text, const stSearchHit &hit)
{
    m_sink->AddSearchHitLine(text, hit);
    ++m_lineCount;
}

// An inserted line counts like an added one, so positions taken from the count afterwards stay
// right.
void CTextSearchEngine::InsertLine(int64_t n, const QString &text)
{
    m_sink->InsertLineAt(n, text);
    ++m_lineCount;
}

// Works in three steps: the heading, the parallel search that fills pools and found, and the
// writing in outline order. Only this thread uses the sink, so the workers need no lock for it.
void CTextSearchEngine::RunSearch(const stSearchOptions &options)
{
    if (!m_sink)
        return;
    m_sink->Clear();
    m_lineCount = 0;
    m_sink->MarkSearchResults();
    WriteSearchHeading(options);
    // The usage count belongs under the heading but is known only after the search, so its
    // position is kept here. The heading varies in length with the ticked options.
    const int64_t summaryLine = m_lineCount;
    // The functions are searched in the order they were gathered; the first
    // worker puts them in outline order while the others begin.
    const std::vector<const CZupFunction *> functions = GatherFunctions(options);
    // Filled by worker 0 during the parallel part, so it may be read only after that call has
    // returned.
    std::vector<size_t> order;
    const size_t workers = FunctionWorkerCount(functions.size());
    // The unit functions are searched a few side by side, each worker into a
    // list of its own; their blocks are written afterwards in outline order.
    // Each worker has a search text of its own, so that its hits share no
    // counter with another worker's.
    std::vector<stSearchOptions> workerOptions(workers, options);
    // Each prepared search refers to its entry in workerOptions, so that vector must not grow or
    // be reassigned once this loop begins.
    std::vector<std::unique_ptr<stPreparedSearch>> searches;
    for (stSearchOptions &copy : workerOptions) {
        // Builds the text from its characters, because a plain QString copy would go on sharing
        // the data and its reference counter.
        copy.searchText = QString(options.searchText.constData(), options.searchText.size());
        searches.push_back(std::make_unique<stPreparedSearch>(copy, m_data.constructionTable));
    }
    // A worker adds to its own pool and writes just the found entries of the functions it took. No
    // two workers touch the same element, and neither vector changes its size meanwhile.
    std::vector<stWorkerHits> pools(workers);
    std::vector<stFunctionHits> found(functions.size());
    // A worker takes the next few unit functions whenever it is free, so that
    // one held up by the rest of the machine leaves its share to the others.
    std::atomic<size_t> next{0};
    WorkOnFunctionsInTurns(0, workers, workers, [&](size_t, size_t worker) {
        // Done inside the parallel part, so the sorting does not hold up the other workers. It
        // reads the list of functions but does not alter it.
        if (worker == 0)
            order = OutlineOrderOf(functions);
        const stPreparedSearch &search = *searches[worker];
        // With 40 functions the counter hands out starts 0, 16 and 32; a worker that then gets 48
        // is past the end and stops. The last batch is cut to 32 to 39.
        for (size_t first = next.fetch_add(kFunctionsTaken); first < functions.size();
             first = next.fetch_add(kFunctionsTaken)) {
            const size_t end = std::min(first + kFunctionsTaken, functions.size());
            for (size_t i = first; i < end; ++i) {
                ReadFunctionsAhead(functions, i, end, search);
                SearchHits &hits = pools[worker].hits;
                // The block is remembered as a pair of indices, since the pool may move its
                // elements as it grows and a pointer would not survive that.
                const size_t from = hits.size();
                QString heading = SearchFunction(*functions[i], search, hits);
                found[i] = {worker, from, hits.size(), std::move(heading)};
            }
        }
    });
    size_t count = 0;
    // Going through order makes the result independent of which worker searched which function and
    // when it finished.
    for (const size_t index : order) {
        const stFunctionHits &function = found[index];
        const auto hits = std::span<const stSearchHit>(pools[function.worker].hits)
                              .subspan(function.first, function.end - function.first);
        // A function without hits gets no block, and its heading is empty.
        if (!hits.empty())
            WriteBlock(function.heading, hits);
        count += hits.size();
    }
    // With no hits nothing was written after the heading, so the zero count can simply be added at
    // the end.
    if (count == 0) {
        WriteLine(QString());
        WriteLine(UsageLine(0));
        return;
    }
    // Both lines go to the remembered position, the usage line first, so that the blank line
    // inserted second stands above it.
    InsertLine(summaryLine, UsageLine(qsizetype(count)));
    InsertLine(summaryLine, QString());
}

// The unit functions a worker searches next, up to end, are asked for ahead of
// their turn: the record of the one after next, the first logic lines of the next one.
void CTextSearchEngine::ReadFunctionsAhead(const std::vector<const CZupFunction *> &functions, size_t i,
                                           size_t end, const stPreparedSearch &search)
{
    // Taking the address does not read the record. One step later that function is the next one,
    // and its Lines are read below. Both checks stop at end because the functions after it belong
    // to another batch.
    if (i + kRecordsAhead < end)
        __builtin_prefetch(&functions[i + kRecordsAhead]->Lines);
    if (search.options.logic && i + 1 < end)
        search.ReadFirstLinesAhead(functions[i + 1]->Lines);
}

// The detail lines appear just when their area is ticked, so the details of an unticked area do
// not show although their flags may be set.
void CTextSearchEngine::WriteSearchHeading(const stSearchOptions &options)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString separator = QStringLiteral(": ");
    WriteLine(FillPlaceholders(catalog.FindWhatValue(), {options.searchText}));
    WriteLine(catalog.TargetLabel() + separator +
              JoinTicked({{options.header, catalog.Function()},
                          {options.content, catalog.ExplanationUI()},
                          {options.logic, catalog.LogicUI()}}));
    if (options.header) {
        WriteLine(catalog.TargetInFunction() + separator +
                  JoinTicked({{options.outlineLabel, catalog.OutlineNumberPlural()},
                              {options.name, catalog.FunctionNamePlural()},
                              {options.uniqueLabel, catalog.UniqueLabelPlural()},
                              {options.requirements, catalog.RequirementPlural()},
                              {options.codeSymbol, catalog.CodeSymbol()}}));
    }
    if (options.logic) {
        WriteLine(catalog.TargetInLogic() + separator +
                  JoinTicked({{options.memberNames, catalog.MemberNamePlural()},
                              {options.stateNames, catalog.StateNamePlural()},
                              {options.functionNames, catalog.FunctionNamePlural()},
                              {options.particlesAndComments, catalog.ParticlesAuxVerbsAndComments()}}));
    }
    WriteLine(catalog.Range() + separator + RangeName(options.range));
    const bool namesCurrent = options.range == stSearchOptions::CurrentAndDescendants ||
                              options.range == stSearchOptions::CurrentOnly;
    // Without a current function this line is left out; GatherFunctions then returns no functions
    // for these two ranges.
    if (namesCurrent && options.currentFunction) {
        const CZupFunction &current = *options.currentFunction;
        WriteLine(FillPlaceholders(QStringLiteral("%s: %s [%s]"),
                                   {catalog.CurrentFunction(), current.GetLabel(), current.Name}));
    }
}

// The order of the result is not the outline order: it follows the holder or, for descendants, the
// addresses in the set. RunSearch puts it right through OutlineOrderOf.
std::vector<const CZupFunction *> CTextSearchEngine::GatherFunctions(const stSearchOptions &options) const
{
    std::vector<const CZupFunction *> functions;
    switch (options.range) {
    case stSearchOptions::AllFunctions:
        functions = CollectAllFunctions(m_data);
        break;
    case stSearchOptions::CurrentAndDescendants:
        if (options.currentFunction) {
            // The set keeps a function reached by more than one way from being searched and
            // counted twice.
            std::set<CZupFunction *> descendants;
            CollectDescendants(options.currentFunction, descendants);
            functions.assign(descendants.begin(), descendants.end());
        }
        break;
    case stSearchOptions::CurrentOnly:
        if (options.currentFunction)
            functions.push_back(options.currentFunction);
        break;
    default:
        break;
    }
    return functions;
}

// Prepares the search for this one call; the temporary lives until the inner call returns.
// Preparing fills tables for 256 line kinds, so a loop over many functions should prepare once and
// call the other overload.
void CTextSearchEngine::SearchInFunction(const CZupFunction &function, const stSearchOptions &options,
                                         SearchHits &hits)
{
    SearchInFunction(function, stPreparedSearch(options, m_data.constructionTable), hits);
}

void CTextSearchEngine::SearchHeader(const CZupFunction &function, const stSearchOptions &options,
                                     SearchHits &hits) const
{
    // The label is made only when its field is searched, since the inner method does not look at
    // it otherwise.
    const QString label = options.outlineLabel ? function.GetLabel() : QString();
    SearchHeader(function, label, stPreparedSearch(options, m_data.constructionTable), hits);
}

// True when at least one content line has a hit; the hits are added behind those already in the
// list.
bool CTextSearchEngine::SearchContentText(const CZupFunction &function, const stSearchOptions &options,
                                          SearchHits &hits) const
{
    return SearchContentText(function, stPreparedSearch(options, m_data.constructionTable), hits);
}

bool CTextSearchEngine::SearchLogic(const CZupFunction &function, const stSearchOptions &options,
                                    SearchHits &hits) const
{
    return SearchLogic(function, stPreparedSearch(options, m_data.constructionTable), hits);
}

// The list may already hold hits of other functions, so the block written covers just those added
// here. Without a sink the hits are still collected.
void CTextSearchEngine::SearchInFunction(const CZupFunction &function, const stPreparedSearch &search,
                                         SearchHits &hits)
{
    const size_t first = hits.size();
    const QString heading = SearchFunction(function, search, hits);
    if (hits.size() > first && m_sink)
        WriteBlock(heading, std::span<const stSearchHit>(hits).subspan(first));
}

// Adds the hits in the order header, content, logic and returns the heading for their block. It is
// const and leaves the sink alone, which is what lets the workers of RunSearch call it side by
// side.
QString CTextSearchEngine::SearchFunction(const CZupFunction &function, const stPreparedSearch &search,
                                          SearchHits &hits) const
{
    const stSearchOptions &options = search.options;
    const size_t first = hits.size();
    // The outline number is made once for its own search and for the heading.
    const QString label = options.header && options.outlineLabel ? function.GetLabel() : QString();
    if (options.header)
        SearchHeader(function, label, search, hits);
    if (options.content)
        SearchContentText(function, search, hits);
    if (options.logic)
        SearchLogic(function, search, hits);
    // Without a new hit the heading is not built, which spares most of the text work for functions
    // that do not match.
    if (hits.size() == first)
        return {};
    // The label is null when its field was not searched; it is then made here, for functions with
    // hits alone.
    return FillPlaceholders(QStringLiteral("%s [%s]"),
                            {label.isNull() ? function.GetLabel() : label, function.Name});
}

// The block of one unit function: a blank line, its heading and its hits.
void CTextSearchEngine::WriteBlock(const QString &heading, std::span<const stSearchHit> hits)
{
    WriteLine(QString());
    WriteLine(heading);
    for (const stSearchHit &hit : hits)
        WriteHitLine(hit.text, hit);
}

// The fields are searched in this fixed order, which is also the order of their results lines.
// They pass line number 0, since a header field has no line.
void CTextSearchEngine::SearchHeader(const CZupFunction &function, const QString &label,
                                     const stPreparedSearch &search, SearchHits &hits) const
{
    // Each field is made only when it is ticked: the label and the joined
    // requirement ids are texts of their own.
    const stSearchOptions &options = search.options;
    if (options.outlineLabel)
        FindFieldOccurrences(function, label, search, stSearchHit::OutlineLabel, hits, 0);
    if (options.name)
        FindFieldOccurrences(function, function.Name, search, stSearchHit::Name, hits, 0);
    if (options.uniqueLabel)
        FindFieldOccurrences(function, function.UniqueLabel, search, stSearchHit::UniqueLabel, hits, 0);
    // The ids are searched as one joined text, so the positions in a hit count from the start of
    // that text and not from the start of an id.
    if (options.requirements && !function.Requirements.empty()) {
        FindFieldOccurrences(function, JoinStringSet(function.Requirements), search,
                             stSearchHit::Requirements, hits, 0);
    }
    if (options.codeSymbol)
        FindFieldOccurrences(function, function.CodeSymbol, search, stSearchHit::CodeSymbol, hits, 0);
}

bool CTextSearchEngine::SearchContentText(const CZupFunction &function, const stPreparedSearch &search,
                                          SearchHits &hits) const
{
    // No line holds what the whole text does not: most content is passed over without being cut.
    if (search.IndexIn(function.Contents, 0) < 0)
        return false;
    bool found = false;
    // A search text with a CR LF in it can pass the test above and still find nothing here,
    // because no line cut by ContentLines holds that pair.
    const QStringList lines = ContentLines(function.Contents);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines are numbered from 1. The hits are kept in the list, and found just records whether
        // there was one.
        found |= FindFieldOccurrences(function, lines[i], search, stSearchHit::ContentLine, hits, int(i + 1));
    }
    return found;
}

bool CTextSearchEngine::SearchLogic(const CZupFunction &function, const stPreparedSearch &search,
                                    SearchHits &hits) const
{
    // The list may hold the header and content hits of the same function, so the answer compares
    // sizes instead of testing for an empty list.
    const size_t first = hits.size();
    const QList<stLogicLine> &lines = function.Lines;
    search.ReadFirstPartsAhead(lines);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        search.ReadAhead(lines, index);
        const stLogicLine &line = lines[index];
        // An empty part list, from a kind without searched parts or without a ticked detail, makes
        // the loop below do nothing for this line.
        const stPreparedSearch::stPartList &parts = search.logicParts[line.ConstNo];
        const size_t lineFirst = hits.size();
        // The parts are searched one by one, so an occurrence cannot reach from one part into the
        // next.
        for (uint8_t i = 0; i < parts.count; ++i)
            FindOccurrences(line.Parts[parts.parts[i]].Text, search, hits, parts.parts[i]);
        // Results texts are built just for lines with hits, after the whole line was searched,
        // because their numbering runs across its parts.
        if (hits.size() != lineFirst)
            DescribeLogicHits(function, int(index), search, hits, lineFirst);
    }
    return hits.size() > first;
}

// The hits of one logic line from first on: the first shows the line, the others their ordinal in it.
void CTextSearchEngine::DescribeLogicHits(const CZupFunction &function, int index,
                                          const stPreparedSearch &search, SearchHits &hits,
                                          size_t first) const
{
    const QString lineNumber = QString::number(index + 1);
    for (size_t n = first; n < hits.size(); ++n) {
        stSearchHit &hit = hits[n];
        // The number shown counts through the line, while hit.ordinal counts within a part. One
        // hit in part 0 and two in part 2 show the line, then occurrences 2 and 3, but their
        // ordinals are 1, 1 and 2.
        const QString shown = n == first ? LogicLineText(function.Lines[index], search)
                                         : search.OccurrenceText(int(n - first + 1));
        const std::array<QStringView, 2> values{lineNumber, shown};
        hit.text = FillPlaceholders(search.logicLineReport, values);
        // The index is kept counting from 0 although the text shows it from 1; content hits, in
        // contrast, keep the number counted from 1.
        hit.line = int32_t(index);
        // Taken from the options of this search, so in RunSearch the hits share the text of their
        // own worker.
        hit.searchText = search.options.searchText;
        hit.kind = stSearchHit::LogicPart;
        hit.function = &function;
    }
}

// Fills in just the position, ordinal and part of each hit; the callers add the text, line, kind
// and function to the hits behind the size they noted before.
bool CTextSearchEngine::FindOccurrences(QStringView text, const stPreparedSearch &search, SearchHits &hits,
                                        int part)
{
    const auto length = qsizetype(search.needle.size());
    bool found = false;
    int32_t ordinal = 0;
    // Goes on behind the end of the last occurrence, so occurrences do not overlap: "aa" in "aaaa"
    // is found at 0 and 2, not at 1. The end of a hit is the position after its last character.
    for (qsizetype at = search.IndexIn(text, 0); at >= 0; at = search.IndexIn(text, at + length)) {
        stSearchHit hit;
        hit.start = int32_t(at);
        hit.end = int32_t(at + length);
        hit.ordinal = ++ordinal;
        hit.part = part;
        hits.push_back(std::move(hit));
        found = true;
    }
    return found;
}

bool CTextSearchEngine::FindFieldOccurrences(const CZupFunction &function, const QString &text,
                                             const stPreparedSearch &search, int kind, SearchHits &hits,
                                             int lineNumber) const
{
    const size_t first = hits.size();
    if (!FindOccurrences(text, search, hits, 0))
        return false;
    // Starts at the size noted before the search, so hits of earlier fields keep their texts.
    for (size_t i = first; i < hits.size(); ++i) {
        stSearchHit &hit = hits[i];
        if (kind == stSearchHit::ContentLine) {
            const QString shown =
                hit.ordinal == 1 ? ShownContentLine(text) : search.OccurrenceText(hit.ordinal);
            hit.text = FillPlaceholders(search.explanationLineReport, {QString::number(lineNumber), shown});
        } else {
            // A header field is shown whole with its first hit, without the cut that content lines
            // get.
            const QString shown = hit.ordinal == 1 ? text : search.OccurrenceText(hit.ordinal);
            hit.text = HeaderCaption(kind) + QStringLiteral(": ") + shown;
        }
        hit.line = lineNumber;
        hit.searchText = search.options.searchText;
        hit.kind = kind;
        hit.function = &function;
    }
    return true;
}

QString CTextSearchEngine::LogicLineText(const stLogicLine &line, const stPreparedSearch &search)
{
    const int used = UsedPartCount(line.ConstNo);
    // Slot 0 holds the keyword, so part n goes to slot n + 1: the state in part 2 of an If line
    // lands in slot 3, the fourth placeholder. The values are views, valid while the line and the
    // prepared search exist.
    std::array<QStringView, LineLimits::PartCount + 1> values{search.keywords[line.ConstNo]};
    for (int part = 0; part < used; ++part)
        values[size_t(part) + 1] = line.Parts[part].Text;
    // The span ends after the used parts, so the number of values must agree with the placeholders
    // of the kind's format.
    return FillPlaceholders(LineTextFormat(line.ConstNo),
                            std::span<const QStringView>(values.data(), size_t(used) + 1));
}

// ---- Word usage -------------------------------------------------------------

void CTextSearchEngine::ReportWordUsage(bool content, bool logic)
{
    // Collects the hits of the words first and writes them afterwards. The stop flag is looked at
    // between words in both loops, so a word once begun is finished.
    if (!m_sink)
        return;
    const CMessageCatalog &catalog = GetMessageCatalog();
    m_sink->Clear();
    m_lineCount = 0;
    m_sink->MarkWordUsageResults();
    std::vector<const CZupFunction *> functions = CollectAllFunctions(m_data);
    // Sorted once here; the hit lists of a word are gathered in this order and written without
    // further sorting.
    SortInOutlineOrder(functions);

    std::vector<std::pair<QString, WordHits>> words;
    if (content || logic) {
        for (const QString &word : m_data.fuzzwords.words) {
            stSearchOptions options;
            // A word longer than the find field's limit is searched whole.
            options.searchText = word;
            // Nothing but the search text is set, so the logic details searched are those that
            // stSearchOptions ticks by default.
            const stPreparedSearch search(options, m_data.constructionTable);
            WordHits pairs;
            for (const CZupFunction *function : functions)
                CollectWordHits(*function, search, pairs, content, logic);
            words.emplace_back(word, std::move(pairs));
            // Tested after the word was stored. If the flag stays set, the writing loop ends
            // before its first word and the report shows a total of 0.
            if (StopRequested())
                break;
        }
    }
    if (content && logic)
        WriteLine(catalog.TargetExplanationAndLogic());
    else if (content)
        WriteLine(catalog.TargetExplanation());
    else if (logic)
        WriteLine(catalog.TargetLogic());
    WriteLine(QString());
    m_count = 0;
    for (const auto &[word, pairs] : words) {
        if (StopRequested())
            break;
        WriteWordHits(word, pairs);
    }
    // The total is known only now; position 1 places it right after the first line written.
    InsertLine(1, FillPlaceholders(catalog.TotalUsageCount(), {QString::number(m_count)}));
}

// Adds one pair per function, empty lists included, so the pairs keep the order of the functions.
void CTextSearchEngine::CollectWordHits(const CZupFunction &function, const stPreparedSearch &search,
                                        WordHits &pairs, bool content, bool logic) const
{
    SearchHits contentHits;
    SearchHits logicHits;
    if (content)
        SearchContentText(function, search, contentHits);
    if (logic)
        SearchLogic(function, search, logicHits);
    pairs.emplace_back(std::move(contentHits), std::move(logicHits));
}

void CTextSearchEngine::WriteWordHits(const QString &word, const WordHits &pairs)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    WriteLine(catalog.ObscureWord() + QStringLiteral(": ") + word);
    // The position right below the word's own line, where its count goes once its hits are
    // written.
    const int64_t usageLine = m_lineCount;
    qsizetype count = 0;
    for (const auto &[contentHits, logicHits] : pairs) {
        for (const SearchHits *list : {&contentHits, &logicHits}) {
            for (const stSearchHit &hit : *list) {
                // The report has no block headings, so each line carries the label of its
                // function. The search has set the function pointer in each hit it returned.
                WriteHitLine(FillPlaceholders(QStringLiteral("%s %s"), {hit.function->GetLabel(), hit.text}),
                             hit);
                ++count;
            }
        }
    }
    // With no hit nothing was written since the word's line, so adding at the end reaches the same
    // place as inserting.
    if (count == 0)
        WriteLine(UsageLine(0));
    else
        InsertLine(usageLine, UsageLine(count));
    WriteLine(QString());
    // Adds to the total that ReportWordUsage set to 0 before its first word.
    m_count += int32_t(count);
}

// ---- Similar names ----------------------------------------------------------

void CTextSearchEngine::ReportSimilarNames()
{
    if (!m_sink)
        return;
    const CMessageCatalog &catalog = GetMessageCatalog();
    const stSimilarNameSettings &settings = m_data.similar;
    m_sink->Clear();
    m_lineCount = 0;
    WriteLine(catalog.SimilarWordsStartBanner());
    m_count = 0;
    // Complete drops pairs of equal names, and full agreement is taken to leave no other pairs, so
    // comparing would be wasted work.
    const bool nothingCanMatch = settings.Agreement == kFullAgreement && settings.Complete;
    if (!nothingCanMatch) {
        const auto scope = static_cast<ScopeValue>(settings.Scope);
        // With Both, the two passes share m_count, so matches between member names use up part of
        // the limit for state names.
        if (scope == ScopeValue::MemberNames || scope == ScopeValue::Both)
            RunPass(Pass::MemberNames);
        if (scope == ScopeValue::StateNames || scope == ScopeValue::Both)
            RunPass(Pass::StateNames);
    }
    if (m_count > 0)
        WriteLine(QString());
    // CompareNames stops once the count is above Show. With Show at 3, a fourth match is still
    // written, the count becomes 4, and this message takes the place of the closing line.
    if (m_count > settings.Show) {
        const QString limit = QString::number(stSimilarNameSettings::kShowLimit);
        WriteLine(FillPlaceholders(catalog.TooManySimilarWords(), {limit}));
        return;
    }
    WriteLine(FillPlaceholders(catalog.SimilarWordsEndBanner(), {QString::number(m_count)}));
}

void CTextSearchEngine::RunPass(Pass pass)
{
    CompareNames(pass, CollectNames(pass));
}

// Returns the names in the holder's order and, within a function, in line order. An occurrence
// stands for one place in the logic, so a name used twice is in the list twice.
std::vector<CTextSearchEngine::stNameOccurrence> CTextSearchEngine::CollectNames(Pass pass) const
{
    std::vector<stNameOccurrence> names;
    const int32_t minimumLength = m_data.similar.Length;
    // Drops names that are too short before they enter the pairwise comparison, whose work grows
    // with the square of the list.
    auto add = [&](uint64_t id, qsizetype index, const QString &name, const QString &member) {
        if (CharacterCount(name) >= minimumLength)
            names.push_back({id, index, name, member});
    };
    for (const auto &[id, function] : m_data.functionHolder.Functions()) {
        // A case belongs to the innermost switch still open above it.
        QStringList openSwitches;
        for (qsizetype index = 0; index < function.Lines.size(); ++index) {
            const stLogicLine &line = function.Lines[index];
            const auto &parts = line.Parts;
            // The open switches form a stack: a case after an inner switch has ended belongs to
            // the outer one again. An end without an open switch is ignored, so nothing is removed
            // from an empty list.
            if (line.ConstNo == LineKind::Switch)
                openSwitches.append(parts[0].Text);
            else if (line.ConstNo == LineKind::EndSw && !openSwitches.isEmpty())
                openSwitches.removeLast();
            if (pass == Pass::MemberNames) {
                if (HasMemberInPartZero(line.ConstNo))
                    add(id, index, parts[0].Text, QString());
                // Part 0 of the for line was added just above, so the members in parts 4 and 8 are
                // left.
                if (line.ConstNo == LineKind::For) {
                    add(id, index, parts[kForMemberParts[1]].Text, QString());
                    add(id, index, parts[kForMemberParts[2]].Text, QString());
                }
                continue;
            }
            // A case line has its state in part 0 and no member of its own, so it takes the member
            // of the innermost switch. Outside a switch the member is empty.
            if (line.ConstNo == LineKind::Case)
                add(id, index, parts[0].Text, openSwitches.isEmpty() ? QString() : openSwitches.last());
            if (HasStateInPartTwo(line.ConstNo))
                add(id, index, parts[kStateOffset].Text, parts[0].Text);
            if (line.ConstNo == LineKind::For) {
                // Pairs the state in part 6 with the member in part 4, and the state in part 10
                // with the member in part 8.
                for (int member : {kForMemberParts[1], kForMemberParts[2]})
                    add(id, index, parts[member + kStateOffset].Text, parts[member].Text);
            }
        }
    }
    return names;
}

// Compares each name with those after it, so a pair is met once. If A, B and C are all similar,
// A's group lists B and C, B's group lists C, and the count is 3: it counts pairs, not names.
void CTextSearchEngine::CompareNames(Pass pass, const std::vector<stNameOccurrence> &names)
{
    const stSimilarNameSettings &settings = m_data.similar;
    for (size_t i = 0; i < names.size(); ++i) {
        if (StopRequested())
            return;
        const stNameOccurrence &first = names[i];
        if (CharacterCount(first.name) < settings.Length)
            continue;
        bool listed = false;
        for (size_t j = i + 1; j < names.size(); ++j) {
            // Tested before each comparison, so at most one match beyond Show is written; the
            // count also carries over and ends a second pass at once.
            if (m_count > settings.Show)
                return;
            const stNameOccurrence &other = names[j];
            // States are compared just when their members are exactly equal; the same state name
            // under two different members is no match.
            if (pass == Pass::StateNames && other.member != first.member)
                continue;
            if (CharacterCount(other.name) < settings.Length || !AreSimilar(first.name, other.name))
                continue;
            ++m_count;
            // The group's opening lines are written with its first match, so a name without one
            // leaves no trace in the results.
            if (!listed) {
                WriteLine(QString());
                AddNameLine(pass, true, first);
                listed = true;
            }
            AddNameLine(pass, false, other);
        }
    }
}

// With Complete set, equal names are no match; otherwise they are rated like others. The agreement
// is a lower bound that itself counts: at 80, a similarity of 80 is similar.
bool CTextSearchEngine::AreSimilar(const QString &a, const QString &b) const
{
    const stSimilarNameSettings &settings = m_data.similar;
    if (settings.Complete && a == b)
        return false;
    return int64_t(ComputeTextSimilarity(a, b)) >= settings.Agreement;
}

void CTextSearchEngine::AddNameLine(Pass pass, bool first, const stNameOccurrence &occurrence)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const CZupFunction *function = m_data.functionHolder.FindById(occurrence.functionId);
    // A function no longer found by its id leaves the label empty, and the line is still written.
    const QString label = function ? function->GetLabel() : QString();
    const QString line = QString::number(occurrence.lineIndex + 1);
    QString text;
    if (pass == Pass::MemberNames) {
        const QString pattern = first ? catalog.SimilarMemberNameAnd() : catalog.MemberNamesAreSimilar();
        text = FillPlaceholders(pattern, {occurrence.name, label, line});
    } else {
        const QString pattern =
            first ? catalog.SimilarMemberStateNameAnd() : catalog.SameMemberStateNamesAreSimilar();
        // A state line takes four values, the member ahead of the state name, where a member line
        // takes three.
        text = FillPlaceholders(pattern, {occurrence.member, occurrence.name, label, line});
    }
    // The line index goes to the sink counting from 0, while the text shows it from 1.
    WriteLine(text, occurrence.functionId, occurrence.lineIndex);
}

// Without a flag no stop is requested; with one, the value kStop alone counts. RunSearch does not
// ask, just the two reports do.
bool CTextSearchEngine::StopRequested() const
{
    return m_stopFlag && m_stopFlag->load(std::memory_order_relaxed) == kStop;
}
