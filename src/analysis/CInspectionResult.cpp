#include "analysis/CInspectionResult.h"

#include "analysis/CInspectionProgress.h"
#include "analysis/CWithinPathChecker.h"
#include "model/CZupFunction.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace {

constexpr uint32_t kCollectingRedrawStep = 1000;

class CInspectionConstructPathInspector : public CInspectionConstructPathFunctor
{
  public:
    CInspectionConstructPathInspector(uint64_t pathTotal, CInspectionResult &result, bool redundancy,
                                      bool contradiction, bool semanticRelations)
        : m_checker(result, redundancy, contradiction, semanticRelations)
    {
        total = pathTotal;
    }

    void Visit(const CInspectionPath &path) override
    {
        CInspectionProgress &progress = GetInspectionProgress();
        progress.MinorProgress(++progressCount, total);
        // The checker keeps the path as the previous one.
        m_checker.Check(path);
        progress.PollCancel();
    }

  private:
    CWithinPathChecker m_checker;
};

// Keeps every enumerated path, in enumeration order. Consecutive paths share
// their leading steps, so keeping them whole costs a step only where they part.
class CInspectionConstructPathCollector : public CInspectionConstructPathFunctor
{
  public:
    explicit CInspectionConstructPathCollector(uint64_t pathTotal) { total = pathTotal; }

    void Visit(const CInspectionPath &path) override
    {
        CInspectionProgress &progress = GetInspectionProgress();
        progress.MinorProgress(++progressCount, total);
        collected.push_back(Kept(path));
        progress.PollCancel();
    }

    std::vector<CInspectionPath> collected;

  protected:
    virtual CInspectionPath Kept(const CInspectionPath &path) const { return path; }
};

class CInspectionConstructPathCollectorWithoutWeakAssumptions : public CInspectionConstructPathCollector
{
  public:
    using CInspectionConstructPathCollector::CInspectionConstructPathCollector;

  protected:
    CInspectionPath Kept(const CInspectionPath &path) const override
    {
        return {CInspectionPathSteps(path.steps.StrongSteps()), path.conclusion};
    }
};

uint64_t CountConclusions(const CInspectionParserSequence &tree, bool includeFn)
{
    CInspectionProgress &progress = GetInspectionProgress();
    progress.SetRedrawStep(kCollectingRedrawStep);
    Conclusions conclusions;
    tree.CollectConclusions(conclusions, includeFn);
    progress.PollCancel();
    return conclusions.size();
}

// Every path of the tree, in enumeration order, given to the collector.
std::vector<CInspectionPath> CollectPaths(const CInspectionParserSequence &tree,
                                          CInspectionConstructPathCollector &collector)
{
    collector.total = CountConclusions(tree, collector.fnConcludes);
    GetInspectionProgress().SetRedrawStep(kCollectingRedrawStep);
    CInspectionPathSteps steps;
    PathStepVector effects;
    tree.EnumeratePaths(steps, effects, collector);
    return std::move(collector.collected);
}

// A path in the between-path checks: its conclusion and the conditions it assumes.
struct stComparedPath
{
    const CInspectionPathConclusion *conclusion = nullptr;
    PathStepVector steps;
};

bool MutuallyImply(const CInspectionPathStep &a, const CInspectionPathStep &b)
{
    return LiteralImplies(a.Member(), a.State(), b.Member(), b.State()) &&
           LiteralImplies(b.Member(), b.State(), a.Member(), a.State());
}

bool HaveSameConclusion(const CInspectionPathConclusion &a, const CInspectionPathConclusion &b)
{
    if (a.GetKind() != b.GetKind())
        return false;
    if (a.IsDo())
        return a.Place().member.member == b.Place().member.member &&
               a.Place().state.positive == b.Place().state.positive &&
               a.Place().state.text == b.Place().state.text;
    if (a.IsFn())
        return static_cast<const CInspectionPathConclusionFn &>(a).Callee() ==
               static_cast<const CInspectionPathConclusionFn &>(b).Callee();
    return a.IsExitlp();
}

// Every step of l is implied, in order, by a step of m.
bool IsImpliedSubsequence(const PathStepVector &l, const PathStepVector &m)
{
    std::size_t i = 0;
    for (const CInspectionPathStep &step : m) {
        if (i < l.size() && LiteralImplies(step.Member(), step.State(), l[i].Member(), l[i].State()))
            ++i;
    }
    return i == l.size();
}

bool FindSingleComplementaryPair(const PathStepVector &l, const PathStepVector &m,
                                 const CInspectionPathStep *&first, const CInspectionPathStep *&second)
{
    if (l.size() != m.size())
        return false;
    first = second = nullptr;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (MutuallyImply(l[i], m[i]))
            continue;
        if (first || !LiteralsComplementary(l[i].Member(), l[i].State(), m[i].Member(), m[i].State()))
            return false;
        first = &l[i];
        second = &m[i];
    }
    return first != nullptr;
}

stInspectionTarget Target(const stComparedPath &path)
{
    return stInspectionTarget::FromConclusion(*path.conclusion);
}

bool InDifferentBranches(const stComparedPath &p, const stComparedPath &r)
{
    const EnclosingSet &a = p.conclusion->enclosingSequences;
    const EnclosingSet &b = r.conclusion->enclosingSequences;
    const uint32_t common = CommonEnclosingCount(a, b);
    return a && b && common < a->size && common < b->size;
}

// The between-path checks of one pair, the earlier path first; t0 also finds
// a redundant conclusion when the earlier path's steps follow from the later's.
void CheckPair(CInspectionResult &result, const stComparedPath &p, const stComparedPath &r, bool redundancy,
               bool contradiction, bool t0)
{
    const bool same = HaveSameConclusion(*p.conclusion, *r.conclusion);
    if (redundancy && same &&
        (IsImpliedSubsequence(p.steps, r.steps) || (t0 && IsImpliedSubsequence(r.steps, p.steps))))
        result.AddMessage(std::make_shared<CInspectionMessageTwoTargets>(
            CInspectionMessageTwoTargets::Redundancy, true, Target(r), Target(p)));
    const CInspectionPathStep *earlier = nullptr;
    const CInspectionPathStep *later = nullptr;
    if (redundancy && same && FindSingleComplementaryPair(p.steps, r.steps, earlier, later))
        result.AddMessage(std::make_shared<CInspectionMessageRedundantAssumption>(
            Target(r), Target(p), stInspectionTarget::FromSource(*later->source),
            stInspectionTarget::FromSource(*earlier->source)));
    if (!contradiction || !p.conclusion->IsDo() || !r.conclusion->IsDo())
        return;
    const stPathStepSource &x = p.conclusion->Place();
    const stPathStepSource &y = r.conclusion->Place();
    if (x.member.member == y.member.member &&
        (x.state.positive != y.state.positive || x.state.text != y.state.text) &&
        IsImpliedSubsequence(r.steps, p.steps))
        result.AddMessage(std::make_shared<CInspectionMessageTwoTargets>(
            CInspectionMessageTwoTargets::Contradiction, true, Target(r), Target(p)));
}

const void *OutermostLoop(const EnclosingSet &loops)
{
    const stEnclosingChain *chain = loops.get();
    while (chain && chain->outer)
        chain = chain->outer.get();
    return chain ? chain->construct : nullptr;
}

void GiveEnclosingSets(const CInspectionParserSequence &tree,
                       const std::vector<CInspectionPathConclusion *> &conclusions, bool loops)
{
    EnclosingMap sequences;
    tree.CollectEnclosingSequences(sequences, nullptr);
    EnclosingMap loopMap;
    if (loops)
        tree.CollectEnclosingLoops(loopMap, nullptr);
    CInspectionProgress &progress = GetInspectionProgress();
    for (CInspectionPathConclusion *conclusion : conclusions) {
        progress.CountWork();
        if (const auto found = sequences.find(conclusion->Row()); found != sequences.end())
            conclusion->enclosingSequences = found->second;
        if (const auto found = loopMap.find(conclusion->Row()); loops && found != loopMap.end())
            conclusion->enclosingLoops = found->second;
    }
}

// The earlier paths of a group that can make a finding with a later one. A redundant
// conclusion needs the last condition of the earlier path among the later one's and the
// same conclusion; a redundant assumption the same condition texts in the same order and
// the same conclusion; a contradiction the last condition of the later path among the
// earlier one's (none needs a condition that is not there). The earlier paths are kept in
// lists by these keys. Earlier paths of one kind (the same conclusion under the same
// conditions in the same order) make the same findings with a later path: a list keeps only
// the latest of each kind, which was compared with the one before it, so that findings
// chain from one to the next instead of pairing each with every other. A group costs time
// in proportion to its paths and the kinds that can make a finding, not to its square.
class CComparablePaths
{
  public:
    CComparablePaths(const std::vector<const stComparedPath *> &group, bool redundancy, bool contradiction)
        : m_group(group), m_redundancy(redundancy), m_contradiction(contradiction)
    {
    }

    // For each path of the group, the later paths to compare it with, in ascending order.
    std::vector<std::vector<std::size_t>> LaterOnes();

  private:
    // The latest earlier path of each kind.
    struct stLatest
    {
        std::vector<std::size_t> paths;
        std::unordered_map<int, std::size_t> slotOfKind;
    };
    struct stKeys
    {
        int conclusion = 0;
        int kind = 0;
        int last = -1; // the last condition; -1 when the path has none
        std::vector<int> literals;
        std::vector<int> texts;
    };

    static constexpr int kLastKey = 0;
    static constexpr int kContainsKey = 1;
    static constexpr int kConclusionKey = 2;

    static int Id(QHash<QString, int> &ids, const QString &key);
    stKeys KeysOf(const stComparedPath &path);
    static uint64_t Key(int kind, int a, int b);
    static void AddTo(stLatest &latest, const stKeys &keys, std::size_t index);
    void Pair(const stLatest &latest, std::size_t later);

    const std::vector<const stComparedPath *> &m_group;
    bool m_redundancy;
    bool m_contradiction;
    QHash<QString, int> m_literalIds;
    QHash<QString, int> m_textIds;
    QHash<QString, int> m_conclusionIds;
    std::map<std::pair<int, std::vector<int>>, int> m_kindIds;
    std::unordered_map<uint64_t, stLatest> m_lists;
    std::map<std::pair<int, std::vector<int>>, stLatest> m_sameTexts;
    std::vector<std::vector<std::size_t>> m_later;
};

int CComparablePaths::Id(QHash<QString, int> &ids, const QString &key)
{
    auto found = ids.constFind(key);
    if (found == ids.constEnd())
        found = ids.insert(key, int(ids.size()));
    return *found;
}

CComparablePaths::stKeys CComparablePaths::KeysOf(const stComparedPath &path)
{
    const CInspectionPathConclusion &conclusion = *path.conclusion;
    stKeys keys;
    if (conclusion.IsDo())
        keys.conclusion = Id(m_conclusionIds, (conclusion.Place().state.positive ? u'+' : u'-') +
                                                  conclusion.Place().state.text);
    else if (conclusion.IsFn())
        keys.conclusion = Id(
            m_conclusionIds,
            QString::number(quintptr(static_cast<const CInspectionPathConclusionFn &>(conclusion).Callee())));
    // The kind tells the quantifiers apart too: they decide which literal implies which.
    std::vector<int> kindSteps;
    for (const CInspectionPathStep &step : path.steps) {
        const QString text = step.Member().member + u'\x1f' + step.State().text;
        keys.texts.push_back(Id(m_textIds, text));
        keys.last = Id(m_literalIds, (step.State().positive ? u'+' : u'-') + text);
        keys.literals.push_back(keys.last);
        kindSteps.push_back(keys.last * 3 + std::clamp(step.Member().quantifier, 0, 2));
    }
    keys.kind =
        m_kindIds.try_emplace({keys.conclusion, std::move(kindSteps)}, int(m_kindIds.size())).first->second;
    std::sort(keys.literals.begin(), keys.literals.end());
    keys.literals.erase(std::unique(keys.literals.begin(), keys.literals.end()), keys.literals.end());
    return keys;
}

uint64_t CComparablePaths::Key(int kind, int a, int b)
{
    return (uint64_t(kind) << 62) | (uint64_t(uint32_t(a) & 0x7FFFFFFFu) << 31) | (uint32_t(b) & 0x7FFFFFFFu);
}

void CComparablePaths::AddTo(stLatest &latest, const stKeys &keys, std::size_t index)
{
    const auto [slot, added] = latest.slotOfKind.try_emplace(keys.kind, latest.paths.size());
    if (added)
        latest.paths.push_back(index);
    else
        latest.paths[slot->second] = index;
}

void CComparablePaths::Pair(const stLatest &latest, std::size_t later)
{
    CInspectionProgress &progress = GetInspectionProgress();
    for (const std::size_t earlier : latest.paths) {
        progress.CountWork();
        if (!InDifferentBranches(*m_group[earlier], *m_group[later]))
            continue;
        std::vector<std::size_t> &list = m_later[earlier];
        if (list.empty() || list.back() != later)
            list.push_back(later);
    }
}

std::vector<std::vector<std::size_t>> CComparablePaths::LaterOnes()
{
    m_later.assign(m_group.size(), {});
    const bool contradictions = m_contradiction && !m_group.empty() && m_group.front()->conclusion->IsDo();
    std::vector<int> conclusions;
    for (std::size_t r = 0; r < m_group.size(); ++r) {
        const stComparedPath &path = *m_group[r];
        const stKeys keys = KeysOf(path);
        // A path in the outermost sequence lies in no branch of another.
        const EnclosingSet &sequences = path.conclusion->enclosingSequences;
        if (!sequences || sequences->size <= 1)
            continue;
        const auto pairWith = [this, r](uint64_t key) {
            if (const auto found = m_lists.find(key); found != m_lists.end())
                Pair(found->second, r);
        };
        if (m_redundancy) {
            pairWith(Key(kLastKey, keys.conclusion, -1));
            for (const int literal : keys.literals)
                pairWith(Key(kLastKey, keys.conclusion, literal));
            if (const auto found = m_sameTexts.find({keys.conclusion, keys.texts});
                !keys.texts.empty() && found != m_sameTexts.end())
                Pair(found->second, r);
        }
        if (contradictions && keys.last >= 0)
            pairWith(Key(kContainsKey, keys.last, 0));
        if (contradictions && keys.last < 0) {
            for (const int conclusion : conclusions) {
                if (conclusion != keys.conclusion)
                    pairWith(Key(kConclusionKey, conclusion, 0));
            }
        }
        if (m_redundancy) {
            AddTo(m_lists[Key(kLastKey, keys.conclusion, keys.last)], keys, r);
            if (!keys.texts.empty())
                AddTo(m_sameTexts[{keys.conclusion, keys.texts}], keys, r);
        }
        if (!contradictions)
            continue;
        for (const int literal : keys.literals)
            AddTo(m_lists[Key(kContainsKey, literal, 0)], keys, r);
        if (std::find(conclusions.begin(), conclusions.end(), keys.conclusion) == conclusions.end())
            conclusions.push_back(keys.conclusion);
        AddTo(m_lists[Key(kConclusionKey, keys.conclusion, 0)], keys, r);
    }
    return std::move(m_later);
}

// One group of the between-path checks: paths whose conclusions can be compared.
void CheckPathGroup(CInspectionResult &result, const std::vector<const stComparedPath *> &group,
                    bool redundancy, bool contradiction, uint32_t &counter, uint64_t total)
{
    CInspectionProgress &progress = GetInspectionProgress();
    // A Do on the member inside the loops that hold both separates them, when it comes between.
    std::vector<const void *> outer(group.size());
    std::vector<std::size_t> nextInSameLoop(group.size(), group.size());
    std::map<const void *, std::size_t> lastSeen;
    for (std::size_t i = group.size(); i-- > 0;) {
        if (!group[i]->conclusion->IsDo())
            continue;
        outer[i] = OutermostLoop(group[i]->conclusion->enclosingLoops);
        if (!outer[i])
            continue;
        if (const auto found = lastSeen.find(outer[i]); found != lastSeen.end())
            nextInSameLoop[i] = found->second;
        lastSeen[outer[i]] = i;
    }
    const std::vector<std::vector<std::size_t>> later =
        CComparablePaths(group, redundancy, contradiction).LaterOnes();
    uint32_t examined = 0;
    for (std::size_t p = 0; p < group.size(); ++p) {
        progress.MinorProgress(++counter, total);
        for (const std::size_t r : later[p]) {
            ++examined;
            progress.CountWork(1 + group[p]->steps.size() + group[r]->steps.size());
            if (outer[p] && outer[p] == outer[r] && nextInSameLoop[p] < r)
                continue;
            CheckPair(result, *group[p], *group[r], redundancy, contradiction, false);
        }
        progress.PollCancel();
    }
    progress.CountPairs(examined);
}

} // namespace

bool CInspectionResult::stMessageOrder::operator()(const MessagePointer &a, const MessagePointer &b) const
{
    if (a->GetKind() != b->GetKind())
        return a->GetKind() < b->GetKind();
    return a->CompareSameKind(*b) < 0;
}

void CInspectionResult::AddMessage(MessagePointer message)
{
    if (m_messages.count(message))
        return;
    message->Write(m_output);
    m_messages.insert(std::move(message));
}

uint32_t CInspectionResult::CountIf(bool (CInspectionMessage::*test)() const) const
{
    uint32_t count = 0;
    for (const MessagePointer &message : m_messages)
        count += ((*message).*test)() ? 1 : 0;
    return count;
}

uint32_t CInspectionResult::CountRedundancyMessages() const
{
    return CountIf(&CInspectionMessage::IsRedundancy);
}

uint32_t CInspectionResult::CountInconsistencyMessages() const
{
    return CountIf(&CInspectionMessage::IsInconsistency);
}

uint32_t CInspectionResult::CountSemanticRelationMessages() const
{
    return CountIf(&CInspectionMessage::IsSemanticRelation);
}

void CInspectionResult::ConstructPaths(SequencePointer tree)
{
    // One walk delivers every conclusion's path: a walk per conclusion would copy the
    // leading steps once for every path, quadratic in the lines of a long function.
    CInspectionConstructPathCollector collector(0);
    collector.fnConcludes = true;
    paths = CollectPaths(*tree, collector);
}

void CInspectionResult::CollectStrongPaths(SequencePointer tree)
{
    CInspectionConstructPathCollectorWithoutWeakAssumptions collector(0);
    paths = CollectPaths(*tree, collector);
}

void CInspectionResult::InspectIntraPath(bool redundancy, bool contradiction, bool semanticRelations)
{
    CInspectionProgress &progress = GetInspectionProgress();
    // The checker takes each path from where it parts from the one before: the pairs
    // of the shared steps were checked with the path that had them first.
    CWithinPathChecker checker(*this, redundancy, contradiction, semanticRelations);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        progress.MinorProgress(i + 1, paths.size());
        checker.Check(paths[i]);
        progress.PollCancel();
    }
}

void CInspectionResult::InspectInterPath(const CInspectionParserSequence &tree, bool redundancy,
                                         bool contradiction)
{
    std::vector<CInspectionPathConclusion *> conclusions;
    for (const CInspectionPath &path : paths)
        conclusions.push_back(path.conclusion.get());
    GiveEnclosingSets(tree, conclusions, true);

    CInspectionProgress &progress = GetInspectionProgress();
    progress.SetRedrawStep(kCollectingRedrawStep);
    std::vector<stComparedPath> compared(paths.size());
    std::map<QString, std::vector<const stComparedPath *>> doGroups;
    std::map<uint64_t, std::vector<const stComparedPath *>> fnGroups;
    std::vector<const stComparedPath *> exitlpGroup;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        progress.MinorProgress(i + 1, paths.size());
        const CInspectionPathConclusion &conclusion = *paths[i].conclusion;
        compared[i] = {&conclusion, paths[i].steps.StrongSteps()};
        progress.CountWork(compared[i].steps.size());
        if (conclusion.IsDo())
            doGroups[conclusion.Place().member.member].push_back(&compared[i]);
        else if (conclusion.IsFn())
            fnGroups[conclusion.Place().function ? conclusion.Place().function->InternalID : 0].push_back(
                &compared[i]);
        else if (conclusion.IsExitlp())
            exitlpGroup.push_back(&compared[i]);
        progress.PollCancel();
    }
    progress.SetRedrawStep(1);
    uint32_t counter = 0;
    for (const auto &[member, group] : doGroups)
        CheckPathGroup(*this, group, redundancy, contradiction, counter, paths.size());
    for (const auto &[id, group] : fnGroups)
        CheckPathGroup(*this, group, redundancy, contradiction, counter, paths.size());
    CheckPathGroup(*this, exitlpGroup, redundancy, contradiction, counter, paths.size());
}

void CInspectionResult::WalkPathsT0(const CInspectionParserSequence &tree)
{
    t0Paths.clear();
    tree.WalkPathsT0(t0Paths, {}, false);
}

void CInspectionResult::InspectIntraPathT0(bool redundancy, bool contradiction, bool semanticRelations)
{
    CInspectionProgress &progress = GetInspectionProgress();
    // One checker for all paths: the rule lists are read once, not once per path.
    CWithinPathChecker checker(*this, redundancy, contradiction, semanticRelations);
    for (std::size_t i = 0; i < t0Paths.size(); ++i) {
        progress.MinorProgress(i + 1, t0Paths.size());
        checker.CheckT0(t0Paths[i]);
        progress.PollCancel();
    }
}

void CInspectionResult::InspectInterPathT0(const CInspectionParserSequence &tree, bool redundancy,
                                           bool contradiction)
{
    std::vector<CInspectionPathConclusion *> conclusions;
    for (const CInspectionPathT0 &path : t0Paths)
        conclusions.push_back(path.conclusion.get());
    GiveEnclosingSets(tree, conclusions, false);

    // Only paths whose conclusions can be compared can make a finding: Do on
    // one member, Fn calls of one callee, exitlp. Walking those alone keeps
    // the order of every pair of paths.
    CInspectionProgress &progress = GetInspectionProgress();
    std::vector<stComparedPath> compared(t0Paths.size());
    std::map<std::pair<int, QString>, std::vector<std::size_t>> buckets;
    std::vector<std::pair<const std::vector<std::size_t> *, std::size_t>> place(t0Paths.size(), {nullptr, 0});
    for (std::size_t i = 0; i < t0Paths.size(); ++i) {
        const CInspectionPathConclusion &conclusion = *t0Paths[i].conclusion;
        compared[i] = {&conclusion, t0Paths[i].steps};
        progress.CountWork(1 + compared[i].steps.size());
        if (!conclusion.HasStatement())
            continue;
        QString key;
        if (conclusion.IsDo())
            key = conclusion.Place().member.member;
        else if (conclusion.IsFn())
            key = QString::number(
                static_cast<const CInspectionPathConclusionFn &>(conclusion).Callee()->InternalID);
        std::vector<std::size_t> &bucket = buckets[{int(conclusion.GetKind()), key}];
        place[i] = {&bucket, bucket.size()};
        bucket.push_back(i);
    }
    uint32_t examined = 0;
    for (std::size_t p = 0; p < t0Paths.size(); ++p) {
        progress.MinorProgress(p + 1, t0Paths.size());
        if (const std::vector<std::size_t> *bucket = place[p].first) {
            for (std::size_t k = place[p].second + 1; k < bucket->size(); ++k) {
                const stComparedPath &r = compared[(*bucket)[k]];
                if (InDifferentBranches(compared[p], r))
                    CheckPair(*this, compared[p], r, redundancy, contradiction, true);
                ++examined;
                progress.CountWork(1 + compared[p].steps.size() + r.steps.size());
            }
        }
        progress.PollCancel();
    }
    progress.CountPairs(examined);
}

void InspectPathsWithConclusions(CInspectionResult &result, SequencePointer tree, bool redundancy,
                                 bool contradiction, bool semanticRelations)
{
    const uint64_t total = CountConclusions(*tree, false);
    GetInspectionProgress().SetRedrawStep(1);
    CInspectionConstructPathInspector inspector(total, result, redundancy, contradiction, semanticRelations);
    CInspectionPathSteps steps;
    PathStepVector effects;
    tree->EnumeratePaths(steps, effects, inspector);
}
