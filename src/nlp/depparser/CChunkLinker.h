#pragma once

#include "nlp/depparser/stParsedToken.h"

#include <vector>

// Finds the chunk each chunk of a sentence depends on, by the grammar of plain requirement
// sentences: an item of a noun list depends on the next item, a chunk ending in "の" on the
// noun it qualifies, a relative clause on its noun, a case phrase on the nearest predicate
// that can take it, a condition on the next predicate of the main clause, a chained action
// on the predicate after it, a topic on the end of the sentence, a conjunction such as
// "及び" on the item after it, or between clauses on the next predicate. Every chunk's role is read
// from its own words and each search is a look-up in a table of the next chunk of a kind,
// so a sentence is linked in time linear in its length.
class CChunkLinker
{
  public:
    CChunkLinker(const std::vector<stParsedToken> &tokens, const std::vector<stParsedChunk> &chunks);

    // The chunk that chunk n depends on; -1 for the last chunk.
    long Link(size_t n) const;

  private:
    enum class Role {
        Adnominal, // ends in "の", or opens with an adnominal such as "この"
        Relative,  // a predicate in its attributive form before a noun
        Condition, // a clause of condition, time or cause: "場合、", "とき、", "〜と、", "〜ば、"
        Chain,     // a predicate that goes on to the next one: "〜し、", "〜て、", "〜く、"
        ListItem,  // a noun with "、", "・" or "と", "や", "か" before the next noun of a list
        ItemBeforeConjunction, // a noun before "及び", "または", "かつ"… and the next noun
        Conjunction, // "及び", "または", "かつ"… on its own: on the next item or predicate
        Topic,     // a noun with the topic "は"
        Complement // a case phrase, an adverb or anything else that a predicate takes
    };
    // Which predicates a complement can depend on.
    enum class Reach {
        AnyPredicate, // a subject or a comparison: "が", "は", "も", "より"
        NotAdjectiveBeforeNoun,
        Verb // an object: "を"
    };

    const stParsedToken &Token(size_t n, size_t k) const { return m_tokens[m_chunks[n].tokens[k]]; }
    const stParsedToken &Func(size_t n) const { return m_tokens[m_chunks[n].func]; }
    const stParsedToken *LastWord(size_t n) const;
    bool Holds(size_t n, std::string_view pos) const;
    bool HoldsPredicate(size_t n) const;
    bool HoldsNumber(size_t n) const;
    bool StartsWithNoun(size_t n) const;
    bool EndsWithComma(size_t n) const;
    bool EndsWithListMark(size_t n) const;
    bool IsBareNoun(size_t n) const;
    bool IsClauseNoun(size_t n) const;
    bool IsClosedByNounClause(size_t n) const;
    bool IsMainPredicate(size_t n) const;
    bool IsChainTarget(size_t n) const;
    bool IsSituation(size_t n) const;
    bool Reaches(Reach reach, size_t n) const;
    Role ReadRole(size_t n) const;
    Role ReadPredicateRole(size_t n) const;
    bool IsListItem(size_t n) const;
    bool IsCoordinatingConjunction(size_t n) const;
    long ComplementHead(size_t n) const;
    template <typename Test> std::vector<size_t> NextWhere(Test test) const;

    const std::vector<stParsedToken> &m_tokens;
    const std::vector<stParsedChunk> &m_chunks;
    size_t m_last = 0;
    std::vector<Role> m_roles;
    std::vector<size_t> m_nextNoun;
    std::vector<size_t> m_nextMain;
    std::vector<size_t> m_nextReach[3];
    std::vector<size_t> m_nextClosedClause;
    std::vector<size_t> m_nextChainTarget;
    std::vector<size_t> m_nextClauseVerb;
};
