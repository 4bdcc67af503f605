/*
 * Finds markers, braces and word starts in source text, and makes pieces of it fit for logic
 * lines. The searches ask CLiteralRanges about each hit and go on past the literal when it lies in
 * one, so the ranges must have been made from the very text that is passed. MatchBraces pairs the
 * braces in one pass, and ClosingBrace then looks single ones up in its result. Forward searches
 * report a miss as kNone, a large positive number, but FindLastOutside reports -1, so callers must
 * test for the right one.
 */
#include "importers/C2zupText.h"

#include <algorithm>

namespace C2zupText {

namespace {

qsizetype MarkerLength(QChar)
{
    return 1;
}

qsizetype MarkerLength(QStringView marker)
{
    // An empty marker counts as 1, so that the searched part still reaches up to the limit.
    return std::max<qsizetype>(marker.size(), 1);
}

// Shared by both FindOutside overloads. The text is cut so that a marker starting just before the
// limit still fits: with limit 10 and a marker of 3 the first 12 characters are searched, and a
// hit at 9 covers 9 to 11.
template <class Marker>
qsizetype FindOutsideImpl(QStringView text, const CLiteralRanges &literals, Marker marker, qsizetype from,
                          qsizetype limit)
{
    limit = std::min(limit, text.size());
    // Only a marker that starts before the limit counts, so the search stops there.
    const QStringView searched =
        text.first(std::clamp(limit + MarkerLength(marker) - 1, qsizetype(0), text.size()));
    while (from < limit) {
        const qsizetype hit = searched.indexOf(marker, from);
        if (hit < 0 || hit >= limit)
            return kNone;
        const qsizetype literalEnd = literals.LiteralEnd(hit);
        if (literalEnd < 0)
            return hit;
        // LiteralEnd gives the literal's last position, so the search resumes one after it.
        from = literalEnd + 1;
    }
    return kNone;
}

bool IsWordDelimiter(QChar c)
{
    // A "{" ends a word as a "}" does: "{if(a)" right after a body's brace is an if.
    static const QString delimiters = QStringLiteral(" !(&|+-*/;{}=><':");
    return delimiters.contains(c);
}

} // namespace

qsizetype FindOutside(QStringView text, const CLiteralRanges &literals, QStringView marker, qsizetype from,
                      qsizetype limit)
{
    // A negative start would make indexOf count from the end of the text, so it is raised to 0.
    return FindOutsideImpl(text, literals, marker, std::max<qsizetype>(from, 0), limit);
}

qsizetype FindOutside(QStringView text, const CLiteralRanges &literals, QChar marker, qsizetype from,
                      qsizetype limit)
{
    return FindOutsideImpl(text, literals, marker, std::max<qsizetype>(from, 0), limit);
}

qsizetype FindFirstOfOutside(QStringView text, const CLiteralRanges &literals, QStringView markers,
                             qsizetype from, qsizetype limit)
{
    limit = std::min(limit, text.size());
    for (qsizetype i = std::max<qsizetype>(from, 0); i < limit; ++i) {
        if (!markers.contains(text[i]))
            continue;
        const qsizetype literalEnd = literals.LiteralEnd(i);
        if (literalEnd < 0)
            return i;
        // The loop's own step then moves past the literal's last character.
        i = literalEnd;
    }
    return kNone;
}

qsizetype FindLastOutside(QStringView text, const CLiteralRanges &literals, QChar marker, qsizetype low,
                          qsizetype high)
{
    // Goes back one character at a time, as the ranges are asked only whether a position lies in a
    // literal, not where that literal starts.
    for (qsizetype i = std::min(high, text.size()) - 1; i >= std::max<qsizetype>(low, 0); --i) {
        if (text[i] == marker && !literals.Contains(i))
            return i;
    }
    return -1;
}

std::vector<std::pair<qsizetype, qsizetype>> MatchBraces(QStringView text, const CLiteralRanges &literals)
{
    std::vector<std::pair<qsizetype, qsizetype>> braces;
    // Indexes into braces, not text positions, so a "}" can fill in the entry of its "{".
    std::vector<std::size_t> open;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'{' && c != u'}')
            continue;
        if (const qsizetype literalEnd = literals.LiteralEnd(i); literalEnd >= 0) {
            i = literalEnd;
            continue;
        }
        if (c == u'{') {
            open.push_back(braces.size());
            // Entered when the "{" is met, which keeps the list sorted by opening position as
            // ClosingBrace needs. "{a{b}" gives (0, kNone) and (2, 4).
            braces.emplace_back(i, kNone);
        } else if (!open.empty()) {
            // A "}" closes the innermost open brace; one with nothing open is ignored.
            braces[open.back()].second = i;
            open.pop_back();
        }
    }
    return braces;
}

qsizetype ClosingBrace(const std::vector<std::pair<qsizetype, qsizetype>> &braces, qsizetype open)
{
    auto found =
        std::lower_bound(braces.begin(), braces.end(), open,
                         [](const auto &brace, qsizetype position) { return brace.first < position; });
    // The binary search gives the next brace at or after the position, so a position that holds no
    // listed "{" must be turned away here.
    if (found == braces.end() || found->first != open)
        return kNone;
    return found->second;
}

qsizetype FindWordStart(QStringView text, qsizetype paren)
{
    if (paren <= 0)
        return paren;
    const QChar before = text[paren - 1];
    // A doubled sign counts as a word of its own: "++(" gives 0, while "+(" gives the parenthesis
    // itself, meaning an empty word.
    if (before == u'+' || before == u'-')
        return paren >= 2 && text[paren - 2] == before ? paren - 2 : paren;
    qsizetype i = paren - 1;
    while (i >= 0) {
        const QChar c = text[i];
        // "->" belongs to the word: p->Run( is the word p->Run.
        if (c == u'>' && i > 0 && text[i - 1] == u'-') {
            i -= 2;
            continue;
        }
        if (IsWordDelimiter(c))
            break;
        --i;
    }
    // For "p->Run(" the walk passes "Run", jumps over the arrow and "p", and ends at -1, giving 0.
    // A delimiter right before the parenthesis gives the parenthesis.
    return i + 1;
}

QString CleanLogicText(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    // A block's "{" before the text is dropped; a braced initialiser ("{1, 2}") keeps its own.
    if (start < text.size() && text[start] == u'{' && !text.contains(u'}')) {
        ++start;
        while (start < text.size() && text[start] == u' ')
            ++start;
    }
    qsizetype end = text.size();
    while (end > start && text[end - 1] == u' ')
        --end;
    QString cleaned = text.mid(start, end - start).toString();
    // Square brackets enclose the parts of a logic line, so those in the text become full-width
    // look-alikes.
    cleaned.replace(u'[', u'［');
    cleaned.replace(u']', u'］');
    // Braces as well: "= {1, 2}" would otherwise lose its "}" to the state's closing bracket.
    cleaned.replace(u'{', u'｛');
    cleaned.replace(u'}', u'｝');
    // The two-character signs go first; once "<" is replaced alone, "<=" would no longer be found.
    // "{ a<=b " ends as "a≦b".
    cleaned.replace(QStringLiteral("<="), QStringLiteral("≦"));
    cleaned.replace(QStringLiteral(">="), QStringLiteral("≧"));
    cleaned.replace(u'<', u'＜');
    cleaned.replace(u'>', u'＞');
    return cleaned;
}

} // namespace C2zupText
