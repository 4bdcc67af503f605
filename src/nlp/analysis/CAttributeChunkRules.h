#pragma once

#include "nlp/analysis/CChunkRules.h"

// Whether a chunk ends in a predicate, and its predicate in dictionary form, its ending and
// the connective that turns it into a condition.
class CAttributeChunkRules : public CChunkRules
{
  public:
    // noParticle is only ever set, for a chunk that ends in the particle "の".
    void Apply(const stAnalysedChunk &chunk, bool &found, bool &noParticle, QString &predicate,
               QString &ending, QString &ending2, QString &connective) const;
};
