#pragma once

#include "nlp/analysis/CaboChaResult.h"

#include <cstdint>
#include <limits>
#include <vector>

// One chunk of an analysed sentence with what the chunk rules found in it.
struct stAnalysedChunk : stCaboChaChunk
{
    static constexpr uint64_t kNoHead = std::numeric_limits<uint64_t>::max();

    uint64_t HeadIndex = kNoHead;
    std::vector<uint64_t> Dependents;
    bool IsObject = false;
    bool IsAttribute = false;
    bool NoParticle = false;
    bool IsRelation = false;
    bool IsReversible = false;
    bool IsStatementHead = false;
    // The chunk writes a condition that the rules could not cut into its parts.
    bool IsUnreadCondition = false;
};
