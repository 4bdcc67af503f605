/*
 * Checks how the XML printed by CaboCha is read into sentences, chunks and tokens, and how the
 * links between chunks are validated. Small helpers build the XML from the inside out: tokens go
 * into a chunk, chunks into a sentence. ReadCaboChaOutput returns no value for input it refuses,
 * so the tests assert that there is one before looking inside. LinksPointForward is tested on
 * structures built by hand, without XML.
 */
#include "nlp/analysis/CaboChaResult.h"

#include <gtest/gtest.h>

namespace {

// Feature and surface go in through one arg() call, so a percent sign followed by a digit in the
// first is not taken as a place for the second.
QString Tok(int id, const QString &feature, const QString &surface)
{
    return QStringLiteral("<tok id=\"%1\" feature=\"%2\">%3</tok>").arg(id).arg(feature, surface);
}

QString Sentence(const QString &chunks)
{
    return QStringLiteral("<sentence>") + chunks + QStringLiteral("</sentence>");
}

// The id is 0 for each chunk, so the tests depend on the order of chunks and not on their ids. The
// link is text, which lets a test write any value there.
QString Chunk(const QString &link, int func, const QString &tokens)
{
    return QStringLiteral("<chunk id=\"0\" link=\"%1\" func=\"%2\">").arg(link).arg(func) + tokens +
           QStringLiteral("</chunk>");
}

const QString kNoun = QStringLiteral("名詞,一般,*,*,*,*,電源,デンゲン,デンゲン");

TEST(CaboChaResultTest, ReadsChunksLinksAndFeatureFields)
{
    // Link -5 is read as -1, the value for a chunk without a target. In "a,,b,c,d,e,f,g" the empty
    // field is dropped, which leaves "f" as the sixth field and "g" as the seventh.
    const QString output = Sentence(
        Chunk(QStringLiteral("3"), 0, Tok(0, kNoun, QStringLiteral("電源"))) +
        Chunk(QStringLiteral("-5"), 1, Tok(1, QStringLiteral("a,,b,c,d,e,f,g"), QStringLiteral("x"))) +
        Chunk(QStringLiteral("-1"), 2, Tok(2, QStringLiteral("名詞,*,*,*,*,*,*"), QStringLiteral("y"))));
    const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(output, {});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    const std::vector<stCaboChaChunk> &chunks = read->front().Chunks;
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].Link, 3);
    EXPECT_EQ(chunks[1].Link, -1);
    EXPECT_EQ(chunks[2].Link, -1);
    EXPECT_EQ(chunks[0].Tokens[0].PartOfSpeech, u"名詞");
    EXPECT_EQ(chunks[0].Tokens[0].BaseForm, u"電源");
    // Empty fields are skipped before the fields are counted.
    EXPECT_EQ(chunks[1].Tokens[0].ConjugationForm, u"f");
    EXPECT_EQ(chunks[1].Tokens[0].BaseForm, u"g");
    EXPECT_EQ(chunks[2].Tokens[0].ConjugationForm, u"*");
    EXPECT_EQ(chunks[2].Tokens[0].BaseForm, u"*");
    EXPECT_EQ(chunks[1].FuncId, 1);
}

TEST(CaboChaResultTest, SentenceWithShortFeatureKeepsItsText)
{
    // The second token has only five feature fields. That makes its whole sentence unreadable: the
    // chunks are dropped, the surfaces of both chunks are joined as its text, and the next
    // sentence is read normally.
    const QString output = Sentence(Chunk(QStringLiteral("1"), 0, Tok(0, kNoun, QStringLiteral("電源"))) +
                                    Chunk(QStringLiteral("-1"), 1,
                                          Tok(1, QStringLiteral("a,b,c,d,e"), QStringLiteral("を切る")))) +
                           Sentence(Chunk(QStringLiteral("-1"), 0, Tok(0, kNoun, QStringLiteral("次"))));
    const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(output, {});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_TRUE(read->at(0).Unreadable);
    EXPECT_TRUE(read->at(0).Chunks.empty());
    EXPECT_EQ(read->at(0).UnreadableText, u"電源を切る");
    EXPECT_FALSE(read->at(1).Unreadable);
    EXPECT_EQ(read->at(1).Chunks.size(), 1u);
}

TEST(CaboChaResultTest, PutsSetAsideTextsBackIntoSurfaceAndBaseForm)
{
    // Stands in the parser output for a text that was set aside; the map given to the reader leads
    // from this key back to "A/B".
    const QString key = QStringLiteral("qwertyui");
    const QString output = Sentence(
        Chunk(QStringLiteral("-1"), 1,
              Tok(0, QStringLiteral("名詞,固有名詞,組織,*,*,*,qwertyui,*,*"), key) +
                  Tok(1, QStringLiteral("名詞,一般,*,*,*,*,x,*,*"), QStringLiteral("前qwertyui後"))));
    const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(output, {{key, QStringLiteral("A/B")}});
    ASSERT_TRUE(read);
    const stCaboChaToken &token = read->front().Chunks[0].Tokens[0];
    EXPECT_EQ(token.Surface, u"A/B");
    EXPECT_EQ(token.BaseForm, u"A/B");
    // Only Surface and BaseForm get the text back; the raw feature string still holds the key.
    EXPECT_TRUE(token.Feature.contains(key));
    // The key is also replaced when it is just a part of the surface.
    EXPECT_EQ(read->front().Chunks[0].Tokens[1].Surface, u"前A/B後");
}

TEST(CaboChaResultTest, LineBreaksBetweenElementsReadAsWithout)
{
    const QString flat = Sentence(Chunk(QStringLiteral("-1"), 0, Tok(0, kNoun, QStringLiteral("電源"))));
    QString broken = flat;
    // This also puts a break between the opening tok tag and its text, so the surface must come
    // out without it.
    broken.replace(u'>', QStringLiteral(">\r\n"));
    const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(broken, {});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().Chunks[0].GetText(), u"電源");
}

TEST(CaboChaResultTest, RefusesWhatIsNoParserOutput)
{
    const std::pair<const char *, QString> cases[] = {
        {"broken XML", QStringLiteral("<sentence><chunk link=\"-1\" func=\"0\">")},
        {"document type", QStringLiteral("<!DOCTYPE x [<!ENTITY e \"boom\">]><sentence/>")},
    };
    for (const auto &[name, output] : cases)
        EXPECT_FALSE(ReadCaboChaOutput(output, {})) << name;
    // A sentence without chunks is valid output, unlike the cases above: the result has a value,
    // but its list is empty.
    const std::optional<CaboChaSentenceList> empty =
        ReadCaboChaOutput(QStringLiteral("<sentence></sentence>"), {});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(CaboChaResultTest, LinksPointForwardOnlyToLaterChunksOfTheSentence)
{
    // Builds one sentence whose chunk at index i links to links[i]; tokens are left empty because
    // only the links matter here.
    const auto sentence = [](std::vector<int64_t> links) {
        CaboChaSentence s;
        for (int64_t link : links)
            s.Chunks.push_back({link, 0, {}});
        return CaboChaSentenceList{s};
    };
    // Chunk 0 links to 1 and chunk 1 to 2. A link of -1 is accepted at any position, as the next
    // case shows with two of them.
    EXPECT_TRUE(LinksPointForward(sentence({1, 2, -1})));
    EXPECT_TRUE(LinksPointForward(sentence({-1, -1})));
    // The refused cases are a chunk linked to itself, one linked back to an earlier chunk, and a
    // target of 5 in a sentence of two chunks.
    EXPECT_FALSE(LinksPointForward(sentence({0, -1})));
    EXPECT_FALSE(LinksPointForward(sentence({1, 0})));
    EXPECT_FALSE(LinksPointForward(sentence({5, -1})));
}

} // namespace
