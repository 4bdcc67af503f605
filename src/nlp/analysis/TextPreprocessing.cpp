#include "nlp/analysis/TextPreprocessing.h"

#include <algorithm>
#include <map>

namespace {

const QString kLineStart = QStringLiteral("行頭");
const QString kLineEnd = QStringLiteral("行末");
const QString kTemporarySave = QStringLiteral("一時退避");
const QString kRequired = QStringLiteral("必須");
const QString kOptional = QStringLiteral("任意");
const QString kFree = QStringLiteral("自由");
const QString kComment = QStringLiteral("コメント");
const QString kOutput = QStringLiteral("出力");
const QString kLineFeedItem = QStringLiteral("改行");
const QString kFullStop = QStringLiteral("。");

constexpr int kKeyLength = 8;
// A text the patterns have grown beyond this is no requirements text any
// more; nor is one grown to many times its length.
constexpr qsizetype kMaxPreprocessedLength = 4 * 1024 * 1024;
constexpr qsizetype kGrowthLimit = 64;
constexpr qsizetype kGrowthAllowance = 4096;

using Captures = std::map<QString, QString>;

QStringList NonEmptyFrom(const QStringList &fields, qsizetype first)
{
    QStringList items;
    for (qsizetype i = first; i < fields.size(); ++i) {
        if (!fields[i].isEmpty())
            items.append(fields[i]);
    }
    return items;
}

bool IsPatternDirective(const QString &directive)
{
    for (const QString &word :
         {kLineStart, kLineEnd, kTemporarySave, kRequired, kOptional, kFree, kComment}) {
        if (directive == word)
            return true;
    }
    return false;
}

void AddElement(stPreprocessPattern &pattern, const QStringList &row, int32_t kind)
{
    if (row.size() < 2 && kind != stPatternElement::Free)
        return;
    stPatternElement element;
    element.Kind = kind;
    element.CaptureName = row.value(1);
    if (kind != stPatternElement::Free) {
        const QStringList alternatives = NonEmptyFrom(row, 2);
        element.Alternatives.insert(alternatives.begin(), alternatives.end());
    }
    pattern.Elements.push_back(element);
}

// The first alternative, in ascending order, that the text has at the position.
const QString *FittingAlternative(const stPatternElement &element, const QString &text, qsizetype position)
{
    const QStringView rest = QStringView(text).mid(position);
    for (const QString &alternative : element.Alternatives) {
        if (rest.startsWith(alternative))
            return &alternative;
    }
    return nullptr;
}

// Moves the cursor over a free element up to where the next, required element fits.
bool MatchFree(const stPatternElement &element, const stPatternElement *next, const QString &text,
               qsizetype &cursor, Captures &captures)
{
    if (!next || next->Kind != stPatternElement::Required)
        return true;
    for (qsizetype offset = 0; cursor + offset < text.size(); ++offset) {
        if (FittingAlternative(*next, text, cursor + offset)) {
            QString captured = text.mid(cursor, offset);
            captured.remove(u'\r');
            captured.remove(u'\n');
            captures.try_emplace(element.CaptureName, captured);
            cursor += offset;
            return true;
        }
        if (text.at(cursor + offset) == kFullStop.at(0))
            return false;
    }
    return false;
}

bool MatchElements(const stPreprocessPattern &pattern, const QString &text, qsizetype &cursor,
                   Captures &captures)
{
    const std::vector<stPatternElement> &elements = pattern.Elements;
    for (size_t i = 0; i < elements.size(); ++i) {
        const stPatternElement &element = elements[i];
        if (element.Kind == stPatternElement::Free) {
            if (!MatchFree(element, i + 1 < elements.size() ? &elements[i + 1] : nullptr, text, cursor,
                           captures))
                return false;
            continue;
        }
        if (element.Kind == stPatternElement::Optional)
            captures.try_emplace(element.CaptureName, QString());
        const QString *fit = FittingAlternative(element, text, cursor);
        if (!fit) {
            if (element.Kind == stPatternElement::Required)
                return false;
            continue;
        }
        if (element.Kind == stPatternElement::Optional)
            captures[element.CaptureName] = *fit;
        else
            captures.try_emplace(element.CaptureName, *fit);
        cursor += fit->size();
    }
    return true;
}

QString BuildReplacement(const stPreprocessPattern &pattern, const Captures &captures)
{
    QString replacement;
    for (const QString &item : pattern.OutputItems) {
        if (item == kLineFeedItem) {
            replacement += u'\n';
            continue;
        }
        const auto captured = captures.find(item);
        replacement += captured != captures.end() ? captured->second : item;
    }
    return replacement;
}

// The pattern over the whole text; nothing when it keeps matching its own output.
std::optional<QString> ApplyPattern(const stPreprocessPattern &pattern, const QString &text,
                                    TemporarySaveTable &saves)
{
    QString current = text;
    qsizetype position = 0;
    // Each match of a sound pattern takes at least one character of the text it started with.
    qsizetype matchesLeft = text.size() + 1;
    // Every match copies the text, so a text that keeps growing costs its length
    // at each match: it may grow to many times its length, not without end.
    const qsizetype longest = std::min(kMaxPreprocessedLength, kGrowthLimit * text.size() + kGrowthAllowance);
    while (position < current.size()) {
        stPatternMatch match = MatchPatternAt(pattern, current, position, saves);
        if (!match.Matched) {
            ++position;
            continue;
        }
        if (--matchesLeft < 0 || match.Text.size() > longest)
            return std::nullopt;
        current = std::move(match.Text);
        position = match.Next;
    }
    return current;
}

} // namespace

bool stPreprocessPattern::CanMatchEmpty() const
{
    for (const stPatternElement &element : Elements) {
        if (element.Kind == stPatternElement::Required)
            return false;
    }
    return true;
}

std::mt19937 &TemporaryKeyEngine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void SeedTemporaryKeys(uint32_t seed)
{
    TemporaryKeyEngine().seed(seed);
}

QString MakeTemporaryKey()
{
    std::uniform_int_distribution<int> letter(0, 25);
    QString key;
    for (int i = 0; i < kKeyLength; ++i)
        key += QChar(u'a' + letter(TemporaryKeyEngine()));
    return key;
}

std::vector<stPreprocessPattern> ReadPreprocessPatterns(const QList<QStringList> &rows)
{
    std::vector<stPreprocessPattern> patterns;
    stPreprocessPattern pattern;
    int64_t firstRow = -1;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QStringList &row = rows[index];
        const QString directive = row.value(0);
        if (IsPatternDirective(directive) && firstRow < 0)
            firstRow = index;
        if (directive == kLineStart)
            pattern.LineStart = 1;
        else if (directive == kLineEnd)
            pattern.LineEnd = 1;
        else if (directive == kTemporarySave)
            pattern.TemporarySave = 1;
        else if (directive == kRequired)
            AddElement(pattern, row, stPatternElement::Required);
        else if (directive == kOptional)
            AddElement(pattern, row, stPatternElement::Optional);
        else if (directive == kFree)
            AddElement(pattern, row, stPatternElement::Free);
        else if (directive == kOutput) {
            pattern.OutputItems = NonEmptyFrom(row, 1);
            pattern.FirstRow = firstRow;
            pattern.OutputRow = index;
            patterns.push_back(std::move(pattern));
            pattern = {};
            firstRow = -1;
        }
    }
    return patterns;
}

std::optional<stPatternMatch> MatchPattern(const stPreprocessPattern &pattern, const QString &text,
                                           qsizetype position, TemporarySaveTable &saves)
{
    qsizetype cursor = position;
    Captures captures;
    if (!MatchElements(pattern, text, cursor, captures))
        return std::nullopt;
    QString replacement = BuildReplacement(pattern, captures);
    if (pattern.TemporarySave) {
        QString key = MakeTemporaryKey();
        while (saves.count(key))
            key = MakeTemporaryKey();
        saves.emplace(key, replacement);
        replacement = key;
    }
    stPatternMatch match;
    match.Matched = true;
    match.Text = text.left(position) + replacement + text.mid(cursor);
    match.Next = position + replacement.size();
    return match;
}

stPatternMatch MatchPatternAt(const stPreprocessPattern &pattern, const QString &text, qsizetype position,
                              TemporarySaveTable &saves)
{
    if (pattern.LineStart && position > 0 && text.at(position - 1) != u'\n')
        return {false, text, position};
    std::optional<stPatternMatch> match = MatchPattern(pattern, text, position, saves);
    if (!match)
        return {false, text, position};
    if (!pattern.LineStart && pattern.LineEnd) {
        const qsizetype end = match->Next;
        if (end < match->Text.size() && match->Text.at(end) != u'\n') {
            // The key drawn for a match that does not count must not stay in the table.
            if (pattern.TemporarySave)
                saves.erase(match->Text.mid(position, end - position));
            return {false, text, position};
        }
        match->Next = 0;
    }
    return *match;
}

QString PreprocessText(const QString &text, const QList<QStringList> &rows, std::set<uint64_t> &report,
                       TemporarySaveTable &saves, stPreprocessRefusals *refusals)
{
    report.clear();
    QString result = text;
    for (const stPreprocessPattern &pattern : ReadPreprocessPatterns(rows)) {
        if (pattern.CanMatchEmpty()) {
            if (refusals)
                refusals->EmptyMatchRows.push_back(pattern.ShownRow());
            continue;
        }
        std::optional<QString> applied = ApplyPattern(pattern, result, saves);
        if (!applied) {
            if (refusals)
                refusals->RunawayRows.push_back(pattern.ShownRow());
            continue;
        }
        if (*applied != result)
            report.insert(uint64_t(pattern.FirstRow));
        result = std::move(*applied);
    }
    return result;
}
