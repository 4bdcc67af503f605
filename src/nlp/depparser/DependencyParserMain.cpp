// A dependency parser for the natural-language analysis, on MeCab with the IPAdic
// dictionary. It reads UTF-8 text on standard input, where a sentence ends at "。" or at
// the end of a line, and writes for each sentence its chunks and tokens as XML elements in
// the form the editor reads: <sentence><chunk id link func><tok id
// feature>surface</tok>...</chunk>...</sentence>. The chunking and the links are simple rules over the part
// of speech, good enough for the plain sentences of a specification.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <mecab.h>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kIpadicFields = 9;
constexpr size_t kPartOfSpeech = 0;
constexpr size_t kSubcategory = 1;
constexpr size_t kConjugation = 5;

struct Token
{
    std::string surface;
    std::vector<std::string> fields;

    const std::string &Field(size_t n) const { return fields[n]; }
    bool IsPos(std::string_view pos) const { return fields[kPartOfSpeech] == pos; }
    bool IsSymbol() const { return IsPos("記号"); }
    bool IsPredicate() const { return IsPos("動詞") || IsPos("形容詞") || IsPos("助動詞"); }
    std::string Feature() const
    {
        std::string feature;
        for (size_t i = 0; i < fields.size(); ++i)
            feature += (i ? "," : "") + fields[i];
        return feature;
    }
};

struct Chunk
{
    std::vector<size_t> tokens; // indices into the sentence's tokens
    size_t func = 0;
    long link = -1;
};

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
    while (fields.size() < kIpadicFields)
        fields.emplace_back("*");
    return fields;
}

std::vector<Token> Tokenize(MeCab::Tagger &tagger, const std::string &line)
{
    std::vector<Token> tokens;
    for (const MeCab::Node *node = tagger.parseToNode(line.c_str()); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        tokens.push_back({std::string(node->surface, node->length), SplitFeature(node->feature)});
    }
    return tokens;
}

bool JoinsChunk(const Token &previous, const Token &token)
{
    if (token.IsPos("助詞") || token.IsPos("助動詞") || token.IsSymbol())
        return true;
    const std::string &sub = token.Field(kSubcategory);
    if ((token.IsPos("名詞") || token.IsPos("動詞") || token.IsPos("形容詞")) &&
        (sub == "非自立" || sub == "接尾"))
        return true;
    if (token.IsPos("動詞") && token.Field(6) == "する" && previous.IsPos("名詞") &&
        previous.Field(kSubcategory) == "サ変接続")
        return true;
    if (previous.IsPos("接頭詞"))
        return true;
    return previous.IsPos("名詞") && token.IsPos("名詞");
}

std::vector<Chunk> MakeChunks(const std::vector<Token> &tokens)
{
    std::vector<Chunk> chunks;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (chunks.empty() || !JoinsChunk(tokens[i - 1], tokens[i]))
            chunks.emplace_back();
        chunks.back().tokens.push_back(i);
    }
    for (Chunk &chunk : chunks) {
        chunk.func = chunk.tokens.back();
        for (size_t index : chunk.tokens) {
            if (!tokens[index].IsSymbol())
                chunk.func = index;
        }
    }
    return chunks;
}

bool HoldsPredicate(const Chunk &chunk, const std::vector<Token> &tokens)
{
    for (size_t index : chunk.tokens) {
        if (tokens[index].IsPredicate())
            return true;
    }
    return false;
}

bool IsAdnominal(const std::vector<Chunk> &chunks, size_t n, const std::vector<Token> &tokens)
{
    const Token &func = tokens[chunks[n].func];
    if (func.IsPos("助詞") && func.surface == "の")
        return true;
    if (tokens[chunks[n].tokens.front()].IsPos("連体詞"))
        return true;
    return func.IsPredicate() && func.Field(kConjugation) == "基本形" && n + 1 < chunks.size() &&
           tokens[chunks[n + 1].tokens.front()].IsPos("名詞");
}

bool EndsWithComma(const Chunk &chunk, const std::vector<Token> &tokens)
{
    const Token &end = tokens[chunk.tokens.back()];
    return end.IsSymbol() && end.Field(kSubcategory) == "読点";
}

long FindLink(const std::vector<Chunk> &chunks, size_t n, const std::vector<Token> &tokens)
{
    const long last = long(chunks.size()) - 1;
    if (EndsWithComma(chunks[n], tokens))
        return last;
    if (IsAdnominal(chunks, n, tokens))
        return long(n) + 1;
    // A topic reaches over clauses to the main predicate; any other phrase stays inside
    // the clause it stands in, which a comma closes. In "…が価格以上の場合、" the noun
    // before "の" is that clause's predicate.
    const bool topic = tokens[chunks[n].func].Field(kSubcategory) == "係助詞";
    for (size_t later = n + 1; later < chunks.size(); ++later) {
        if (HoldsPredicate(chunks[later], tokens) && !(topic && IsAdnominal(chunks, later, tokens)))
            return long(later);
        if (topic)
            continue;
        if (EndsWithComma(chunks[later], tokens))
            return long(later);
        if (IsAdnominal(chunks, later, tokens) && later + 1 < chunks.size() &&
            EndsWithComma(chunks[later + 1], tokens))
            return long(later);
    }
    return last;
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

void WriteSentence(std::ostream &out, const std::vector<Token> &tokens)
{
    std::vector<Chunk> chunks = MakeChunks(tokens);
    for (size_t n = 0; n < chunks.size(); ++n)
        chunks[n].link = n + 1 == chunks.size() ? -1 : FindLink(chunks, n, tokens);
    out << "<sentence>\n";
    for (size_t n = 0; n < chunks.size(); ++n) {
        out << " <chunk id=\"" << n << "\" link=\"" << chunks[n].link << "\" func=\"" << chunks[n].func
            << "\">\n";
        for (size_t index : chunks[n].tokens)
            out << "  <tok id=\"" << index << "\" feature=\"" << Escape(tokens[index].Feature()) << "\">"
                << Escape(tokens[index].surface) << "</tok>\n";
        out << " </chunk>\n";
    }
    out << "</sentence>\n";
}

// The sentences of one line: each ends after its "。", and what follows the last one is a
// sentence of its own.
std::vector<std::vector<Token>> SplitSentences(std::vector<Token> tokens)
{
    std::vector<std::vector<Token>> sentences(1);
    for (Token &token : tokens) {
        const bool fullStop = token.surface == "。";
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
    const std::vector<Token> tokens = Tokenize(tagger, "ボタンを押す");
    return tokens.size() == 3 && tokens[0].IsPos("名詞") && tokens[1].IsPos("助詞") &&
           tokens[1].Field(kSubcategory) == "格助詞" && tokens[2].IsPos("動詞") &&
           tokens[2].Field(6) == "押す";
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
        for (const std::vector<Token> &sentence : SplitSentences(Tokenize(*tagger, line)))
            WriteSentence(out, sentence);
    }
    std::cout << out.str();
    std::cout.flush();
    return std::cout ? 0 : Fail("the output cannot be written");
}
