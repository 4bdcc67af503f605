#pragma once

#include "nlp/analysis/stAnalysedChunk.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

// The part of speech, base form and conjugated form of one token position of a chunk.
struct stTokenFeatures
{
    QString PartOfSpeech;
    QString BaseForm;
    QString ConjugationForm;

    bool Is(const QString &partOfSpeech, const QString &baseForm) const
    {
        return PartOfSpeech == partOfSpeech && BaseForm == baseForm;
    }
};

// What the rule sets share. Positions count back from the chunk's function word: k = 0 is
// the function word, 1 the token before it; a position the chunk lacks reads as empty.
class CChunkRules
{
  public:
    virtual ~CChunkRules() = default;

    static void GetTokenFeatures(const stAnalysedChunk &chunk, uint64_t k, QString &partOfSpeech,
                                 QString &baseForm, QString &conjugationForm);
    static stTokenFeatures TokenAt(const stAnalysedChunk &chunk, uint64_t k);
    static bool IsOneOf(const QString &word, std::initializer_list<const char16_t *> words);
    // A verb, an adjective or an auxiliary.
    static bool IsPredicate(const stTokenFeatures &token);
    // The text before position k (k = -1 includes the function word).
    static QString JoinSurfacesBefore(const stAnalysedChunk &chunk, int64_t k);
    // The text from position k to the end of the chunk (k = -1 starts after the function word).
    static QString JoinSurfacesFrom(const stAnalysedChunk &chunk, int64_t k);
};
