#include "nlp/depparser/SentenceChunks.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// The prefixes of a unit that MeCab takes for counters: "100ミリ秒".
constexpr std::string_view kUnitPrefixes[] = {"ミリ", "マイクロ", "ナノ", "キロ", "メガ", "ギガ"};

// Nouns that say how a count is taken, one phrase with the counter before them: "3回連続で".
constexpr std::string_view kCountAdverbs[] = {"連続"};

bool IsCounter(const stParsedToken &noun)
{
    return noun.Field(stParsedToken::kSubcategory) == "接尾" && noun.Field(stParsedToken::kSubcategory + 1) == "助数詞";
}

// A counter or a dependent adverbial noun ends its phrase: "3回|点滅させる", "3秒以上|ボタンを".
bool EndsPhrase(const stParsedToken &noun)
{
    const std::string &sub = noun.Field(stParsedToken::kSubcategory);
    const std::string &kind = noun.Field(stParsedToken::kSubcategory + 1);
    if (std::ranges::find(kUnitPrefixes, noun.surface) != std::end(kUnitPrefixes))
        return false;
    return IsCounter(noun) || (sub == "非自立" && kind == "副詞可能");
}

bool IsOpeningQuote(const stParsedToken &token)
{
    return token.surface == "「" || token.surface == "『";
}

bool IsClosingQuote(const stParsedToken &token)
{
    return token.surface == "」" || token.surface == "』";
}

// "ログインする", "暗号化して", "確認できる": a noun that MeCab does not tag as taking "する"
// takes it all the same when nothing stands between them.
bool TakesSuru(const stParsedToken &previous, const stParsedToken &token)
{
    const std::string &base = token.Field(stParsedToken::kBaseForm);
    const std::string &sub = previous.Field(stParsedToken::kSubcategory);
    return token.IsPos("動詞") && (base == "する" || base == "できる") && previous.IsPos("名詞") &&
           (sub == "サ変接続" || sub == "一般" || (sub == "接尾" && !EndsPhrase(previous)));
}

// "少なくなる", "できなくなる": the adverbial form before "なる" is part of one predicate.
bool BecomesPredicate(const stParsedToken &previous, const stParsedToken &token)
{
    return token.IsPos("動詞") && token.Field(stParsedToken::kBaseForm) == "なる" &&
           (previous.IsPos("形容詞") || (previous.IsPos("助動詞") && previous.Field(stParsedToken::kBaseForm) == "ない")) &&
           previous.Field(stParsedToken::kConjugation).starts_with("連用");
}

bool JoinsChunk(const stParsedToken &previous, const stParsedToken &token)
{
    // A quoted name starts a chunk of its own and names a thing with the word after it:
    // 「運転中」ランプを.
    if (IsOpeningQuote(token))
        return false;
    if (IsOpeningQuote(previous))
        return true;
    if (token.IsParticle() || token.IsPos("助動詞") || token.IsSymbol())
        return true;
    const std::string &sub = token.Field(stParsedToken::kSubcategory);
    // "オフの|とき": after a particle a dependent noun heads a chunk, as "場合" does.
    if (token.IsPos("名詞") && sub == "非自立" && previous.IsParticle())
        return false;
    if ((token.IsPos("名詞") || token.IsPos("動詞") || token.IsPos("形容詞")) &&
        (sub == "非自立" || sub == "接尾"))
        return true;
    if (TakesSuru(previous, token) || BecomesPredicate(previous, token))
        return true;
    if (IsClosingQuote(previous) && token.IsPos("名詞"))
        return true;
    if (previous.IsPos("接頭詞"))
        return true;
    if (IsCounter(previous) && std::ranges::find(kCountAdverbs, token.surface) != std::end(kCountAdverbs))
        return true;
    return previous.IsPos("名詞") && token.IsPos("名詞") && !EndsPhrase(previous);
}

} // namespace

std::vector<stParsedChunk> MakeChunks(const std::vector<stParsedToken> &tokens)
{
    std::vector<stParsedChunk> chunks;
    // What a parenthesis holds is a note on the word before it: "値(単位はmm)を" is one chunk.
    int parentheses = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (chunks.empty() || (parentheses == 0 && !JoinsChunk(tokens[i - 1], tokens[i])))
            chunks.emplace_back();
        chunks.back().tokens.push_back(i);
        parentheses = std::max(0, parentheses + tokens[i].ParenthesesOpened());
    }
    for (stParsedChunk &chunk : chunks) {
        chunk.func = chunk.tokens.back();
        for (size_t index : chunk.tokens) {
            if (!tokens[index].IsSymbol())
                chunk.func = index;
        }
    }
    return chunks;
}
