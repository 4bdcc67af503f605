#include "nlp/analysis/CPatternPass.h"

#include "nlp/analysis/CGapText.h"

#include <algorithm>

namespace {

const QString kLineFeedItem = QStringLiteral("改行");
constexpr char16_t kFullStop = u'。';

// A text the patterns have grown beyond this is no requirements text any
// more; nor is one grown to many times its length.
constexpr qsizetype kMaxPreprocessedLength = 4 * 1024 * 1024;
constexpr qsizetype kGrowthLimit = 64;
constexpr qsizetype kGrowthAllowance = 4096;

// The first alternative, in ascending order, that the text has at the position.
const QString *FittingAlternative(const stPatternElement &element, QStringView text, qsizetype position)
{
    const QStringView rest = text.sliced(position);
    for (const QString &alternative : element.Alternatives) {
        if (rest.startsWith(alternative))
            return &alternative;
    }
    return nullptr;
}

qsizetype LongestAlternative(const stPatternElement &element)
{
    qsizetype longest = 0;
    for (const QString &alternative : element.Alternatives)
        longest = std::max(longest, alternative.size());
    return longest;
}

bool IsFollowedByRequired(const std::vector<stPatternElement> &elements, size_t index)
{
    return index + 1 < elements.size() && elements[index + 1].Kind == stPatternElement::Required;
}

} // namespace

CPatternPass::CPatternPass(const stPreprocessPattern &pattern, TemporarySaveTable &saves)
    : m_pattern(pattern), m_saves(saves), m_stopScans(pattern.Elements.size())
{
    for (const stPatternElement &element : pattern.Elements)
        m_longest.push_back(LongestAlternative(element));
}

std::optional<QString> CPatternPass::Apply(const QString &text)
{
    CGapText current(text);
    // Each match of a sound pattern takes at least one character of the text it started with.
    qsizetype matchesLeft = text.size() + 1;
    // A text that keeps growing may grow to many times its length, not without end.
    const qsizetype longest = std::min(kMaxPreprocessedLength, kGrowthLimit * text.size() + kGrowthAllowance);
    const bool restarts = !m_pattern.LineStart && m_pattern.LineEnd;
    while (current.Position() < current.Size()) {
        const qsizetype position = current.Position();
        stAttempt attempt = Attempt(current);
        if (!attempt.counts) {
            if (restarts)
                RememberReach(position, attempt.reach);
            current.Advance(1);
            continue;
        }
        const QString replacement = Replacement(attempt.captures);
        if (--matchesLeft < 0 || current.Size() - attempt.length + replacement.size() > longest)
            return std::nullopt;
        current.Replace(attempt.length, replacement);
        ForgetFrom(position);
        if (restarts)
            current.Retreat(current.Position() - RestartPoint(position));
    }
    return current.Text();
}

CPatternPass::stAttempt CPatternPass::Attempt(const CGapText &text)
{
    stAttempt attempt;
    const qsizetype origin = text.Position();
    if (m_pattern.LineStart && origin > 0 && text.Before() != u'\n')
        return attempt;
    const QStringView after = text.After();
    if (!MatchElements(after, origin, attempt))
        return attempt;
    if (!m_pattern.LineStart && m_pattern.LineEnd) {
        // The character after the match decides; the replacement goes between them.
        attempt.reach = std::max(attempt.reach, origin + attempt.length + 1);
        if (attempt.length < after.size() && after[attempt.length] != u'\n')
            return attempt;
    }
    attempt.counts = true;
    return attempt;
}

bool CPatternPass::MatchElements(QStringView text, qsizetype origin, stAttempt &attempt)
{
    const std::vector<stPatternElement> &elements = m_pattern.Elements;
    qsizetype cursor = 0;
    Captures &captures = attempt.captures;
    for (size_t i = 0; i < elements.size(); ++i) {
        const stPatternElement &element = elements[i];
        if (element.Kind == stPatternElement::Free) {
            if (!MatchFree(i, text, origin, cursor, attempt))
                return false;
            continue;
        }
        attempt.reach = std::max(attempt.reach, origin + cursor + m_longest[i]);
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
    attempt.length = cursor;
    return true;
}

// Moves the cursor over a free element up to where the next, required element fits;
// a full stop or the end of the text before that fails the match.
bool CPatternPass::MatchFree(size_t index, QStringView text, qsizetype origin, qsizetype &cursor,
                             stAttempt &attempt)
{
    if (!IsFollowedByRequired(m_pattern.Elements, index))
        return true;
    const qsizetype stop = NextStop(index, text, origin, origin + cursor) - origin;
    attempt.reach = std::max(attempt.reach, origin + stop + m_longest[index + 1]);
    if (stop >= text.size() || !FittingAlternative(m_pattern.Elements[index + 1], text, stop))
        return false;
    QString captured = text.sliced(cursor, stop - cursor).toString();
    captured.remove(u'\r');
    captured.remove(u'\n');
    attempt.captures.try_emplace(m_pattern.Elements[index].CaptureName, captured);
    cursor = stop;
    return true;
}

// The first position at or after `from` where the element after the free one fits or a
// full stop stands, or the end of the text; positions are counted from the start of the
// whole text. What an earlier call found is used again while the text there is unchanged.
qsizetype CPatternPass::NextStop(size_t index, QStringView text, qsizetype origin, qsizetype from)
{
    const stPatternElement &next = m_pattern.Elements[index + 1];
    const auto isStop = [&](qsizetype position) {
        return text[position - origin] == kFullStop || FittingAlternative(next, text, position - origin);
    };
    stStopScan &scan = m_stopScans[index];
    const auto found = [&](qsizetype start, qsizetype position, bool hit) {
        scan = {start, position, hit};
        return position;
    };
    const qsizetype end = origin + text.size();
    qsizetype start = from;
    qsizetype position = from;
    if (scan.from >= 0 && from <= scan.to) {
        for (; position < scan.from; ++position) {
            if (isStop(position))
                return found(start, position, true);
        }
        start = std::min(from, scan.from);
        position = scan.to;
        if (scan.hit)
            return found(start, position, true);
    }
    for (; position < end; ++position) {
        if (isStop(position))
            return found(start, position, true);
    }
    return found(start, end, false);
}

QString CPatternPass::Replacement(const Captures &captures)
{
    QString replacement;
    for (const QString &item : m_pattern.OutputItems) {
        if (item == kLineFeedItem) {
            replacement += u'\n';
            continue;
        }
        const auto captured = captures.find(item);
        replacement += captured != captures.end() ? captured->second : item;
    }
    if (!m_pattern.TemporarySave)
        return replacement;
    QString key = MakeTemporaryKey();
    while (m_saves.count(key))
        key = MakeTemporaryKey();
    m_saves.emplace(key, replacement);
    return key;
}

// What the stop scans found before the change stays true where the positions they looked
// at all lie before it.
void CPatternPass::ForgetFrom(qsizetype changed)
{
    for (size_t i = 0; i < m_stopScans.size(); ++i) {
        stStopScan &scan = m_stopScans[i];
        if (scan.from < 0)
            continue;
        const qsizetype looks = m_longest[i + 1];
        if (scan.hit && scan.to + looks <= changed)
            continue;
        scan.to = std::min(scan.to, changed - looks + 1);
        scan.hit = false;
        if (scan.to <= scan.from)
            scan = {};
    }
}

// The first position whose attempt looked at the changed text; the positions before it
// fail again as they did.
qsizetype CPatternPass::RestartPoint(qsizetype changed)
{
    const auto first =
        std::upper_bound(m_reaches.begin(), m_reaches.end(), changed,
                         [](qsizetype value, const auto &entry) { return value < entry.second; });
    const qsizetype restart = first == m_reaches.end() ? changed : first->first;
    m_reaches.erase(first, m_reaches.end());
    return restart;
}

void CPatternPass::RememberReach(qsizetype position, qsizetype reach)
{
    if (m_reaches.empty() || reach > m_reaches.back().second)
        m_reaches.emplace_back(position, reach);
}
