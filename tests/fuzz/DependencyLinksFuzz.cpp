// The dependency parser's chunking and linking under libFuzzer: every byte picks a tagged
// word, and the links of any run of words must point forward to a chunk of the sentence.
#include "nlp/depparser/CChunkLinker.h"
#include "nlp/depparser/SentenceChunks.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Words of every part of speech and conjugation that the rules look at, as MeCab tags them.
constexpr const char *kWords[][2] = {
    {"赤", "名詞,一般,*,*,*,*,赤,アカ,アカ"},
    {"点灯", "名詞,サ変接続,*,*,*,*,点灯,テントウ,テントー"},
    {"3", "名詞,数,*,*,*,*,*,*,*"},
    {"回", "名詞,接尾,助数詞,*,*,*,回,カイ,カイ"},
    {"場合", "名詞,副詞可能,*,*,*,*,場合,バアイ,バアイ"},
    {"とき", "名詞,非自立,副詞可能,*,*,*,とき,トキ,トキ"},
    {"こと", "名詞,非自立,一般,*,*,*,こと,コト,コト"},
    {"各", "接頭詞,名詞接続,*,*,*,*,各,カク,カク"},
    {"この", "連体詞,*,*,*,*,*,この,コノ,コノ"},
    {"同時に", "副詞,一般,*,*,*,*,同時に,ドウジニ,ドージニ"},
    {"の", "助詞,連体化,*,*,*,*,の,ノ,ノ"},
    {"が", "助詞,格助詞,一般,*,*,*,が,ガ,ガ"},
    {"を", "助詞,格助詞,一般,*,*,*,を,ヲ,ヲ"},
    {"に", "助詞,格助詞,一般,*,*,*,に,ニ,ニ"},
    {"は", "助詞,係助詞,*,*,*,*,は,ハ,ワ"},
    {"や", "助詞,並立助詞,*,*,*,*,や,ヤ,ヤ"},
    {"と", "助詞,接続助詞,*,*,*,*,と,ト,ト"},
    {"て", "助詞,接続助詞,*,*,*,*,て,テ,テ"},
    {"ば", "助詞,接続助詞,*,*,*,*,ば,バ,バ"},
    {"押す", "動詞,自立,*,*,五段・サ行,基本形,押す,オス,オス"},
    {"押し", "動詞,自立,*,*,五段・サ行,連用形,押す,オシ,オシ"},
    {"する", "動詞,自立,*,*,サ変・スル,基本形,する,スル,スル"},
    {"いる", "動詞,非自立,*,*,一段,基本形,いる,イル,イル"},
    {"高い", "形容詞,自立,*,*,形容詞・アウオ段,基本形,高い,タカイ,タカイ"},
    {"高く", "形容詞,自立,*,*,形容詞・アウオ段,連用テ接続,高い,タカク,タカク"},
    {"た", "助動詞,*,*,*,特殊・タ,基本形,た,タ,タ"},
    {"たら", "助動詞,*,*,*,特殊・タ,仮定形,た,タラ,タラ"},
    {"な", "助動詞,*,*,*,特殊・ダ,体言接続,だ,ナ,ナ"},
    {"、", "記号,読点,*,*,*,*,、,、,、"},
    {"・", "記号,一般,*,*,*,*,・,・,・"},
    {"「", "記号,括弧開,*,*,*,*,「,「,「"},
    {"」", "記号,括弧閉,*,*,*,*,」,」,」"},
};

stParsedToken Word(uint8_t byte)
{
    const auto &[surface, feature] = kWords[byte % std::size(kWords)];
    stParsedToken token{surface, {}};
    std::istringstream fields(feature);
    for (std::string field; std::getline(fields, field, ',');)
        token.fields.push_back(field);
    return token;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<stParsedToken> tokens;
    for (size_t i = 0; i < size; ++i)
        tokens.push_back(Word(data[i]));
    const std::vector<stParsedChunk> chunks = MakeChunks(tokens);
    const CChunkLinker linker(tokens, chunks);
    for (size_t n = 0; n < chunks.size(); ++n) {
        const long link = linker.Link(n);
        const bool last = n + 1 == chunks.size();
        if (last ? link != -1 : link <= long(n) || link >= long(chunks.size()))
            __builtin_trap();
    }
    return 0;
}
