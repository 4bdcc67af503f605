#pragma once

#include "nlp/analysis/CChunkRules.h"

// The texts the relation rules cut a chunk into.
struct stRelationTexts
{
    QString ObjectText;
    QString ParticleText;
    QString PredicateText;
    QString RelationConnective;
    QString RelationActionEnding;
};

// Whether a chunk opens a condition, time, cause, purpose or situation of the sentence, and
// whether that condition is a noun phrase (with the provisional state name as its predicate)
// or has a predicate of its own.
class CRelationChunkRules : public CChunkRules
{
  public:
    explicit CRelationChunkRules(QString stateNameFiller) : m_stateNameFiller(std::move(stateNameFiller)) {}

    void Apply(const stAnalysedChunk &chunk, const stAnalysedChunk *previous, bool &hasObject,
               bool &hasPredicate, bool &isRelation, bool &isReversible, stRelationTexts &texts) const;

  private:
    QString m_stateNameFiller;
};
