#pragma once

#include "nlp/analysis/CaboChaResult.h"
#include "nlp/analysis/stAnalysedChunk.h"

#include <QString>

#include <cstdint>
#include <vector>

// One statement of a sentence: a condition clause or the main predicate, cut into the
// texts that the if and Do lines are made of.
struct stChunkStatement
{
    QString ObjectModifiers;
    QString ObjectText;
    QString ObjectParticle;
    QString PredicateModifiers;
    QString Predicate;
    QString Ending;
    QString Connective;
    QString RelationConnective;
    QString RelationActionEnding;
    QString PhraseText;
    bool Unanalysed = false;
    bool IsRelation = false;
    bool IsReversible = false;
};

// The chunks of one sentence with their classification, and the statements found in them.
class CChunkSequence
{
  public:
    static constexpr int64_t kNone = -1;

    std::vector<stAnalysedChunk> Chunks;
    std::vector<stChunkStatement> Statements;

    // The provisional state name is the predicate of a condition on a noun.
    void Analyse(const CaboChaSentence &sentence, const QString &stateNameFiller);

    QString GetPhraseText(uint64_t n) const;
    QString GetModifierText(uint64_t n) const;
    QString GetModifierTextExcept(uint64_t n) const;
    // An unmarked object dependent of the chunk, one with "を" first; kNone when there is none.
    // Throws std::out_of_range for a chunk number beyond the sentence.
    int64_t FindObjectDependent(uint64_t n) const;

  private:
    void BuildChunks(const CaboChaSentence &sentence);
    void MarkStatementHeads(uint64_t n);
    void ClearIntroducingMarks();
    void MarkWrittenConditions();
    void BuildStatements();
    stChunkStatement BuildStatement(uint64_t i) const;
    void FillStatement(uint64_t i, stChunkStatement &statement) const;
    void FillObject(int64_t u, stChunkStatement &statement) const;
    void FillUnreadCondition(uint64_t i, stChunkStatement &statement) const;
    const stAnalysedChunk *Previous(uint64_t i) const { return i > 0 ? &Chunks[i - 1] : nullptr; }

    QString m_stateNameFiller;
};

// Where the chunk writes a condition ("場合", "とき", "際", "間", "たびに", "限り", "〜ば",
// "〜たら", "〜なら", "〜と"): the index of the token that starts it, or -1.
int64_t FindConditionWord(const stCaboChaChunk &chunk);

// Classifies the chunk with the relation rules, or else the object and attribute rules.
void ApplyChunkRules(stAnalysedChunk &chunk, const stAnalysedChunk *previous, const QString &stateNameFiller);

std::vector<CChunkSequence> BuildChunkSequences(const CaboChaSentenceList &sentences,
                                                const QString &stateNameFiller);
