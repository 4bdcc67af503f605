// A dependency parser for the natural-language analysis, on MeCab with the IPAdic
// dictionary. It reads UTF-8 text on standard input, where a sentence ends at a full stop
// ("。", "．", "｡") or at the end of a line, and writes for each sentence its chunks and
// tokens as XML elements in the form the editor reads: <sentence><chunk id link
// func><tok id feature>surface</tok>...</chunk>...</sentence>. The chunking and the links
// are rules over the part of speech, good enough for the plain sentences of a
// specification.
#include "nlp/depparser/CChunkLinker.h"
#include "nlp/depparser/SentenceChunks.h"
#include "nlp/depparser/stParsedToken.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <mecab.h>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

int Fail(const std::string &message)
{
    std::cerr << "zup-depparser: " << message << '\n';
    return 1;
}

std::vector<std::string> SplitFeature(const char *feature)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(feature);
    while (std::getline(in, field, ','))
        fields.push_back(field);
    // An unknown word gets only the first seven fields; the rest read as unknown.
    while (fields.size() < stParsedToken::kFields)
        fields.emplace_back("*");
    return fields;
}

// MeCab takes the half-width marks "｡", "､" and "･" for unknown nouns that run into the
// words around them, and now and then a "，" or "．" after a noun for a digit group mark
// ("湿度，気圧" read as a number). It reads the marks in the forms it knows, which take as
// many bytes in UTF-8, so the tokens can keep the marks as written; a "，" or "．" between
// digits stays, for it is part of a number there.
struct stMarkReading
{
    std::string_view written;
    std::string_view read;
    bool numberMark;
};
constexpr stMarkReading kMarkReadings[] = {
    {"｡", "。", false}, {"､", "、", false}, {"･", "・", false}, {"，", "、", true}, {"．", "。", true}};
static_assert(std::ranges::all_of(kMarkReadings, [](const stMarkReading &mark) {
    return mark.written.size() == mark.read.size();
}));

bool IsDigitAt(std::string_view text, size_t at)
{
    if (at < text.size() && text[at] >= '0' && text[at] <= '9')
        return true;
    // The full-width digits "０" to "９": EF BC 90 to EF BC 99.
    return at + 3 <= text.size() && text.substr(at, 2) == "\xEF\xBC" && uint8_t(text[at + 2]) >= 0x90 &&
           uint8_t(text[at + 2]) <= 0x99;
}

bool IsDigitBefore(std::string_view text, size_t at)
{
    return (at >= 1 && IsDigitAt(text, at - 1)) || (at >= 3 && IsDigitAt(text, at - 3));
}

std::string WithKnownMarks(std::string text)
{
    for (const stMarkReading &mark : kMarkReadings) {
        for (size_t at = text.find(mark.written); at != std::string::npos;
             at = text.find(mark.written, at + mark.written.size())) {
            const size_t after = at + mark.written.size();
            if (!mark.numberMark || !IsDigitBefore(text, at) || !IsDigitAt(text, after))
                text.replace(at, mark.written.size(), mark.read);
        }
    }
    return text;
}

// MeCab takes the half-width parentheses for unknown nouns; they are the marks that
// "（" and "）" are.
void ReadParenthesisAsMark(stParsedToken &token)
{
    if (token.surface != "(" && token.surface != ")")
        return;
    token.fields[stParsedToken::kPartOfSpeech] = "記号";
    token.fields[stParsedToken::kSubcategory] = token.surface == "(" ? "括弧開" : "括弧閉";
}

// A mark read in another form keeps the written one in its base form and reading.
void KeepWrittenMark(stParsedToken &token, std::string_view read)
{
    if (token.surface == read)
        return;
    for (std::string &field : token.fields) {
        if (field == read)
            field = token.surface;
    }
}

// IPAdic lacks some one-row verbs whose stem is also a five-row verb's: it reads "点け" of
// "点ける" as the imperative or the hypothetical of "点く". Before a comma, "て" or "た" neither
// form can stand, so the word is the continuative of the one-row verb, which goes on to the
// next predicate instead of ending the clause: "ランプを点け、警報を鳴らす".
bool FollowsOnlyAContinuative(const stParsedToken &next)
{
    if (next.IsComma())
        return true;
    const std::string &base = next.Field(stParsedToken::kBaseForm);
    return (next.IsParticle() && next.Field(stParsedToken::kSubcategory) == "接続助詞" &&
            (base == "て" || base == "で")) ||
           (next.IsPos("助動詞") && base == "た");
}

void ReadFiveRowFormsAsContinuatives(std::vector<stParsedToken> &tokens)
{
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        stParsedToken &verb = tokens[i];
        const std::string &form = verb.Field(stParsedToken::kConjugation);
        if (!verb.IsPos("動詞") || !verb.Field(stParsedToken::kConjugation - 1).starts_with("五段") ||
            (form != "命令ｅ" && form != "仮定形") || !FollowsOnlyAContinuative(tokens[i + 1]))
            continue;
        verb.fields[stParsedToken::kConjugation - 1] = "一段";
        verb.fields[stParsedToken::kConjugation] = "連用形";
        verb.fields[stParsedToken::kBaseForm] = verb.surface + "る";
    }
}

bool IsAsciiWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// MeCab passes over the blanks between words; between two words of Latin letters or digits
// they are part of the text ("Low Battery", "send an error message") and stay with the
// second word.
void KeepBlanksBetweenWords(const std::vector<stParsedToken> &tokens, std::string_view blanks,
                            stParsedToken &token)
{
    if (blanks.empty() || tokens.empty() || tokens.back().surface.empty() || token.surface.empty() ||
        !IsAsciiWordCharacter(tokens.back().surface.back()) || !IsAsciiWordCharacter(token.surface.front()))
        return;
    token.surface.insert(0, blanks);
}

std::vector<stParsedToken> Tokenize(MeCab::Tagger &tagger, const std::string &line)
{
    const std::string read = WithKnownMarks(line);
    std::vector<stParsedToken> tokens;
    size_t consumed = 0;
    for (const MeCab::Node *node = tagger.parseToNode(read.c_str()); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        // rlength counts the blanks MeCab skipped before the word.
        const size_t begin = consumed + node->rlength - node->length;
        consumed += node->rlength;
        stParsedToken token{line.substr(begin, node->length), SplitFeature(node->feature)};
        KeepWrittenMark(token, std::string_view(read).substr(begin, node->length));
        ReadParenthesisAsMark(token);
        KeepBlanksBetweenWords(tokens, std::string_view(line).substr(begin - (node->rlength - node->length),
                                                                      node->rlength - node->length),
                               token);
        tokens.push_back(std::move(token));
    }
    ReadFiveRowFormsAsContinuatives(tokens);
    return tokens;
}

std::string Escape(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void WriteSentence(std::ostream &out, const std::vector<stParsedToken> &tokens)
{
    const std::vector<stParsedChunk> chunks = MakeChunks(tokens);
    const CChunkLinker linker(tokens, chunks);
    out << "<sentence>\n";
    for (size_t n = 0; n < chunks.size(); ++n) {
        out << " <chunk id=\"" << n << "\" link=\"" << linker.Link(n) << "\" func=\"" << chunks[n].func
            << "\">\n";
        for (size_t index : chunks[n].tokens)
            out << "  <tok id=\"" << index << "\" feature=\"" << Escape(tokens[index].Feature()) << "\">"
                << Escape(tokens[index].surface) << "</tok>\n";
        out << " </chunk>\n";
    }
    out << "</sentence>\n";
}

// The sentences of one line: each ends after its full stop, or its run of full stops, where
// that stands outside brackets ("「完了しました。」と表示する" is one sentence); what
// follows the last one is a sentence of its own.
std::vector<std::vector<stParsedToken>> SplitSentences(std::vector<stParsedToken> tokens)
{
    std::vector<std::vector<stParsedToken>> sentences(1);
    size_t depth = 0;
    for (stParsedToken &token : tokens) {
        const std::string &sub = token.Field(stParsedToken::kSubcategory);
        if (token.IsSymbol() && sub == "括弧開")
            ++depth;
        if (token.IsSymbol() && sub == "括弧閉" && depth > 0)
            --depth;
        const bool fullStop = token.IsFullStop() && depth == 0;
        if (fullStop && sentences.back().empty() && sentences.size() > 1)
            sentences.pop_back();
        sentences.back().push_back(std::move(token));
        if (fullStop)
            sentences.emplace_back();
    }
    if (sentences.back().empty())
        sentences.pop_back();
    return sentences;
}

// A dictionary whose words do not carry IPAdic's part-of-speech names would give chunks
// the editor's rules cannot read.
bool HasIpadicFeatures(MeCab::Tagger &tagger)
{
    const std::vector<stParsedToken> tokens = Tokenize(tagger, "ボタンを押す");
    return tokens.size() == 3 && tokens[0].IsPos("名詞") && tokens[1].IsPos("助詞") &&
           tokens[1].Field(stParsedToken::kSubcategory) == "格助詞" && tokens[2].IsPos("動詞") &&
           tokens[2].Field(stParsedToken::kBaseForm) == "押す";
}

bool AcceptArguments(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-f" && i + 1 < argc) {
            ++i;
            continue;
        }
        if (argument.rfind("--parser-model=", 0) == 0 || argument.rfind("--chunker-model=", 0) == 0)
            continue;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (!AcceptArguments(argc, argv))
        return Fail("usage: zup-depparser [-f 3] [--parser-model=FILE] [--chunker-model=FILE]");
    std::unique_ptr<MeCab::Tagger> tagger(MeCab::createTagger(""));
    if (!tagger)
        return Fail(std::string("MeCab cannot start: ") + MeCab::getLastError());
    if (!HasIpadicFeatures(*tagger))
        return Fail("the MeCab dictionary does not give IPAdic features (install mecab-ipadic-utf8)");
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::istringstream lines(input);
    std::string line;
    std::ostringstream out;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (const std::vector<stParsedToken> &sentence : SplitSentences(Tokenize(*tagger, line)))
            WriteSentence(out, sentence);
    }
    std::cout << out.str();
    std::cout.flush();
    return std::cout ? 0 : Fail("the output cannot be written");
}
