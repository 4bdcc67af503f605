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
};

using SequencePointer = std::shared_ptr<const CInspectionParserSequence>;
