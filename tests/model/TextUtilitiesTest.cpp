/*
 * Pins down the text helpers of the model with tables of inputs and expected results: similarity
 * and edit distance, joined sets, file names, lenient integers, placeholders and line ends. The
 * tests need no document and share no state, so each can be read and run alone. Many rows sit
 * right at a limit, such as the largest 32-bit integer or the longest file name, and a changed
 * rule shows up there first.
 */
#include "model/TextUtilities.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(TextUtilities, SimilarityCases)
{
    struct Case
    {
        const char *a;
        const char *b;
        uint32_t similarity;
    };
    const Case cases[] = {
        {"abcdefghij", "abcdefghij", 100},
        {"abcdefghij", "abcdefgxyz", 70}, // distance 3
        {"abcdefghij", "abcdxyzuvw", 0},  // four of ten shared
        {"abcd", "abxy", 50},             // exactly half shared
        {"abc", "", 0},
        {"kitten", "sitting", 57}, // (7 - 3) * 100 / 7
        {"", "", 100},             // used to divide by zero
    };
    // Each pair is compared both ways round, as the similarity must not depend on which text comes
    // first.
    for (const Case &c : cases) {
        EXPECT_EQ(ComputeTextSimilarity(c.a, c.b), c.similarity) << c.a << " / " << c.b;
        EXPECT_EQ(ComputeTextSimilarity(c.b, c.a), c.similarity) << c.b << " / " << c.a;
    }
}

TEST(TextUtilities, CommonCharactersAndEditDistance)
{
    // Repeats count: both a's and the b of the second text occur in the first, which makes 3,
    // where pairing the characters off one to one would give 2.
    EXPECT_EQ(CommonCharacterCount("abc", "aaxb"), 3);
    EXPECT_EQ(CommonCharacterCount("", "abc"), 0);
    EXPECT_EQ(EditDistance("kitten", "sitting"), 3);
    EXPECT_EQ(EditDistance("", "abc"), 3);
    EXPECT_EQ(EditDistance("Abc", "abc"), 1);
    // Inserting one character is one edit, however many bytes it takes in UTF-8.
    EXPECT_EQ(EditDistance("状態遷移", "状態の遷移"), 1);
}

// Kanji beyond the basic plane are one character each: names of them that share no
// character agree in nothing, however alike their surrogate halves are.
TEST(TextUtilities, CharactersBeyondTheBasicPlaneCountOnceEach)
{
    QString first;
    QString second;
    // Both ranges lie so close together that all ten characters share the high surrogate D842.
    // Comparing UTF-16 units instead of characters would therefore find common ones where none
    // exist.
    for (char32_t c = 0; c < 5; ++c) {
        const char32_t a = 0x20B80 + c;
        const char32_t b = 0x20B90 + c;
        first += QString::fromUcs4(&a, 1);
        second += QString::fromUcs4(&b, 1);
    }
    ASSERT_EQ(first.size(), 10);
    EXPECT_EQ(CharacterCount(first), 5);
    EXPECT_EQ(CharacterCount(u"温度"), 2);
    EXPECT_EQ(CommonCharacterCount(first, second), 0);
    EXPECT_EQ(EditDistance(first, second), 5);
    EXPECT_EQ(ComputeTextSimilarity(first, second), 0u);
    // The first 8 units are 4 whole characters, so one of five is missing: (5 - 1) * 100 / 5 = 80.
    EXPECT_EQ(ComputeTextSimilarity(first, first.left(8)), 80u);
}

TEST(TextUtilities, JoinStringSetSortsAndSeparates)
{
    EXPECT_EQ(JoinStringSet({"b", "a"}), "a, b");
    EXPECT_EQ(JoinStringSet({}), "");
    EXPECT_EQ(JoinStringSet({"REQ-1"}), "REQ-1");
}

// Trailing zero digits used to be stripped: "Spec 10" became "Spec 1".
TEST(TextUtilities, SafeFileNameCases)
{
    struct Case
    {
        QString text;
        QString name;
    };
    // Forbidden and control characters turn into one underscore each, while leading dots and
    // trailing dots and blanks are dropped.
    const Case cases[] = {
        {"Spec 10", "Spec 10"},
        {"100", "100"},
        {"..hidden", "hidden"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"name. . ", "name"},
        {QString("tab\there\x01"), "tab_here_"},
        {"仕様書 第2版", "仕様書 第2版"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MakeSafeFileName(c.text), c.name) << c.text.toStdString();

    // A name with its extension fits the 255 bytes of a file name, Japanese names too.
    EXPECT_EQ(MakeSafeFileName(QString(300, u'x')).size(), 247);
    // The limit is 247 bytes of UTF-8 and this character takes three: 82 of them make 246 bytes,
    // and one more would make 249.
    EXPECT_EQ(MakeSafeFileName(QString(300, u'仕')), QString(82, u'仕'));
    // The clef takes four bytes, 250 in all, and must go as a whole: half a surrogate pair is not
    // a character.
    const QString cut = MakeSafeFileName(QString(246, u'x') + QString::fromUtf16(u"𝄞"));
    EXPECT_EQ(cut, QString(246, u'x'));
    // Cutting at 247 leaves the dot at the end, so trailing dots have to be stripped after the
    // cut, which gives 246.
    EXPECT_EQ(MakeSafeFileName(QString(246, u'x') + ". tail").size(), 246);
}

TEST(TextUtilities, OutputFileNameCases)
{
    struct Case
    {
        const char *path;
        const char *name;
        const char *extension;
        QString result;
    };
    // A lower-case .zup goes first, then a .csv before it, while .ZUP stays. A blank joins the
    // base and the name. An empty path stands for the current directory, and with the name empty
    // too the extension is left out.
    const Case cases[] = {
        {"/home/u/spec.zup", "decision", "csv", "/home/u/spec decision.csv"},
        {"/home/u/spec.csv.zup", "decision", "csv", "/home/u/spec decision.csv"},
        {"/home/u/spec.zup", "", "csv", "/home/u/spec.csv"},
        {"/home/u/spec.zup", "test", "", "/home/u/spec test"},
        {"/home/u/spec.ZUP", "t", "csv", "/home/u/spec.ZUP t.csv"},
        {"", "decision", "csv", QDir::currentPath() + "/decision.csv"},
        {"", "decision", "", QDir::currentPath() + "/decision"},
        {"", "", "csv", QDir::currentPath() + "/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BuildOutputFileName(c.path, c.name, c.extension), c.result) << c.path << " " << c.name;
}

TEST(TextUtilities, NotationSymbols)
{
    EXPECT_TRUE(ContainsNotationSymbol("a;b"));
    EXPECT_TRUE(ContainsNotationSymbol("{"));
    EXPECT_FALSE(ContainsNotationSymbol("(a), b"));
    EXPECT_FALSE(ContainsNotationSymbol(""));
}

TEST(TextUtilities, LenientIntegerCases)
{
    struct Case
    {
        const char *text;
        int32_t value;
    };
    // Leading blanks and tabs are skipped, a sign must touch its digits, and reading stops at the
    // first character that is no digit. Values out of range are held at the nearest 32-bit limit
    // instead of wrapping round.
    const Case cases[] = {
        {"42", 42},
        {"  \t-17abc", -17},
        {"+8", 8},
        {"", 0},
        {"x12", 0},
        {"- 3", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999", -2147483647 - 1},
        {"0012", 12},
        {"3.9", 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseLenientInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(TextUtilities, FillPlaceholdersInOrder)
{
    EXPECT_EQ(FillPlaceholders("[%s Line %d] \"%s\"", {"1.2", "7", "on"}), "[1.2 Line 7] \"on\"");
    // An inserted text is not scanned again, so its own %s survives.
    EXPECT_EQ(FillPlaceholders("100%% of %s", {"50%s"}), "100% of 50%s");
    EXPECT_EQ(FillPlaceholders("%s and %s", {"one"}), "one and %s");
    EXPECT_EQ(FillPlaceholders("trailing %", {}), "trailing %");
    // An unknown %x is copied as it stands and takes no text; %s takes a, %% gives one percent
    // sign and %u takes b.
    EXPECT_EQ(FillPlaceholders("%x%s%%%u", {"a", "b"}), "%xa%b");
    EXPECT_EQ(FillPlaceholders("%s%s", {"", "終"}), "終");
}

// Line ends written for other tools: every line feed gains its carriage return, whatever
// stands before it, and a character is replaced by a text everywhere in one pass.
TEST(TextUtilities, LineEndsAndReplacementsCoverEveryOccurrence)
{
    const std::pair<const char16_t *, const char16_t *> crlf[] = {
        {u"", u""},
        {u"abc", u"abc"},
        {u"a\nb", u"a\r\nb"},
        {u"\n\n", u"\r\n\r\n"},
        {u"a\r\nb\n", u"a\r\r\nb\r\n"},
    };
    for (const auto &[text, expected] : crlf)
        EXPECT_EQ(WithCrLf(QStringView(text)), QStringView(expected));
    EXPECT_EQ(ReplacedEverywhere(u"a\u2028b\u2028", QChar::LineSeparator, u"\r\n"), u"a\r\nb\r\n");
    EXPECT_EQ(ReplacedEverywhere(u"x.y", u'.', u""), u"xy");
    // A text of a million line feeds comes back whole.
    EXPECT_EQ(WithCrLf(QString(1'000'000, u'\n')).size(), 2'000'000);
}
