#pragma once

#include "analysis/CInspectionParserEntity.h"

#include <vector>

// The constructs of one body, in line order. A sequence owns its members; an
// empty sequence still knows the row its parse began at.
class CInspectionParserSequence
{
  public:
    std::vector<EntityPointer> members;
    uint32_t firstRow = 0;

    CorrespondenceEntries CollectCorrespondences(CorrespondenceItems &context,
                                                 CCorrespondenceBudget &budget) const;
    CorrespondencePaths CollectCorrespondencesOfFunction() const;
    stPathShape MeasureCorrespondencesOfFunction() const;
    void InspectSyntax(CInspectionOutput &output, uint32_t &counter) const;
    // Some direct member is effective (a block counts whatever it holds).
    bool HasEffectiveMember() const;
    // No member is a construct at all.
    bool IsEmpty() const;

    // Path stages: see the constructs. A sequence that yields nothing else
    // concludes with its own emptiness at its first row.
    void CollectConclusions(Conclusions &conclusions, bool includeFn) const;
    void EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                        CInspectionConstructPathFunctor &functor) const;
    bool ConstructPaths(const CInspectionPathConclusion &conclusion, CInspectionPathSteps &steps,
                        PathStepVector &effects, CInspectionPath &result) const;
    void CollectEnclosingSequences(EnclosingMap &map, const EnclosingSet &set) const;
    void CollectEnclosingLoops(EnclosingMap &map, const EnclosingSet &set) const;
    void WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool includeFn) const;
};

using SequencePointer = std::shared_ptr<const CInspectionParserSequence>;
