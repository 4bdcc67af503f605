/*
 * Checks how logic lines become Japanese or English sentences, and how those sentences become a
 * CP932 file. Small builders make the lines. The first tests feed them to the converter directly
 * and compare its text and result code, while later ones put them into functions of the fixture's
 * document and go through the conversion of whole functions to the file bytes, the loss warning
 * and the size limit.
 */
#include "analysis/NestingLimit.h"
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "model/stQuantifier.h"
#include "output/CNaturalSentence.h"
#include "platform/core/CodePage.h"
#include "support/DocumentFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Texts go into the parts by position and the other fields keep their defaults. The caller must
// not pass more texts than a line has parts. Top is the line's indent, which decides whether a
// later line still belongs to the same body.
stLogicLine L(uint8_t kind, const QStringList &parts = {}, int64_t top = 0)
{
    stLogicLine line;
    line.ConstNo = kind;
    line.Top = top;
    for (qsizetype i = 0; i < parts.size(); ++i)
        line.Parts[i].Text = parts[i];
    return line;
}

// An if line reads its member from part 0 and its state from part 2, so parts 1 and 3 are passed
// empty to keep the state in its place.
stLogicLine If(const QString &member, const QString &state, int64_t top = 0)
{
    return L(LineKind::If, {member, QString(), state, QString()}, top);
}

stLogicLine Do(const QString &member, const QString &state, int64_t top = 0)
{
    return L(LineKind::Do, {member, QString(), state, QString()}, top);
}

// One row of the conversion table. Rows may share the same lines and differ in language or
// options, which shows what a setting alone changes.
struct stSentenceCase
{
    const char *name;
    bool japanese;
    QList<stLogicLine> lines;
    QString sentences;
    // Rows that expect success can leave this out. Those that set options have to write it as 0,
    // because options come after it in the aggregate.
    int result = CNaturalSentence::Converted;
    // Changes the settings after the phrases of the language are loaded. An empty function leaves
    // them as loaded.
    std::function<void(stNaturalSentenceSettings &)> options = {};
};

class NaturalSentenceTest : public DocumentFixture
{
  protected:
    // Gives new settings on each call, so an option switched on for one case cannot reach the
    // next.
    static stNaturalSentenceSettings Settings(bool japanese)
    {
        stNaturalSentenceSettings settings;
        if (japanese)
            LoadJapaneseSentencePhrases(settings);
        else
            LoadEnglishSentencePhrases(settings);
        return settings;
    }
    // The sentences joined and cleaned as the conversion command writes them.
    static QString Convert(const stNaturalSentenceSettings &settings, const QList<stLogicLine> &lines,
                           int &result)
    {
        CNaturalSentence sentence(settings, Data().quantifiers);
        QStringList strings;
        result = sentence.ConvertLogic(lines, &strings);
        // Nothing is put between the strings, so the line breaks in the expected texts come from
        // the converter itself.
        return CleanSentencePunctuation(strings.join(QString()));
    }
};

TEST_F(NaturalSentenceTest, SentencesInJapaneseAndEnglish)
{
    const QList<stLogicLine> ifDo = {If(u"a"_qs, u"b"_qs), Do(u"c"_qs, u"d"_qs, 2), L(LineKind::EndIf)};
    // The case y has no action of its own, so it gives no sentence, but the elsw branch must still
    // exclude it: "not x nor y".
    const QList<stLogicLine> switchLines = {L(LineKind::Switch, {u"s"_qs}),
                                            L(LineKind::Case, {u"x"_qs}),
                                            Do(u"c"_qs, u"d"_qs, 2),
                                            L(LineKind::Case, {u"y"_qs}),
                                            L(LineKind::Elsw),
                                            Do(u"p"_qs, u"q"_qs, 2),
                                            L(LineKind::EndSw)};
    const QList<stLogicLine> nested = {If(u"a"_qs, u"b"_qs), If(u"c"_qs, u"d"_qs, 2), Do(u"e"_qs, u"f"_qs, 4),
                                       L(LineKind::EndIf, {}, 2), L(LineKind::EndIf)};
    // Two actions under one condition: the first is the middle consequent, which takes the joining
    // form "cをdして" when the setting asks for it, and the second ends the sentence.
    const QList<stLogicLine> middle = {If(u"a"_qs, u"b"_qs), Do(u"c"_qs, u"d"_qs, 2), Do(u"e"_qs, u"f"_qs, 2),
                                       L(LineKind::EndIf)};
    const QList<stLogicLine> loop = {L(LineKind::Loop), Do(u"c"_qs, u"d"_qs, 2), L(LineKind::EndLp)};
    // An action is followed by another one, but a closing or elsw line lies between them. The
    // first must therefore end its sentence even with middle consequents on.
    const QList<stLogicLine> switchThenElsw = {L(LineKind::Switch, {u"s"_qs}), L(LineKind::Case, {u"x"_qs}),
                                               Do(u"a"_qs, u"1"_qs, 2),        L(LineKind::Elsw),
                                               Do(u"b"_qs, u"2"_qs, 2),        L(LineKind::EndSw)};
    const QList<stLogicLine> loopThenDo = {L(LineKind::Loop), Do(u"a"_qs, u"1"_qs, 2), L(LineKind::EndLp),
                                           Do(u"b"_qs, u"2"_qs)};
    const QList<stLogicLine> commentUnderIf = {If(u"a"_qs, u"b"_qs), L(LineKind::Comment, {u"メモ"_qs}, 2),
                                               Do(u"c"_qs, u"d"_qs, 2), L(LineKind::EndIf)};
    const auto showMiddle = [](stNaturalSentenceSettings &s) { s.ShowMiddleFnDo = 1; };
    // The failing rows differ in what they keep. Unbalanced logic gives no text even when an
    // action comes before the stray line, while a case outside a construct keeps "cをdせよ。", the
    // sentence finished before it.
    const stSentenceCase cases[] = {
        {"if and Do", true, ifDo, u"もしaがbならば、cをdせよ。\n"_qs},
        {"if and Do", false, ifDo, u"If a is b then c d.\n"_qs},
        {"member brackets kept", true, ifDo, u"もし<a>がbならば、<c>をdせよ。\n"_qs, 0,
         [](stNaturalSentenceSettings &s) { s.SignUseMember = 1; }},
        {"else branch",
         true,
         {If(u"a"_qs, u"b"_qs), Do(u"c"_qs, u"d"_qs, 2), L(LineKind::Else), Do(u"e"_qs, u"f"_qs, 2),
          L(LineKind::EndIf)},
         u"もしaがbならば、cをdせよ。\nもしaがbでないならば、eをfせよ。\n"_qs},
        {"elsw negates the case values", true, switchLines,
         u"もしsがxならば、cをdせよ。\nもしsがxまたはyでないならば、pをqせよ。\n"_qs},
        {"elsw negates the case values", false, switchLines,
         u"If s is x then c d.\nIf s is not x nor y then p q.\n"_qs},
        {"elsw in one phrase", true, switchLines,
         u"もしsがxならば、cをdせよ。\nもしsがそれら以外ならば、pをqせよ。\n"_qs, 0,
         [](stNaturalSentenceSettings &s) { s.ElswFlag = 1; }},
        {"nested conditions", true, nested, u"もしaがb、かつcがdならば、eをfせよ。\n"_qs},
        {"nested conditions", false, nested, u"If a is b and c is d then e f.\n"_qs},
        {"middle consequent", true, middle, u"もしaがbならば、cをdして\neをfせよ。\n"_qs, 0,
         [](stNaturalSentenceSettings &s) { s.ShowMiddleFnDo = 1; }},
        {"middle consequent", false, middle, u"If a is b then c d \ne f.\n"_qs, 0,
         [](stNaturalSentenceSettings &s) { s.ShowMiddleFnDo = 1; }},
        {"loop", true, loop, u"次のことを繰り返す。\ncをdせよ。\nここまでを繰り返しとする。\n"_qs},
        {"last action before elsw", true, switchThenElsw,
         u"もしsがxならば、aを1せよ。\nもしsがxでないならば、bを2せよ。\n"_qs, 0, showMiddle},
        {"last action of a loop body", true, loopThenDo,
         u"次のことを繰り返す。\naを1せよ。\nここまでを繰り返しとする。\nbを2せよ。\n"_qs, 0, showMiddle},
        {"comment after its condition", true, commentUnderIf, u"もしaがbならば、(:メモ:)\ncをdせよ。\n"_qs, 0,
         showMiddle},
        {"comment after its nested condition", true, commentUnderIf,
         u"もしaがbならば、\n  (:メモ:)\n  cをdせよ。\n"_qs, 0,
         [](stNaturalSentenceSettings &s) {
             s.ShowMiddleFnDo = 1;
             // With NestUse the condition ends its own line and the lines below it are indented by
             // two blanks. The row before has the same lines without it.
             s.NestUse = 1;
         }},
        {"loop", false, loop, u"Repeat following.\nc d.\nRepeat mentioned above.\n"_qs},
        {"blank line and constructs alone",
         true,
         {If(u"a"_qs, u"b"_qs), L(LineKind::Blank), L(LineKind::EndIf)},
         QString()},
        {"endif without if",
         true,
         {Do(u"c"_qs, u"d"_qs), L(LineKind::EndIf)},
         QString(),
         CNaturalSentence::Unbalanced},
        {"else without if",
         false,
         {L(LineKind::Else), Do(u"c"_qs, u"d"_qs)},
         QString(),
         CNaturalSentence::Unbalanced},
        {"endsw without switch", true, {L(LineKind::EndSw)}, QString(), CNaturalSentence::Unbalanced},
        {"case outside a construct keeps what came before",
         true,
         {Do(u"c"_qs, u"d"_qs), L(LineKind::Case, {u"x"_qs})},
         u"cをdせよ。\n"_qs,
         CNaturalSentence::CaseWithoutConstruct},
        {"case in an if",
         true,
         {If(u"a"_qs, u"b"_qs), L(LineKind::Case, {u"x"_qs})},
         QString(),
         CNaturalSentence::CaseInIf},
        {"no lines", true, {}, QString(), CNaturalSentence::NoLines},
    };
    for (const stSentenceCase &c : cases) {
        stNaturalSentenceSettings settings = Settings(c.japanese);
        // Calling an empty std::function throws, so rows without options must skip the call.
        if (c.options)
            c.options(settings);
        // Starts at a value none of the rows expects, so a result that is not set fails the
        // comparison.
        int result = -1;
        EXPECT_EQ(Convert(settings, c.lines, result), c.sentences)
            << c.name << (c.japanese ? " (ja)" : " (en)");
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST_F(NaturalSentenceTest, ABranchOrLoopBodyEndsAtEveryClosingLineBelowTheConsequent)
{
    const uint8_t closers[] = {LineKind::Else,  LineKind::EndIf, LineKind::Case,     LineKind::Elsw,
                               LineKind::EndSw, LineKind::EndLp, LineKind::EndWhile, LineKind::EndFor};
    for (const uint8_t closer : closers) {
        EXPECT_FALSE(IsMiddleConsequent({Do(u"a"_qs, u"1"_qs, 2), L(closer), Do(u"b"_qs, u"2"_qs)}, 0))
            << int(closer);
        EXPECT_TRUE(
            IsMiddleConsequent({Do(u"a"_qs, u"1"_qs, 2), L(closer, {}, 2), Do(u"b"_qs, u"2"_qs, 2)}, 0))
            << int(closer) << " closes an inner construct only";
    }
}

TEST_F(NaturalSentenceTest, BlankLineGivesAnEmptyStringAndTheElseBranchTakesTheDualQuantifier)
{
    CNaturalSentence sentence(Settings(true), Data().quantifiers);
    QStringList strings;
    // The converter is called directly because Convert joins the strings, and a list with one
    // empty string would then look the same as an empty list.
    EXPECT_EQ(sentence.ConvertLogic({If(u"a"_qs, u"b"_qs), L(LineKind::Blank), L(LineKind::EndIf)}, &strings),
              0);
    EXPECT_EQ(strings, QStringList{QString()});

    ASSERT_FALSE(Data().quantifiers.isEmpty());
    // The document's first quantifier is put before the member, so the test does not depend on a
    // fixed word.
    const QString member = Data().quantifiers.front().word + u"a"_qs;
    const QString dual = ReplaceQuantifierWithDual(Data().quantifiers, member);
    // If the dual were the same text, the comparison at the end would pass without any
    // replacement.
    ASSERT_NE(dual, member);
    int result = -1;
    // The if branch has no action, so the text is the else sentence alone. Negating a quantified
    // condition changes both halves: the quantifier turns into its dual and the state becomes "not
    // b".
    const QString text = Convert(
        Settings(true), {If(member, u"b"_qs), L(LineKind::Else), Do(u"e"_qs, u"f"_qs, 2), L(LineKind::EndIf)},
        result);
    EXPECT_EQ(text, u"もし"_qs + dual + u"がbでないならば、eをfせよ。\n"_qs);
}

TEST_F(NaturalSentenceTest, PunctuationIsCleanedAndTheFileIsCp932WithCrLf)
{
    // One pass per replacement, in order, without repetition.
    const std::pair<QString, QString> cases[] = {
        {u"a。。b、。c，，d．、"_qs, u"a。b。c，d．"_qs},
        {u"。。。"_qs, u"。。"_qs},
        {u"、．。"_qs, u"、。"_qs},
    };
    // In "。。。" the first two marks merge into one and the third is not looked at again, so two
    // remain.
    for (const auto &[text, cleaned] : cases)
        EXPECT_EQ(CleanSentencePunctuation(text), cleaned) << text.toStdString();
    CZupFunction &f = Create(u"f"_qs);
    // An else without its if makes f unbalanced although its action alone would convert.
    f.Lines = {Do(u"c"_qs, u"d"_qs), L(LineKind::Else)};
    CZupFunction &g = Create(u"g"_qs);
    g.Lines = {Do(u"¬c"_qs, u"d"_qs)};
    // The order of the calls decides the labels: g is called second and is written with the label
    // 2.
    Call(Root(), f);
    Call(Root(), g);
    Holder().Update();
    // Since f has no text, its label is left out of the file too, and the expected bytes begin
    // with the label of g. They pass through the same encoder, so the comparison covers the text
    // and the line ends rather than the code page table.
    const auto outputs = ConvertFunctionsToSentences(Data(), {&f, &g});
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].result, CNaturalSentence::Unbalanced);
    EXPECT_TRUE(outputs[0].text.isEmpty()) << "nothing is converted for unbalanced logic";
    // The label runs straight into the first sentence.
    EXPECT_EQ(SentenceFileBytes(outputs), CodePage::ToCp932(u"2¬cをdせよ。\r\n"_qs).bytes);
    // The "¬" in g does not count as a lost character.
    EXPECT_TRUE(MakeSentenceFile(outputs, 1000).lossWarning.isEmpty());
}

// A sentence with characters CP932 lacks is written with "?", and the warning names them.
TEST_F(NaturalSentenceTest, CharactersTheFileCannotHoldAreNamedInAWarning)
{
    CZupFunction &f = Create(u"f"_qs);
    // The emoji is a surrogate pair of two UTF-16 units, yet the expected warning counts two lost
    // characters in all, the emoji and "é".
    f.Lines = {Do(u"😀.txt"_qs, u"é"_qs)};
    Call(Root(), f);
    Holder().Update();
    const auto outputs = ConvertFunctionsToSentences(Data(), {&f});
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_TRUE(SentenceFileBytes(outputs).contains("?.txt"));
    EXPECT_EQ(MakeSentenceFile(outputs, 1000).lossWarning,
              GetMessageCatalog().CharactersLostInCp932(2, u"😀 é"_qs, u"1"_qs));
}

// A unit function reached many times is converted once; the file stops before the output
// that would pass its size, and counts the outputs it holds, those without sentences too.
TEST_F(NaturalSentenceTest, AFileHoldsTheOutputsWithinItsSize)
{
    CZupFunction &f = Create(u"f"_qs);
    f.Lines = {Do(u"c"_qs, u"d"_qs)};
    // Has no logic lines, so its output adds nothing to the file but still counts as written.
    CZupFunction &empty = Create(u"e"_qs);
    Call(Root(), f);
    Call(Root(), empty);
    Holder().Update();
    const auto outputs = ConvertFunctionsToSentences(Data(), {&f, &empty, &f, &f});
    ASSERT_EQ(outputs.size(), 4u);
    // Both strings share one buffer, which shows that the first result was reused; a second
    // conversion would give an equal text in a buffer of its own.
    EXPECT_TRUE(outputs[0].text.isSharedWith(outputs[3].text));
    const QString entry = f.GetLabel() + outputs[0].text;
    // The size is counted in characters before encoding. An entry "1cをdせよ。" with its line end has
    // 8, so the limit is 17: f, the empty output and f again take 16, and the last f would make
    // 24.
    const stSentenceFile file = MakeSentenceFile(outputs, 2 * entry.size() + 1);
    EXPECT_EQ(file.outputsWritten, 3u);
    EXPECT_EQ(file.bytes, CodePage::ToCp932(WithCrLf(QString(entry + entry))).bytes);
    // A text that fills the size exactly still fits, so all four outputs are written.
    EXPECT_EQ(MakeSentenceFile(outputs, 3 * entry.size()).outputsWritten, 4u);
}

// Every sentence repeats every condition around it: logic nested past the readers' limit
// is refused whole instead of growing with the square of its depth.
TEST_F(NaturalSentenceTest, LogicNestedPastTheLimitIsRefusedWhole)
{
    // Opens depth ifs around one action and then closes each with an empty else branch. The
    // indents all stay 0, so the depth comes from the order of the lines alone. The else branches
    // have no action and give no sentence.
    const auto nested = [](int depth) {
        QList<stLogicLine> lines;
        for (int i = 0; i < depth; ++i)
            lines.append(If(u"a"_qs, u"b"_qs));
        lines.append(Do(u"c"_qs, u"d"_qs));
        for (int i = 0; i < depth; ++i) {
            lines.append(L(LineKind::Else));
            lines.append(L(LineKind::EndIf));
        }
        return lines;
    };
    CNaturalSentence sentence(Settings(false), Data().quantifiers);
    QStringList strings;
    EXPECT_EQ(sentence.ConvertLogic(nested(MaxLogicNesting), &strings), CNaturalSentence::Converted);
    ASSERT_EQ(strings.size(), 1);
    // The one sentence names each enclosing condition once, so its length grows with the depth.
    EXPECT_EQ(strings.front().count(u"a is b"_qs), MaxLogicNesting);

    // The list still holds the sentence of the run before. A refused conversion has to empty it,
    // or the caller would take the old text for the result.
    EXPECT_EQ(sentence.ConvertLogic(nested(MaxLogicNesting + 1), &strings), CNaturalSentence::NestedTooDeep);
    EXPECT_TRUE(strings.isEmpty());
    CZupFunction &deep = Create(u"deep"_qs);
    deep.Lines = nested(MaxLogicNesting + 1);
    const auto outputs = ConvertFunctionsToSentences(Data(), {&deep});
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].result, CNaturalSentence::NestedTooDeep);
    EXPECT_TRUE(outputs[0].text.isEmpty());
}

} // namespace
