#include "analysis/CInspectionResult.h"

#include "analysis/CInspectionProgress.h"
#include "analysis/CWithinPathChecker.h"
#include "model/CZupFunction.h"

#include <map>

namespace {

// Pair loops poll the cancellation this often.
constexpr uint32_t kPathPollInterval = 1024;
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
    for (CInspectionPathConclusion *conclusion : conclusions) {
        if (const auto found = sequences.find(conclusion->Row()); found != sequences.end())
            conclusion->enclosingSequences = found->second;
        if (const auto found = loopMap.find(conclusion->Row()); loops && found != loopMap.end())
            conclusion->enclosingLoops = found->second;
    }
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
    // Paths that follow each other in one sequence stand alike to every other path: a path
    // passes over a whole run of its own sequence, or of a sequence around or inside its
    // own, at once, so that a long sequence costs no pair of its paths.
    std::vector<std::size_t> runEnd(group.size());
    for (std::size_t i = group.size(); i-- > 0;) {
        const bool sameAsNext = i + 1 < group.size() && group[i]->conclusion->enclosingSequences ==
                                                            group[i + 1]->conclusion->enclosingSequences;
        runEnd[i] = sameAsNext ? runEnd[i + 1] : i + 1;
    }
    uint32_t examined = 0;
    for (std::size_t p = 0; p < group.size(); ++p) {
        progress.MinorProgress(++counter, total);
        for (std::size_t r = p + 1; r < group.size();) {
            if (!InDifferentBranches(*group[p], *group[r])) {
                r = runEnd[r];
                continue;
            }
            for (const std::size_t end = runEnd[r]; r < end; ++r) {
                if (++examined % kPathPollInterval == 0)
                    progress.PollCancel();
                if (outer[p] && outer[p] == outer[r] && nextInSameLoop[p] < r)
                    continue;
                CheckPair(result, *group[p], *group[r], redundancy, contradiction, false);
            }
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
    std::vector<stComparedPath> compared(t0Paths.size());
    std::map<std::pair<int, QString>, std::vector<std::size_t>> buckets;
    std::vector<std::pair<const std::vector<std::size_t> *, std::size_t>> place(t0Paths.size(), {nullptr, 0});
    for (std::size_t i = 0; i < t0Paths.size(); ++i) {
        const CInspectionPathConclusion &conclusion = *t0Paths[i].conclusion;
        compared[i] = {&conclusion, t0Paths[i].steps};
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
    CInspectionProgress &progress = GetInspectionProgress();
    uint32_t examined = 0;
    for (std::size_t p = 0; p < t0Paths.size(); ++p) {
        progress.MinorProgress(p + 1, t0Paths.size());
        if (const std::vector<std::size_t> *bucket = place[p].first) {
            for (std::size_t k = place[p].second + 1; k < bucket->size(); ++k) {
                const stComparedPath &r = compared[(*bucket)[k]];
                if (InDifferentBranches(compared[p], r))
                    CheckPair(*this, compared[p], r, redundancy, contradiction, true);
                if (++examined % kPathPollInterval == 0)
                    progress.PollCancel();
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
