/*
 * Scores candidate names from several sources and cuts the ranking down to short lists. The Get
 * methods first rank, which gathers word shares from the document, the active function and the
 * input history and lets Rank fill RankedWords, and then have Select pick from it. The values of a
 * non-empty source add up to 1, so a long document does not drown a short function. RankedWords is
 * replaced by each ranking, so a selection has to follow the ranking it belongs to.
 */
#include "model/CInputCandidateProvider.h"

#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/WordUses.h"

#include <algorithm>

namespace {

using ScoreMap = CInputCandidateProvider::ScoreMap;

// Chooses which half of a member and state pair ForEachNamePart visits, so that one walk over the
// line kinds serves both.
enum class NameRole { Member, State };

// The parts of a line that name members or states. A state part stands two
// parts after its member part; a switch names only its member and a case only
// its state, which takes part through the switch stack.
void ForEachNamePart(const stLogicLine &line, NameRole role,
                     const std::function<void(const QString &)> &visit)
{
    const int offset = role == NameRole::State ? 2 : 0;
    switch (line.ConstNo) {
    case LineKind::If:
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
        visit(line.Parts[offset].Text);
        return;
    case LineKind::Switch:
        if (role == NameRole::Member)
            visit(line.Parts[0].Text);
        return;
    case LineKind::Case:
        if (role == NameRole::State)
            visit(line.Parts[0].Text);
        return;
    case LineKind::For:
        // A For line holds three groups of four parts: members at 0, 4 and 8, states at 2, 6 and
        // 10. Unused groups give empty texts, which the counter skips.
        for (int part : {0, 4, 8})
            visit(line.Parts[offset + part].Text);
        return;
    default:
        return;
    }
}

// Counts non-empty occurrences and turns them into shares.
class CShareCounter
{
  public:
    void Count(const QString &word)
    {
        if (word.isEmpty())
            return;
        m_counts[word] += 1;
        ++m_total;
    }
    // Counting A, A and B gives A 2/3 and B 1/3. The total cannot be zero inside the loop, because
    // a word in the map has raised it; with nothing counted the result is empty.
    ScoreMap Shares() const
    {
        ScoreMap shares;
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
            shares.insert(it.key(), it.value() / double(m_total));
        return shares;
    }

  private:
    QMap<QString, qint64> m_counts;
    qint64 m_total = 0;
};

void CountNames(CShareCounter &counter, const QList<stLogicLine> &lines, NameRole role)
{
    for (const stLogicLine &line : lines)
        ForEachNamePart(line, role, [&](const QString &text) { counter.Count(text); });
}

// Occurrences of all functions go into one counter, so a function weighs by the number of names in
// it, not as one vote among equals.
ScoreMap DocumentShares(const CDocumentData &data, NameRole role)
{
    CShareCounter counter;
    for (const auto &[id, function] : data.functionHolder.Functions())
        CountNames(counter, function.Lines, role);
    return counter.Shares();
}

// The active function may be null: nothing is counted then.
ScoreMap FunctionShares(const CZupFunction *active, NameRole role)
{
    CShareCounter counter;
    if (active)
        CountNames(counter, active->Lines, role);
    return counter.Shares();
}

// Uses the weights kept along with the history while their entry count matches its length, and
// otherwise computes them anew. Kept weights are raw sums, so they are divided by their total here
// to be comparable with the shares.
ScoreMap WeightsOf(const QStringList &history, const CWordUses::stWeights &kept)
{
    if (kept.entries != history.size())
        return CInputCandidateProvider::CollectHistoryWeights(history);
    ScoreMap result;
    // Guards the division: a history without usable entries has no weight to share out.
    if (kept.total <= 0.01)
        return result;
    for (auto it = kept.weights.cbegin(); it != kept.weights.cend(); ++it)
        result.insert(it.key(), it.value() / kept.total);
    return result;
}

} // namespace

// The limits are copied, but the document and the word uses are held by reference and have to
// outlive the provider.
CInputCandidateProvider::CInputCandidateProvider(const CDocumentData &data, const CZupFunction *active,
                                                 const CWordUses &uses)
    : RegisteredLimit(data.environment.SizeOfChoiceForRegisteredNames),
      NotRegisteredLimit(data.environment.SizeOfChoiceForNotRegisteredNames), m_data(data),
      m_active(active ? active : data.functionHolder.GetRoot()), m_uses(uses)
{
}

// Builds a name index on the first lookup, so that testing many ranked words does not search the
// vocabulary each time. The index points into the document's member list, which therefore must not
// change while the provider is in use.
const stMemberEntry *CInputCandidateProvider::FindMember(const QString &name) const
{
    if (m_members.isEmpty()) {
        // The first entry of a name is the one the vocabulary finds.
        for (const stMemberEntry &entry : m_data.memberNames) {
            if (!m_members.contains(entry.name))
                m_members.insert(entry.name, &entry);
        }
    }
    return m_members.value(name, nullptr);
}

// A member that the vocabulary lacks has no registered states, so the answer is then false for any
// state.
bool CInputCandidateProvider::IsRegisteredState(const QString &member, const QString &state) const
{
    const stMemberEntry *entry = FindMember(member);
    return entry && std::any_of(entry->states.cbegin(), entry->states.cend(),
                                [&state](const stStateEntry &s) { return s.name == state; });
}

// ---- Collectors ------------------------------------------------------------------

ScoreMap CInputCandidateProvider::CollectDocumentStateShares() const
{
    return DocumentShares(m_data, NameRole::State);
}

// Counts the states that appear together with the given member. A Case line carries no member, so
// it is paired with the innermost open switch. For Switch A, Case x, Switch B, Case y, EndSw, Case
// z, member A gets x and z with 1/2 each, and y belongs to B.
ScoreMap CInputCandidateProvider::CollectMemberStateShares(const QString &member) const
{
    CShareCounter counter;
    const auto pair = [&](const QString &memberText, const QString &state) {
        if (!memberText.isEmpty() && memberText == member)
            counter.Count(state);
    };
    for (const auto &[id, function] : m_data.functionHolder.Functions()) {
        // Starts empty for each function, so a switch left open in one does not claim the cases of
        // the next.
        QStringList open;
        for (const stLogicLine &line : function.Lines) {
            switch (line.ConstNo) {
            case LineKind::Switch:
                open.append(line.Parts[0].Text);
                break;
            case LineKind::EndSw:
                // Lines may be unbalanced: an EndSw or Case without an open switch is passed over
                // instead of reading an empty list.
                if (!open.isEmpty())
                    open.removeLast();
                break;
            case LineKind::Case:
                if (!open.isEmpty())
                    pair(open.last(), line.Parts[0].Text);
                break;
            case LineKind::For:
                for (int group = 0; group < 3; ++group)
                    pair(line.Parts[group * 4].Text, line.Parts[group * 4 + 2].Text);
                break;
            case LineKind::If:
            case LineKind::Do:
            case LineKind::TransitState:
            case LineKind::Attribute:
            case LineKind::While:
                pair(line.Parts[0].Text, line.Parts[2].Text);
                break;
            default:
                break;
            }
        }
    }
    return counter.Shares();
}

// A function held by the document is also part of the document count, so names used in the active
// function gain from both sources.
ScoreMap CInputCandidateProvider::CollectFunctionStateShares() const
{
    return FunctionShares(m_active, NameRole::State);
}

ScoreMap CInputCandidateProvider::CollectDocumentMemberShares() const
{
    return DocumentShares(m_data, NameRole::Member);
}

ScoreMap CInputCandidateProvider::CollectFunctionMemberShares() const
{
    return FunctionShares(m_active, NameRole::Member);
}

// Repeated words add up, and empty entries do not use up a halving. The history A, B, empty, A
// gives weights 1, 1/2 and 1/4, so A has 1.25 of 1.75, about 0.71, and B about 0.29.
ScoreMap CInputCandidateProvider::CollectHistoryWeights(const QStringList &history)
{
    ScoreMap weights;
    double total = 0;
    double weight = 1;
    for (const QString &text : history) {
        if (text.isEmpty())
            continue;
        weights[text] += weight;
        total += weight;
        weight /= 2;
    }
    // Any non-empty entry brings the total to at least 1, so this catches a history with nothing
    // in it.
    if (total <= 0.01)
        return {};
    for (double &value : weights)
        value /= total;
    return weights;
}

// ---- Ranking and selection ---------------------------------------------------------

void CInputCandidateProvider::Rank(const QList<const ScoreMap *> &maps, const QList<double> &factors,
                                   const QStringList &extra)
{
    // Gathers each word once, from the extra list and from the maps. The extra words start at 0,
    // so a registered name that occurs nowhere still gets a rank.
    QMap<QString, double> scores;
    for (const QString &word : extra)
        scores.insert(word, 0);
    for (const ScoreMap *map : maps) {
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            scores.insert(it.key(), 0);
    }
    QList<std::pair<double, QString>> ranked;
    ranked.reserve(scores.size());
    for (auto it = scores.cbegin(); it != scores.cend(); ++it) {
        double score = 0;
        // Maps and factors are paired by position and must have the same length. With factors 1,
        // 1, 1, 2, a word with 0.5, 0.25, 0 and 0.4 scores 0.5 + 0.25 + 0 + 0.8 = 1.55.
        for (qsizetype i = 0; i < maps.size(); ++i)
            score += factors[i] * maps[i]->value(it.key(), 0.0);
        ranked.append({score, it.key()});
    }
    // Best first; equal scores put the ordinally greater word first.
    std::sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    // Appends without clearing, so the callers empty RankedWords beforehand.
    for (const auto &[score, word] : ranked)
        RankedWords.append(word);
}

void CInputCandidateProvider::RankStateNames(const QString &member)
{
    RankedWords.clear();
    // With both limits at 0 neither list could hold a word, so the walk over the document is
    // spared.
    if (RegisteredLimit == 0 && NotRegisteredLimit == 0)
        return;
    const ScoreMap a = CollectDocumentStateShares();
    const ScoreMap b = member.isEmpty() ? ScoreMap() : CollectMemberStateShares(member);
    const ScoreMap c = CollectFunctionStateShares();
    const ScoreMap d = WeightsOf(m_uses.StateNameHistory, m_uses.StateWeights());
    QStringList registered;
    if (const stMemberEntry *entry = member.isEmpty() ? nullptr : FindMember(member)) {
        for (const stStateEntry &state : entry->states)
            registered.append(state.name);
    }
    // The history counts double, so recent input can outweigh one other source. The maps are
    // locals passed by address, which is enough because Rank keeps none of them.
    Rank({&a, &b, &c, &d}, {1, 1, 1, 2}, registered);
}

void CInputCandidateProvider::RankMemberNames()
{
    RankedWords.clear();
    if (RegisteredLimit == 0 && NotRegisteredLimit == 0)
        return;
    const ScoreMap m1 = CollectDocumentMemberShares();
    const ScoreMap m2 = CollectFunctionMemberShares();
    const ScoreMap m3 = WeightsOf(m_uses.MemberNameHistory, m_uses.MemberWeights());
    QStringList registered;
    for (const stMemberEntry &entry : m_data.memberNames)
        registered.append(entry.name);
    Rank({&m1, &m2, &m3}, {1, 1, 2}, registered);
}

// Takes the best words of the wanted kind up to the limit; a limit of 0 gives an empty list.
QStringList CInputCandidateProvider::Select(int limit, bool registered, bool sorted,
                                            const std::function<bool(const QString &)> &isRegistered) const
{
    QStringList chosen;
    for (const QString &word : RankedWords) {
        if (chosen.size() >= limit)
            break;
        if (isRegistered(word) == registered)
            chosen.append(word);
    }
    // Sorting comes after the cut. From the ranking C, A, B with limit 2 the result is A, C: the
    // two best in alphabetical order, not the first two of the alphabet.
    if (sorted)
        std::sort(chosen.begin(), chosen.end());
    return chosen;
}

// Ranks anew on each call and keeps the order best first. For a member that the vocabulary lacks,
// every ranked state counts as not registered.
QStringList CInputCandidateProvider::GetNotRegisteredStateNames(const QString &member)
{
    RankStateNames(member);
    return Select(NotRegisteredLimit, false, false,
                  [&](const QString &word) { return IsRegisteredState(member, word); });
}

QStringList CInputCandidateProvider::GetRegisteredStateNames(const QString &member)
{
    RankStateNames(member);
    return Select(RegisteredLimit, true, true,
                  [&](const QString &word) { return IsRegisteredState(member, word); });
}

QStringList CInputCandidateProvider::GetNotRegisteredMemberNames()
{
    RankMemberNames();
    return Select(NotRegisteredLimit, false, false,
                  [&](const QString &word) { return FindMember(word) != nullptr; });
}

// Registered names that have not been used score 0 and come last, so they fill the places left
// over by used ones.
QStringList CInputCandidateProvider::GetRegisteredMemberNames()
{
    RankMemberNames();
    return Select(RegisteredLimit, true, true,
                  [&](const QString &word) { return FindMember(word) != nullptr; });
}
