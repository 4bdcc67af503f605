#pragma once

#include "nlp/analysis/CChunkRules.h"

// Whether a chunk names an object through a particle, cut into the object and its particles.
class CObjectChunkRules : public CChunkRules
{
  public:
    void Apply(const stAnalysedChunk &chunk, bool &found, QString &objectText, QString &particleText) const;
};
