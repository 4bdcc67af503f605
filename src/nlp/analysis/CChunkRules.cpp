/*
 * Gives the rule sets their view of a chunk: the features of a token counted back from the
 * function word, and the text before or after such a position. A position k stands for the token
 * id FuncId - k, so a larger k lies further to the left. Positions outside the chunk yield empty
 * texts instead of errors, which lets the rules test them freely.
 */
#include "nlp/analysis/CChunkRules.h"

#include <algorithm>
#include <set>
#include <utility>

void CChunkRules::GetTokenFeatures(const stAnalysedChunk &chunk, uint64_t k, QString &partOfSpeech,
                                   QString &baseForm, QString &conjugationForm)
{
    partOfSpeech.clear();
    baseForm.clear();
    // The range is tested before the subtraction: with FuncId 3, k = 1 reads token 2 and k = 4 is
    // turned away.
    if (k > uint64_t(chunk.FuncId) || !chunk.HasToken(chunk.FuncId - int64_t(k)))
        return;
    const stCaboChaToken token = chunk.FindToken(chunk.FuncId - int64_t(k));
    partOfSpeech = token.PartOfSpeech;
    baseForm = token.BaseForm;
    conjugationForm = token.ConjugationForm;
}

stTokenFeatures CChunkRules::TokenAt(const stAnalysedChunk &chunk, uint64_t k)
{
    // Fresh features for each call make all three texts empty when the position is missing.
    stTokenFeatures features;
    GetTokenFeatures(chunk, k, features.PartOfSpeech, features.BaseForm, features.ConjugationForm);
    return features;
}

bool CChunkRules::IsOneOf(const QString &word, std::initializer_list<const char16_t *> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&word](const char16_t *member) { return word == member; });
}

bool CChunkRules::IsPredicate(const stTokenFeatures &token)
{
    return IsOneOf(token.PartOfSpeech, {u"助動詞", u"動詞", u"形容詞"});
}

QString CChunkRules::JoinSurfacesBefore(const stAnalysedChunk &chunk, int64_t k)
{
    if (k > chunk.FuncId || chunk.FuncId - k <= 0)
        return {};
    // The end is exclusive: with FuncId 2, k = 0 joins ids 0 and 1, and k = -1 joins 0 to 2.
    const int64_t end = chunk.FuncId - k;
    // The first token of each id, in id order; ids need not be dense, so no count from 0.
    std::set<int64_t> seen;
    std::vector<std::pair<int64_t, QString>> surfaces;
    for (const stCaboChaToken &token : chunk.Tokens) {
        if (token.Id >= 0 && token.Id < end && seen.insert(token.Id).second)
            surfaces.emplace_back(token.Id, token.Surface);
    }
    std::stable_sort(surfaces.begin(), surfaces.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QString text;
    for (const auto &[id, surface] : surfaces)
        text += surface;
    return text;
}

QString CChunkRules::JoinSurfacesFrom(const stAnalysedChunk &chunk, int64_t k)
{
    if (k > chunk.FuncId)
        return {};
    QString text;
    // The walk ends at the first id the chunk lacks, so tokens beyond a gap are not joined.
    for (int64_t id = chunk.FuncId - k; chunk.HasToken(id); ++id)
        text += chunk.FindToken(id).Surface;
    return text;
}
