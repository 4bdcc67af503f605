#include "nlp/depparser/SentenceChunks.h"

#include <algorithm>

namespace {

// A counter or a dependent adverbial noun ends its phrase: "3回|点滅させる", "3秒以上|ボタンを".
bool EndsPhrase(const stParsedToken &noun)
{
    const std::string &sub = noun.Field(stParsedToken::kSubcategory);
    const std::string &kind = noun.Field(stParsedToken::kSubcategory + 1);
    return (sub == "接尾" && kind == "助数詞") || (sub == "非自立" && kind == "副詞可能");
}

bool JoinsChunk(const stParsedToken &previous, const stParsedToken &token)
{
    if (token.IsParticle() || token.IsPos("助動詞") || token.IsSymbol())
        return true;
    const std::string &sub = token.Field(stParsedToken::kSubcategory);
    if ((token.IsPos("名詞") || token.IsPos("動詞") || token.IsPos("形容詞")) &&
        (sub == "非自立" || sub == "接尾"))
        return true;
    if (token.IsPos("動詞") && token.Field(stParsedToken::kBaseForm) == "する" && previous.IsPos("名詞") &&
        previous.Field(stParsedToken::kSubcategory) == "サ変接続")
        return true;
    if (previous.IsPos("接頭詞"))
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
