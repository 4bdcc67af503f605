/*
 * Runs the attribute, object and relation rules on single chunks and compares what they write to
 * their output parameters. The suite setup reads chunk-rules.xml into a map keyed by sentence
 * text, Chunk() copies one chunk out of it, and the tests pass that copy straight to Apply() of a
 * rule class. Links between chunks are not worked out on the way; only the relation rules hear of
 * a neighbour, through a pointer to the chunk before. Three of the tests walk a table, so a new
 * case needs a row and a fixture sentence with the same text.
 */
#include "nlp/analysis/CAttributeChunkRules.h"
#include "nlp/analysis/CObjectChunkRules.h"
#include "nlp/analysis/CRelationChunkRules.h"
#include "nlp/analysis/NlaTestFiles.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// One chunk per sentence of the fixture (two for a chunk that needs the one before it),
// looked up by the sentence's text.
class ChunkRulesTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        // Filled once before the first test of the suite. Assigning through operator[] means that
        // of two sentences with the same text the later one stays.
        for (const CaboChaSentence &sentence : ReadNlaSentences("chunk-rules.xml"))
            Sentences()[SentenceText(sentence)] = sentence;
    }
    static std::map<QString, CaboChaSentence> &Sentences()
    {
        static std::map<QString, CaboChaSentence> sentences;
        return sentences;
    }
    static stAnalysedChunk Chunk(const QString &text, size_t index = 0)
    {
        // ADD_FAILURE records the failure and goes on, which a function with a return value needs,
        // as the ASSERT macros return void. The caller then continues with an empty chunk. An
        // index past the last chunk ends here too, with the same message.
        const auto found = Sentences().find(text);
        if (found == Sentences().end() || index >= found->second.Chunks.size()) {
            ADD_FAILURE() << "no fixture sentence " << text.toStdString();
            return {};
        }
        stAnalysedChunk chunk;
        // Only the parsed base part is copied; what stAnalysedChunk adds keeps its initial values.
        static_cast<stCaboChaChunk &>(chunk) = found->second.Chunks[index];
        return chunk;
    }
};

struct stAttributeCase
{
    const char16_t *chunk;
    bool found;
    const char16_t *predicate;
    const char16_t *ending;
    // Differs from ending for 押すこと, which gives こと there and nothing here, while 電源の gives の in
    // both.
    const char16_t *ending2;
    const char16_t *connective;
    bool noParticle;
};

TEST_F(ChunkRulesTest, AttributeRules)
{
    const stAttributeCase cases[] = {
        {u"押す", true, u"押す", u"", u"", u"ならば、", false},
        {u"押さない", true, u"押さない", u"", u"", u"ならば、", false},
        {u"正常である", true, u"正常", u"である", u"である", u"であるならば、", false},
        {u"正常です", true, u"正常", u"である", u"である", u"ならば、", false},
        {u"電源の", true, u"電源", u"の", u"の", u"ならば、", true},
        {u"押すこと", true, u"押す", u"こと", u"", u"ならば、", false},
        {u"押します", true, u"押す", u"", u"", u"ならば、", false},
        {u"押しません", true, u"押しません", u"", u"", u"ならば、", false},
        {u"押した", true, u"押した", u"", u"", u"ならば、", false},
        {u"押すが", true, u"押す", u"が", u"が", u"ならば、", false},
        {u"押して", true, u"押す", u"", u"", u"ならば、", false},
        {u"押せ", false, u"", u"", u"", u"", false},
        {u"電源", false, u"", u"", u"", u"", false},
        {u"電源を", false, u"", u"", u"", u"", false},
    };
    for (const stAttributeCase &c : cases) {
        const QString name = QString::fromUtf16(c.chunk);
        // Apply must overwrite what an earlier call left: found starts as true and the predicate
        // as "old", so the rows without a match (押せ, 電源, 電源を) fail if either is left alone.
        bool found = true;
        bool noParticle = false;
        QString predicate = QStringLiteral("old"), ending, ending2, connective;
        CAttributeChunkRules().Apply(Chunk(name), found, noParticle, predicate, ending, ending2, connective);
        EXPECT_EQ(found, c.found) << name.toStdString();
        EXPECT_EQ(predicate, QString::fromUtf16(c.predicate)) << name.toStdString();
        EXPECT_EQ(ending, QString::fromUtf16(c.ending)) << name.toStdString();
        EXPECT_EQ(ending2, QString::fromUtf16(c.ending2)) << name.toStdString();
        EXPECT_EQ(connective, QString::fromUtf16(c.connective)) << name.toStdString();
        EXPECT_EQ(noParticle, c.noParticle) << name.toStdString();
    }
}

TEST_F(ChunkRulesTest, HeadAndTailAroundTheFunctionWord)
{
    const stAnalysedChunk chunk = Chunk(QStringLiteral("電源には"));
    // FuncId 2 is は, after 電源 and に. The second argument moves the cut back from there, to 2 - n:
    // with 1 it lies before に and gives 電源 and には, with -1 it lies past the end, so the head is
    // the whole chunk and the tail is empty.
    ASSERT_EQ(chunk.FuncId, 2);
    EXPECT_EQ(CChunkRules::JoinSurfacesBefore(chunk, 0), u"電源に");
    EXPECT_EQ(CChunkRules::JoinSurfacesBefore(chunk, 1), u"電源");
    EXPECT_EQ(CChunkRules::JoinSurfacesBefore(chunk, -1), u"電源には");
    EXPECT_EQ(CChunkRules::JoinSurfacesFrom(chunk, 0), u"は");
    EXPECT_EQ(CChunkRules::JoinSurfacesFrom(chunk, 1), u"には");
    EXPECT_EQ(CChunkRules::JoinSurfacesFrom(chunk, -1), u"");
    // A cut before the first token, 2 - 3 = -1, gives empty text on both sides; the tail does not
    // fall back to the whole chunk.
    EXPECT_EQ(CChunkRules::JoinSurfacesBefore(chunk, 3), u"");
    EXPECT_EQ(CChunkRules::JoinSurfacesFrom(chunk, 3), u"");
}

TEST_F(ChunkRulesTest, ObjectRules)
{
    // には counts as an object particle although plain に does not, and とは does although とも does not.
    // を with no noun before it finds nothing.
    const std::tuple<const char16_t *, bool, const char16_t *, const char16_t *> cases[] = {
        {u"電源を", true, u"電源", u"を"},
        {u"電源には", true, u"電源", u"には"},
        {u"電源とは", true, u"電源", u"とは"},
        {u"電源についても", true, u"電源", u"についても"},
        {u"電源に", false, u"", u""},
        {u"電源で", false, u"", u""},
        {u"電源から", false, u"", u""},
        {u"電源とも", false, u"", u""},
        {u"を", false, u"", u""},
        {u"押すが", false, u"", u""},
    };
    for (const auto &[text, expectFound, object, particle] : cases) {
        const QString name = QString::fromUtf16(text);
        // Starts as the opposite of the expected value, so a row passes only if Apply writes
        // found, for a match as well as for none.
        bool found = !expectFound;
        QString objectText, particleText;
        CObjectChunkRules().Apply(Chunk(name), found, objectText, particleText);
        EXPECT_EQ(found, expectFound) << name.toStdString();
        EXPECT_EQ(objectText, QString::fromUtf16(object)) << name.toStdString();
        EXPECT_EQ(particleText, QString::fromUtf16(particle)) << name.toStdString();
    }
}

struct stRelationCase
{
    const char16_t *sentence;
    size_t chunk;
    bool hasObject, hasPredicate, isRelation, isReversible;
    const char16_t *object;
    const char16_t *predicate;
    const char16_t *connective;
};

TEST_F(ChunkRulesTest, RelationRules)
{
    const stRelationCase cases[] = {
        {u"停止した場合", 0, false, true, true, false, u"", u"停止した", u"場合"},
        {u"場合", 0, false, false, true, false, u"", u"", u"場合"},
        {u"停止中", 0, true, false, true, false, u"停止中", u"exist", u""},
        {u"押せば", 0, false, true, true, false, u"", u"押す", u"ならば"},
        {u"正常ならば", 0, false, true, true, false, u"", u"正常", u"ならば"},
        {u"保存するために", 0, false, true, true, true, u"", u"保存する", u"ために"},
        {u"押すために", 1, false, false, true, true, u"", u"", u"ために"},
        {u"ために", 0, false, false, false, false, u"", u"", u""},
        {u"押すと", 0, false, true, true, false, u"", u"押す", u"と"},
        {u"電源によって", 0, true, false, true, false, u"電源", u"exist", u"によって"},
        {u"電源を", 0, false, false, false, false, u"", u"", u""},
    };
    for (const stRelationCase &c : cases) {
        const QString name = QString::fromUtf16(c.sentence);
        const stAnalysedChunk chunk = Chunk(name, c.chunk);
        // 押すために is two chunks in the fixture and is tested at chunk 1 with 押す before it: ために is
        // then a reversible relation. The sentence ために has nothing before it, gets a null pointer
        // and is no relation.
        const stAnalysedChunk previous = c.chunk > 0 ? Chunk(name, c.chunk - 1) : stAnalysedChunk();
        // The flags start as true and the texts as x, so each row also checks that whatever does
        // not apply is cleared.
        bool hasObject = true, hasPredicate = true, isRelation = true, isReversible = true;
        stRelationTexts texts{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"),
                              QStringLiteral("x"), QStringLiteral("x")};
        // A condition made of a noun gets "exist" as its predicate text, as 停止中 and 電源によって show,
        // although hasPredicate is false for them.
        CRelationChunkRules(QStringLiteral("exist"))
            .Apply(chunk, c.chunk > 0 ? &previous : nullptr, hasObject, hasPredicate, isRelation,
                   isReversible, texts);
        EXPECT_EQ(hasObject, c.hasObject) << name.toStdString();
        EXPECT_EQ(hasPredicate, c.hasPredicate) << name.toStdString();
        EXPECT_EQ(isRelation, c.isRelation) << name.toStdString();
        EXPECT_EQ(isReversible, c.isReversible) << name.toStdString();
        EXPECT_EQ(texts.ObjectText, QString::fromUtf16(c.object)) << name.toStdString();
        EXPECT_EQ(texts.PredicateText, QString::fromUtf16(c.predicate)) << name.toStdString();
        EXPECT_EQ(texts.RelationConnective, QString::fromUtf16(c.connective)) << name.toStdString();
        EXPECT_TRUE(texts.ParticleText.isEmpty()) << name.toStdString();
        EXPECT_TRUE(texts.RelationActionEnding.isEmpty()) << name.toStdString();
    }
}

// With an empty name in place of "exist", 停止中 is still taken as an object but has no predicate
// text. The flags start as false here, so hasObject must have been set by Apply.
TEST_F(ChunkRulesTest, NounConditionWithoutStateNameHasNoPredicate)
{
    bool hasObject = false, hasPredicate = false, isRelation = false, isReversible = false;
    stRelationTexts texts;
    CRelationChunkRules(QString()).Apply(Chunk(QStringLiteral("停止中")), nullptr, hasObject, hasPredicate,
                                         isRelation, isReversible, texts);
    EXPECT_TRUE(hasObject);
    EXPECT_TRUE(texts.PredicateText.isEmpty());
}

} // namespace
