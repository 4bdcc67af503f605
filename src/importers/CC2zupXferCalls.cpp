// The function index, the calls between the functions, the two dumps and the outline
// of the logic text.

#include "catalogue/CMessageCatalog.h"
#include "importers/C2zupText.h"
#include "importers/CC2zupXfer.h"
#include "importers/CLogicLineTally.h"
#include "importers/CWriteZupLogic.h"
#include "importers/LogicTextReadBack.h"
#include "model/CsvUtilities.h"
#include "model/TreeLimits.h"

#include <algorithm>

using namespace C2zupText;

namespace {

// A head is looked for this far back from its "{": a parameter list is never longer.
constexpr qsizetype kMaxHeadLookBack = 4096;

const QString kSeparator = QString(62, u'-');

constexpr qsizetype kMaxOutlineLevel = qsizetype(TreeLimits::Depth) - 1;

bool IsNoFunctionHead(const QString &head)
{
    static const QStringList keywords = {QStringLiteral("if("), QStringLiteral("for("),
                                         QStringLiteral("while("), QStringLiteral("catch("),
                                         QStringLiteral("switch(")};
    return head.isEmpty() || std::any_of(keywords.begin(), keywords.end(),
                                         [&](const QString &keyword) { return head.startsWith(keyword); });
}

QString NameKey(const QString &head)
{
    if (head.contains(QStringLiteral("::")))
        return QString();
    return head.left(head.indexOf(u'(') + 1);
}

// The "(" that opens the list the ")" at close ends; -1 when there is none after low.
qsizetype MatchingOpenParen(QStringView text, const CLiteralRanges &literals, qsizetype close, qsizetype low)
{
    int depth = 0;
    for (qsizetype i = close; i >= low; --i) {
        if (literals.Contains(i))
            continue;
        if (text[i] == u')')
            ++depth;
        else if (text[i] == u'(' && --depth == 0)
            return i;
    }
    return -1;
}

// The text between the "(" at open and its ")", with the position after that ")".
std::pair<QString, qsizetype> Parenthesized(QStringView text, const CLiteralRanges &literals, qsizetype open,
                                            qsizetype limit)
{
    int depth = 0;
    qsizetype lastClose = -1;
    for (qsizetype i = open; i < limit; ++i) {
        if (const qsizetype end = literals.LiteralEnd(i); end >= 0) {
            i = end;
            continue;
        }
        if (text[i] == u'(') {
            ++depth;
        } else if (text[i] == u')') {
            lastClose = i;
            if (--depth == 0)
                return {text.mid(open + 1, i - open - 1).toString(), i + 1};
        }
    }
    if (lastClose < 0)
        return {text.mid(open + 1, limit - open - 1).toString(), limit};
    return {text.mid(open + 1, lastClose - open - 1).toString(), lastClose + 1};
}

const std::vector<CC2zupXfer::stConditionKeyword> &ConditionKeywords()
{
    using X = CC2zupXfer;
    static const std::vector<X::stConditionKeyword> keywords = {
        {QStringLiteral(" if("), X::KeywordIf},          {QStringLiteral(" else "), X::KeywordElse},
        {QStringLiteral(" else if("), X::KeywordElseIf}, {QStringLiteral(" for("), X::KeywordFor},
        {QStringLiteral(" while("), X::KeywordWhile},    {QStringLiteral(" switch("), X::KeywordSwitch}};
    return keywords;
}

qsizetype CountBetween(const std::vector<qsizetype> &sorted, qsizetype from, qsizetype to)
{
    return std::lower_bound(sorted.begin(), sorted.end(), to) -
           std::lower_bound(sorted.begin(), sorted.end(), from);
}

} // namespace

// True when a "{" and as many "}" as "{" lie between the two positions: a closed branch.
bool CC2zupXfer::BracesBalance(const stScannedText &file, qsizetype from, qsizetype to)
{
    const qsizetype opens = CountBetween(file.opens, from, to);
    return opens > 0 && opens == CountBetween(file.closes, from, to);
}

stC2zupOutput CC2zupXfer::Convert()
{
    stC2zupOutput output;
    for (std::size_t i = 0; i < m_headers.size(); ++i) {
        const int at = kHeadersAt + int((kSourcesAt - kHeadersAt) * i / m_headers.size());
        if (!Step(at, at, 0, 1))
            break;
        ReadHeaderDefines(m_headers[i], at);
    }
    output.defineDump = DumpHeaderDefines();
    for (std::size_t i = 0; i < m_sources.size() && !m_stopped; ++i) {
        if (!output.error.isEmpty())
            break;
        const int at = kSourcesAt + int((kCallsAt - kSourcesAt) * i / m_sources.size());
        if (!Step(at, at, 0, 1))
            break;
        const stSourceFile &source = m_sources[i];
        m_top.push_back({source.path, int(m_functions.size()), -1, Preprocess(source.raw, at)});
        output.error = ScanFunctionHeads(int(m_top.size()) - 1);
        if (m_top.back().first == int(m_functions.size()))
            m_top.pop_back();
        else
            m_top.back().last = int(m_functions.size()) - 1;
    }
    if (output.error.isEmpty() && !m_stopped) {
        AnalyseCalls();
        output.callDump = DumpCallTable();
        output.logicText = WriteLogicText(output.error);
    }
    if (m_stopped) {
        output = stC2zupOutput();
        output.stopped = true;
    }
    m_sources.clear();
    m_headers.clear();
    m_headerDefines.clear();
    m_headerKeys.clear();
    m_top.clear();
    m_functions.clear();
    m_nameKeys.clear();
    m_calls.clear();
    return output;
}

std::optional<CC2zupXfer::stFunctionEntry> CC2zupXfer::FindNextFunctionHead(const stScannedText &file,
                                                                            qsizetype &from) const
{
    const QStringView text = file.text;
    qsizetype search = from;
    while (true) {
        const qsizetype brace = FindOutside(text, file.literals, u'{', search, text.size());
        if (brace == kNone)
            return std::nullopt;
        search = brace + 1;
        const qsizetype low = std::max(from, brace - kMaxHeadLookBack);
        // Blanks between the parameter list and its "{" are no part of the head.
        qsizetype k = brace - 1;
        while (k >= low && text[k] == u' ')
            --k;
        if (k < low)
            continue;
        qsizetype close = -1;
        if (text[k] == u')') {
            close = k;
        } else if (k - 4 >= low && text.mid(k - 4, 5) == u"const" &&
                   (k - 5 < 0 || !C2zupText::IsIdentifierChar(text[k - 5]))) {
            close = FindLastOutside(text, file.literals, u')', low, k - 4);
        }
        if (close < 0)
            continue;
        const qsizetype open = MatchingOpenParen(text, file.literals, close, low);
        if (open < 0)
            continue;
        qsizetype start = open;
        // Line ends are gone, so a statement after a "{" starts right at it: "{if(a){" holds no head
        // "{if(a)".
        while (start > low && !QStringView(u" :;{}\"").contains(text[start - 1]))
            --start;
        stFunctionEntry entry;
        entry.head = text.mid(start, k + 1 - start).toString();
        entry.position = start;
        entry.headEnd = k + 1;
        entry.bodyOpen = brace;
        from = k + 1;
        return entry;
    }
}

QString CC2zupXfer::ScanFunctionHeads(int fileIndex)
{
    const stScannedText &file = m_top[fileIndex].scanned;
    qsizetype from = 0;
    // The ends of the bodies that hold the head found last: each body is translated on
    // its own, so a head inside another one's body has its text translated once more.
    std::vector<qsizetype> enclosing;
    while (std::optional<stFunctionEntry> entry = FindNextFunctionHead(file, from)) {
        if (IsNoFunctionHead(entry->head))
            continue;
        while (!enclosing.empty() && enclosing.back() < entry->position)
            enclosing.pop_back();
        if (enclosing.size() >= size_t(kMaxNesting))
            return kTooDeepHeadsMessage.arg(entry->head).arg(kMaxNesting);
        const qsizetype close = ClosingBrace(file.braces, entry->bodyOpen);
        enclosing.push_back(close == kNone ? file.text.size() : close);
        entry->file = fileIndex;
        if (const QString key = NameKey(entry->head); !key.isEmpty())
            m_nameKeys.insert(key, int(m_functions.size()));
        m_functions.push_back(*entry);
    }
    return {};
}

void CC2zupXfer::AnalyseCalls()
{
    for (const stTopTBL &top : m_top) {
        const QStringView text = top.scanned.text;
        for (int f = top.first; f <= top.last; ++f) {
            if (!Step(kCallsAt, kCallDumpAt, f, qsizetype(m_functions.size())))
                return;
            stFunctionEntry &function = m_functions[f];
            function.firstCall = int(m_calls.size());
            const qsizetype end = f < top.last ? m_functions[f + 1].position : text.size();
            std::optional<std::vector<stConditionBlock>> blocks;
            for (qsizetype paren = FindOutside(text, top.scanned.literals, u'(', function.headEnd, end);
                 paren != kNone; paren = FindOutside(text, top.scanned.literals, u'(', paren + 1, end)) {
                if (paren > 0 && text[paren - 1] == u'(')
                    continue;
                const qsizetype wordStart = FindWordStart(text, paren);
                const QString key = text.mid(wordStart, paren + 1 - wordStart).toString();
                auto callee = m_nameKeys.find(key);
                if (callee == m_nameKeys.end())
                    continue;
                if (!blocks)
                    blocks = ConditionBlocks(top.scanned,
                                             FindConditionKeywords(top.scanned, function.bodyOpen, end));
                m_calls.push_back(
                    {*callee, f, CollectCallConditions(top.scanned, *blocks, key.chopped(1), paren)});
            }
            function.lastCall = int(m_calls.size()) > function.firstCall ? int(m_calls.size()) - 1 : -1;
        }
    }
}

std::vector<CC2zupXfer::stKeywordHit> CC2zupXfer::FindConditionKeywords(const stScannedText &file,
                                                                        qsizetype from, qsizetype to) const
{
    std::vector<stKeywordHit> hits;
    for (const stConditionKeyword &keyword : ConditionKeywords()) {
        for (qsizetype at = FindOutside(file.text, file.literals, keyword.text, from, to); at != kNone;
             at = FindOutside(file.text, file.literals, keyword.text, at + 1, to))
            hits.push_back({at, &keyword});
    }
    // " else if(" and " else " start at one place: the else-if stands alone there.
    std::sort(hits.begin(), hits.end(), [](const stKeywordHit &a, const stKeywordHit &b) {
        return a.position != b.position ? a.position < b.position : a.keyword->kind > b.keyword->kind;
    });
    hits.erase(
        std::unique(hits.begin(), hits.end(),
                    [](const stKeywordHit &a, const stKeywordHit &b) { return a.position == b.position; }),
        hits.end());
    return hits;
}

std::vector<CC2zupXfer::stConditionBlock> CC2zupXfer::ConditionBlocks(const stScannedText &file,
                                                                      const std::vector<stKeywordHit> &hits)
{
    const QStringView text = file.text;
    std::vector<stConditionBlock> blocks;
    qsizetype pos = 0;
    for (const stKeywordHit &hit : hits) {
        if (hit.position < pos)
            continue;
        const int kind = hit.keyword->kind;
        const qsizetype at = hit.position;
        QString condition;
        qsizetype blockStart = at + 5;
        if (kind == KeywordElse) {
            pos = at + hit.keyword->text.size() - 1;
        } else {
            const auto [inner, after] =
                Parenthesized(text, file.literals, at + hit.keyword->text.size() - 1, text.size());
            condition = inner;
            pos = after;
            blockStart = after - 1;
            if (kind == KeywordWhile && QString(condition).remove(u' ') == u"1")
                continue;
        }
        const qsizetype brace = FindOutside(text, file.literals, u'{', blockStart, text.size());
        const qsizetype semicolon = FindOutside(text, file.literals, u';', blockStart, text.size());
        const qsizetype blockEnd = brace < semicolon ? ClosingBrace(file.braces, brace) : semicolon;
        blocks.push_back({kind, at, std::move(condition), blockStart, blockEnd});
    }
    return blocks;
}

QStringList CC2zupXfer::CollectCallConditions(const stScannedText &file,
                                              const std::vector<stConditionBlock> &blocks,
                                              const QString &calleeName, qsizetype callPosition)
{
    QStringList conditions;
    // The if and else-if blocks before the call, the chain an else belongs to.
    std::vector<const stConditionBlock *> records;
    for (const stConditionBlock &block : blocks) {
        if (block.position >= callPosition)
            break;
        const int kind = block.kind;
        if (kind == KeywordIf || kind == KeywordElseIf)
            records.push_back(&block);
        if (callPosition < block.blockStart || callPosition > block.blockEnd)
            continue;
        const qsizetype named = block.condition.indexOf(calleeName + u'(');
        if (named == 0 || named == 1)
            continue;
        if (kind != KeywordElse)
            conditions.append(QString(block.condition).replace(u',', u'，'));
        if (kind != KeywordElse && kind != KeywordElseIf)
            continue;
        if (kind == KeywordElseIf)
            records.pop_back();
        qsizetype current = block.position;
        for (auto record = records.rbegin(); record != records.rend(); ++record) {
            if (BracesBalance(file, (*record)->position, current)) {
                conditions.append(QStringLiteral("￢(") + QString((*record)->condition).replace(u',', u'，') +
                                  u')');
                current = (*record)->position;
            }
            if ((*record)->kind == KeywordIf)
                break;
        }
    }
    return conditions;
}

QString CC2zupXfer::DumpHeaderDefines() const
{
    QString dump;
    for (const stHeaderRange &header : m_headerDefines) {
        dump += header.path + u'\n' + kSeparator + u'\n';
        for (const stDefineTBL &define : header.defines)
            dump += define.Name + u'\t' + define.Value + u'\n';
        dump += u'\n';
    }
    return dump;
}

QString CC2zupXfer::DumpCallTable()
{
    auto head = [this](int entry) { return QString(m_functions[entry].head).replace(u',', u'，'); };
    auto conditions = [](const stFunctionNameIDXTBL &call) {
        QString text;
        for (const QString &condition : call.conditions)
            text += u',' + condition;
        return text;
    };
    QString dump;
    for (const stTopTBL &top : m_top) {
        dump += top.path + u'\n' + kSeparator + u'\n';
        for (int f = top.first; f <= top.last; ++f) {
            dump += head(f) + u'\n';
            for (int c = m_functions[f].firstCall; c <= m_functions[f].lastCall; ++c)
                dump += u',' + head(m_calls[c].callee) + conditions(m_calls[c]) + u'\n';
        }
        dump += u'\n';
    }
    dump += QStringLiteral("\n\n\n");
    // The calls of each callee in table order: a function's chain of callers is found
    // by looking up the next call of the current one, not by walking every call again.
    std::vector<std::vector<int>> callsOf(m_functions.size());
    for (int c = 0; c < int(m_calls.size()); ++c)
        callsOf[m_calls[c].callee].push_back(c);
    for (int f = 0; f < int(m_functions.size()); ++f) {
        if (!Step(kCallDumpAt, kWritingAt, f, qsizetype(m_functions.size())))
            return {};
        // The chains of callers may repeat one another many times over: the dump ends
        // where it would outgrow what memory a conversion may take.
        if (dump.size() > kMaxLogicTextChars) {
            dump += GetMessageCatalog().CImportCallDumpCut(kMaxLogicTextChars >> 20) + u'\n';
            break;
        }
        dump += head(f) + u'\n';
        int current = f;
        for (int next = 0;;) {
            const std::vector<int> &calls = callsOf[current];
            const auto found = std::lower_bound(calls.begin(), calls.end(), next);
            if (found == calls.end())
                break;
            const stFunctionNameIDXTBL &call = m_calls[*found];
            dump += u',' + head(call.caller) + conditions(call) + u'\n';
            current = call.caller;
            next = *found + 1;
        }
        dump += u'\n';
    }
    // The dump opens in a spreadsheet: a path, head or condition of received sources
    // that would start a formula there is guarded as text.
    QStringList lines = dump.split(u'\n');
    for (QString &line : lines)
        line = GuardCsvLine(line);
    return lines.join(u'\n');
}

QString CC2zupXfer::HeadingName(int entry) const
{
    // The brackets of a Fn line end at the first "]": the name takes full-width ones,
    // in the heading and in every Fn line alike, so that the two still match.
    QString name = m_functions[entry].head;
    name.replace(u'[', u'［');
    name.replace(u']', u'］');
    return name;
}

QString CC2zupXfer::WriteLogicText(QString &error)
{
    for (stFunctionEntry &function : m_functions)
        function.mark = 0;
    for (const stFunctionNameIDXTBL &call : m_calls)
        m_functions[call.callee].mark = 1;

    // Each heading is numbered as the document will show it: the first function that
    // nothing calls is the root <0.>, its callees and every later uncalled function the
    // root's children <1.>, <2.>, and so on down, so that every label names its own heading.
    QStringList out;
    struct Frame
    {
        std::vector<int> callees;
        std::size_t next = 0;
        QString prefix;
    };
    int topNumber = 1;
    bool rootWritten = false;
    std::vector<Frame> frames;
    qsizetype counted = 0;
    qsizetype written = 0;
    qsizetype bodies = 0;
    CLogicLineTally tally;
    // False, with error set, once a body is nested too deeply or the text grows past the
    // logic text reader's cap (a chain of heads numbers each deeper than the last) or
    // its line limit, and when the step hook stops the conversion.
    auto open = [&](int entry, const QString &prefix) {
        if (!Step(kWritingAt, kWrittenAt, bodies++, qsizetype(m_functions.size())))
            return false;
        error = WriteFunctionBody(out, m_functions[entry]);
        if (!error.isEmpty())
            return false;
        for (; counted < out.size(); ++counted) {
            written += out[counted].size() + 1;
            tally.Add(out[counted]);
        }
        if (written > kMaxLogicTextChars) {
            error = kTooLargeLogicMessage.arg(kMaxLogicTextChars >> 20);
            return false;
        }
        if (tally.PastLimit()) {
            error = GetMessageCatalog().CImportLogicPastLimit(CWriteZupLogic::kMaxLogicLines,
                                                              m_functions[entry].head);
            return false;
        }
        Frame frame;
        frame.prefix = prefix;
        for (int c = m_functions[entry].firstCall; c <= m_functions[entry].lastCall; ++c) {
            const int callee = m_calls[c].callee;
            if (m_functions[callee].mark == 2)
                continue;
            m_functions[callee].mark = 2;
            frame.callees.push_back(callee);
        }
        frames.push_back(std::move(frame));
        return true;
    };
    // False, with error set, when the heading just written would not read back as one.
    auto heading = [&](int entry) {
        if (LogicTextReadBack::ReadsAsHeading(out.last()))
            return true;
        const stFunctionEntry &function = m_functions[entry];
        error = GetMessageCatalog().CImportLineNotReadBack(
            m_top[function.file].path, SourceLine(function.file, function.position), out.last());
        return false;
    };
    for (int f = 0; f < int(m_functions.size()); ++f) {
        if (m_functions[f].mark != 0)
            continue;
        QString number;
        if (rootWritten) {
            number = QString::number(topNumber++) + u'.';
            out.append(u'<' + number + u'>' + HeadingName(f));
        } else {
            rootWritten = true;
            out.append(QStringLiteral("<0.>") + HeadingName(f));
        }
        if (!heading(f))
            return {};
        if (!open(f, number))
            return {};
        while (!frames.empty()) {
            Frame &frame = frames.back();
            if (frame.next == frame.callees.size()) {
                frames.pop_back();
                continue;
            }
            const int callee = frame.callees[frame.next++];
            // Below the deepest level a document may hold, a callee starts a tree of its own.
            const bool tooDeep = frame.prefix.count(u'.') >= kMaxOutlineLevel;
            const QString calleeNumber = frame.prefix.isEmpty() || tooDeep
                                             ? QString(QString::number(topNumber++) + u'.')
                                             : QString(frame.prefix + QString::number(frame.next) + u'.');
            out.append(u'<' + calleeNumber + u'>' + HeadingName(callee));
            if (!heading(callee))
                return {};
            if (!open(callee, calleeNumber))
                return {};
        }
    }
    return out.isEmpty() ? QString() : out.join(u'\n') + u'\n';
}
