/*
 * Checks how the natural sentence, particle and quantifier settings are read and written. The case
 * tests load a shared fixture and hand each reader a record that already holds other values, so
 * the expected record shows which fields the reader overwrites and which it leaves alone. The two
 * survival tests write a record to memory, parse the text and read it back into a differently
 * filled record. The helpers at the top build the starting and the expected records.
 */
#include "docfile/settings/SentenceWordingElements.h"

#include "SettingsCases.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kJapanese = 1;

// Language is 0 here while the readers are called with kJapanese, so a reader that left the
// language alone would fail the "empty" case.
stNaturalSentenceSettings SentenceBefore()
{
    stNaturalSentenceSettings settings;
    LoadJapaneseSentencePhrases(settings);
    settings.ElswFlag = 1;
    settings.Language = 0;
    return settings;
}

// What an element without children and attributes gives; the continuing forms stay.
stNaturalSentenceSettings SentenceEmpty()
{
    stNaturalSentenceSettings settings;
    // The joining phrases come from the starting record, because the reader leaves them when their
    // children are missing. Apart from Language, the other fields are expected as a new record has
    // them.
    settings.FirstJoiningPhrase = SentenceBefore().FirstJoiningPhrase;
    settings.SecondJoiningPhrase = SentenceBefore().SecondJoiningPhrase;
    settings.Language = kJapanese;
    return settings;
}

stNaturalSentenceSettings SentenceMissing()
{
    // Builds on the empty result, since a child that is not in the case must come out as if the
    // element were empty. FirstJoiningPhrase is replaced, while SecondJoiningPhrase still holds
    // the Japanese text of the starting record.
    stNaturalSentenceSettings settings = SentenceEmpty();
    settings.BeginComment = QStringLiteral("(Note: ");
    settings.FirstJoiningPhrase = QStringLiteral("and ");
    settings.ElswFlag = 1;
    settings.Language = 0;
    return settings;
}

stNaturalSentenceSettings SentenceValues()
{
    stNaturalSentenceSettings settings;
    // The order here must match the numbers in the fixture: BeginComment expects "c1" and
    // SentencePunctuation, the twentieth, "c20". One distinct text for each field makes two
    // swapped fields show up.
    QString *phrases[] = {&settings.BeginComment,
                          &settings.BeginConditionalSequence,
                          &settings.BeginLoop,
                          &settings.ClausePunctuation,
                          &settings.ConditionalSequenceConjunction,
                          &settings.EndComment,
                          &settings.EndConditionalSequence,
                          &settings.EndLoop,
                          &settings.EnumeratedNegationConjunction,
                          &settings.ExitLoop,
                          &settings.FunctionCallPostfix,
                          &settings.ImperativeInfix,
                          &settings.ImperativePostfix,
                          &settings.Ineffective,
                          &settings.InfixPunctuation,
                          &settings.NegativeInfix,
                          &settings.NegativePostfix,
                          &settings.PositiveInfix,
                          &settings.PositivePostfix,
                          &settings.SentencePunctuation};
    int number = 1;
    for (QString *phrase : phrases)
        *phrase = QStringLiteral("c%1").arg(number++);
    // These two stand outside the numbering and carry 64 and 259 characters, so a reader that cut
    // them shorter would fail the comparison.
    settings.TotalNegationPostfix = QString(64, u'p');
    settings.Filename = QString(259, u'f');
    settings.FirstJoiningPhrase = QStringLiteral("j1");
    settings.SecondJoiningPhrase = QStringLiteral("j2");
    settings.ElswFlag = settings.NestUse = settings.ShowMiddleFnDo = settings.QuartUse = 1;
    settings.SignUseFunction = settings.SignUseMember = settings.SignUseState = 0;
    settings.Language = 0;
    settings.Output = 2;
    settings.Scope = 2;
    return settings;
}

// Takes the words by position, in the field order of stParticleSettings. The list must hold at
// least eight entries, as the indexes are not checked here.
stParticleSettings Particles(const QStringList &words, int32_t language)
{
    return {words[0], words[1], words[2], words[3], words[4], words[5], words[6], words[7], language};
}

// What the reader must give when the element is absent: the default words of the language passed
// to it, and that language itself.
stParticleSettings JapaneseParticles()
{
    stParticleSettings settings;
    LoadDefaultParticleWords(settings, kJapanese);
    settings.Language = kJapanese;
    return settings;
}

stQuantifier Quantifier(const QString &word, const QString &dual, int32_t type, int32_t infix)
{
    return {word, dual, type, infix};
}

QList<stQuantifier> DefaultQuantifiers()
{
    QList<stQuantifier> quantifiers;
    LoadDefaultQuantifiers(quantifiers);
    return quantifiers;
}

} // namespace

TEST(SentenceWordingElementsTest, NaturalSentenceConfigurationCases)
{
    const SettingsCases cases("sentence-wording.xml");
    // Binds the language, so that the reader fits the two-argument call in ExpectReadCases. It is
    // also the Language an empty element ends up with.
    const auto read = [](pugi::xml_node environment, stNaturalSentenceSettings &settings) {
        ReadNaturalSentenceConfiguration(environment, settings, kJapanese);
    };
    // "absent" expects the starting record untouched, whereas "empty" expects the phrases reset: a
    // missing element and an element without children are different cases.
    ExpectReadCases(cases, SentenceBefore(), read,
                    std::vector<ReadCase<stNaturalSentenceSettings>>{
                        {"absent", SentenceBefore()},
                        {"empty", SentenceEmpty()},
                        {"missing", SentenceMissing()},
                        {"values", SentenceValues()},
                    });
}

// The continuing forms were editable but never saved; they now travel as two
// further children.
TEST(SentenceWordingElementsTest, ContinuingFormsSurvive)
{
    stNaturalSentenceSettings written = SentenceBefore();
    written.FirstJoiningPhrase = QStringLiteral("してから");
    written.SecondJoiningPhrase = QStringLiteral("を実行し");
    const WrittenElements file(
        [&](CXmlTextWriter &writer) { WriteNaturalSentenceConfiguration(writer, written); });
    // Starts from freshly loaded phrases and not from the written record, so the joining phrases
    // set above have to come out of the written text.
    stNaturalSentenceSettings read;
    LoadJapaneseSentencePhrases(read);
    ReadNaturalSentenceConfiguration(file.Root(), read, kJapanese);
    EXPECT_TRUE(read == written);
}

TEST(SentenceWordingElementsTest, ParticleSettingsCases)
{
    const SettingsCases cases("sentence-wording.xml");
    // Unlike the sentence reader, this one must leave none of these words standing, not even when
    // the element is absent.
    const stParticleSettings before = Particles({"a", "b", "c", "d", "e", "f", "g", "h"}, 0);
    const auto read = [](pugi::xml_node environment, stParticleSettings &settings) {
        ReadParticleSettings(environment, settings, kJapanese);
    };
    // The third word of "missing" is a single blank. It reaches the reader only because the
    // fixture is parsed with blank texts kept.
    ExpectReadCases(cases, before, read,
                    std::vector<ReadCase<stParticleSettings>>{
                        {"absent", JapaneseParticles()},
                        {"empty", Particles({"", "", "", "", "", "", "", ""}, kJapanese)},
                        {"missing", Particles({" is ", "", " ", "", "", "", "", ""}, 0)},
                        {"values", Particles({"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8"}, 0)},
                    });
}

// A "QuantifierSettings" element is the whole list, also when it holds no
// entry: a list saved empty stays empty. Only a file without it gets the defaults.
TEST(SentenceWordingElementsTest, QuantifierSettingsCases)
{
    const SettingsCases cases("sentence-wording.xml");
    // This entry is in none of the expected lists, so a reader that appended to the list instead
    // of replacing it would fail.
    const QList<stQuantifier> before{Quantifier("old", "dual", 0, 0)};
    ExpectReadCases(cases, before, ReadQuantifierSettings,
                    std::vector<ReadCase<QList<stQuantifier>>>{
                        {"absent", DefaultQuantifiers()},
                        {"empty", {}},
                        {"missing", {Quantifier("Exists ", "All ", 1, 0)}},
                        {"values", {Quantifier("q1", "o1", 0, 0), Quantifier(QString(64, u'p'), "o2", 1, 1)}},
                    });
}

TEST(SentenceWordingElementsTest, EmptyQuantifierListSurvives)
{
    const WrittenElements file([](CXmlTextWriter &writer) { WriteQuantifierSettings(writer, {}); });
    EXPECT_EQ(file.Text(), "<Environment><QuantifierSettings/></Environment>");
    // Starts filled, so an empty result shows that the reader cleared the list and did not merely
    // leave it alone.
    QList<stQuantifier> read = DefaultQuantifiers();
    ReadQuantifierSettings(file.Root(), read);
    EXPECT_TRUE(read.isEmpty());
}
