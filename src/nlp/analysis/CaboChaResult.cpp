#include "nlp/analysis/CaboChaResult.h"

#include "model/TextUtilities.h"

#include <QStringList>

#include <pugixml.hpp>

namespace {

constexpr int kPartOfSpeechField = 0;
constexpr int kConjugationField = 5;
constexpr int kBaseFormField = 6;
// The analysis walks a sentence's dependencies recursively; no sentence a person writes
// comes near this many chunks.
constexpr size_t kMaxChunksPerSentence = 2048;

QString Attribute(const pugi::xml_node &node, const char *name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

int64_t NumberAttribute(const pugi::xml_node &node, const char *name)
{
    return ParseLenientInt(Attribute(node, name));
}

// The text of the first child, as the parser writes a token's surface.
QString FirstChildText(const pugi::xml_node &node)
{
    return QString::fromUtf8(node.first_child().value());
}

// Empty fields are skipped and one empty field always ends the list, as the
// parser's own readers split features.
QStringList SplitFeature(const QString &feature)
{
    QStringList fields = feature.split(u',', Qt::SkipEmptyParts);
    fields.append(QString());
    return fields;
}

std::optional<stCaboChaToken> ReadCaboChaToken(const pugi::xml_node &tok)
{
    stCaboChaToken token;
    token.Id = NumberAttribute(tok, "id");
    token.Feature = Attribute(tok, "feature");
    token.Surface = FirstChildText(tok);
    const QStringList fields = SplitFeature(token.Feature);
    if (fields.size() <= kBaseFormField)
        return std::nullopt;
    token.PartOfSpeech = fields[kPartOfSpeechField];
    token.ConjugationForm = fields[kConjugationField];
    token.BaseForm = fields[kBaseFormField];
    return token;
}

std::optional<stCaboChaChunk> ReadCaboChaChunk(const pugi::xml_node &element)
{
    stCaboChaChunk chunk;
    chunk.Link = std::max<int64_t>(NumberAttribute(element, "link"), -1);
    chunk.FuncId = NumberAttribute(element, "func");
    for (const pugi::xpath_node &found : element.select_nodes(".//tok")) {
        std::optional<stCaboChaToken> token = ReadCaboChaToken(found.node());
        if (!token)
            return std::nullopt;
        chunk.Tokens.push_back(*token);
    }
    return chunk;
}

QString SentenceText(const pugi::xml_node &sentence)
{
    QString text;
    for (const pugi::xpath_node &found : sentence.select_nodes(".//tok"))
        text += FirstChildText(found.node());
    return text;
}

CaboChaSentence ReadCaboChaChunks(const pugi::xml_node &element)
{
    CaboChaSentence sentence;
    const pugi::xpath_node_set chunks = element.select_nodes(".//chunk");
    for (const pugi::xpath_node &found : chunks) {
        std::optional<stCaboChaChunk> chunk =
            chunks.size() <= kMaxChunksPerSentence ? ReadCaboChaChunk(found.node()) : std::nullopt;
        if (!chunk) {
            sentence.Chunks.clear();
            sentence.Unreadable = true;
            sentence.UnreadableText = SentenceText(element);
            return sentence;
        }
        sentence.Chunks.push_back(*chunk);
    }
    return sentence;
}

CaboChaSentenceList ReadCaboChaSentences(const pugi::xml_node &document)
{
    CaboChaSentenceList sentences;
    for (const pugi::xpath_node &found : document.select_nodes(".//sentence")) {
        CaboChaSentence sentence = ReadCaboChaChunks(found.node());
        if (sentence.Unreadable ? !sentence.UnreadableText.isEmpty() : !sentence.Chunks.empty())
            sentences.push_back(std::move(sentence));
    }
    return sentences;
}

void RestoreText(QString &text, const TemporarySaveTable &saves)
{
    for (const auto &[key, saved] : saves)
        text.replace(key, saved);
}

} // namespace

stCaboChaToken stCaboChaChunk::FindToken(int64_t id) const
{
    for (const stCaboChaToken &token : Tokens) {
        if (token.Id == id)
            return token;
    }
    return {};
}

bool stCaboChaChunk::HasToken(int64_t id) const
{
    for (const stCaboChaToken &token : Tokens) {
        if (token.Id == id)
            return true;
    }
    return false;
}

QString stCaboChaChunk::GetText() const
{
    QString text;
    for (const stCaboChaToken &token : Tokens)
        text += token.Surface;
    return text;
}

void RestoreTemporarySaves(stCaboChaChunk &chunk, const TemporarySaveTable &saves)
{
    for (stCaboChaToken &token : chunk.Tokens) {
        RestoreText(token.Surface, saves);
        RestoreText(token.BaseForm, saves);
    }
}

std::optional<CaboChaSentenceList> ReadCaboChaOutput(const QString &output, const TemporarySaveTable &saves)
{
    QString wrapped = QStringLiteral("<document>") + output + QStringLiteral("</document>");
    wrapped.remove(u'\r');
    wrapped.remove(u'\n');
    const QByteArray bytes = wrapped.toUtf8();
    pugi::xml_document document;
    // The declaration is parsed only to refuse it: the parser never writes one, and
    // its entities are not ours to expand.
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.constData(), size_t(bytes.size()),
                             pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed)
        return std::nullopt;
    if (document.find_node([](const pugi::xml_node &node) { return node.type() == pugi::node_doctype; }))
        return std::nullopt;
    const pugi::xml_node root = document.child("document");
    if (!root)
        return std::nullopt;
    CaboChaSentenceList sentences = ReadCaboChaSentences(root);
    for (CaboChaSentence &sentence : sentences) {
        RestoreText(sentence.UnreadableText, saves);
        for (stCaboChaChunk &chunk : sentence.Chunks)
            RestoreTemporarySaves(chunk, saves);
    }
    return sentences;
}

bool LinksPointForward(const CaboChaSentenceList &sentences)
{
    for (const CaboChaSentence &sentence : sentences) {
        const int64_t count = int64_t(sentence.Chunks.size());
        for (int64_t i = 0; i < count; ++i) {
            const int64_t link = sentence.Chunks[size_t(i)].Link;
            if (link != -1 && (link <= i || link >= count))
                return false;
        }
    }
    return true;
}
