/*
 * Feeds tables of short strings to the text helpers of the Simulink reader and compares the
 * results. Signal names and parameter values are cleaned in place, so those loops work on a copy
 * of the input, while the functions that split, replace and remove markers return a new value.
 */
#include "importers/simulink/SmdlModelLine.h"
#include "importers/simulink/SmdlSignalNames.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The cases fix the order of the steps: a backslash followed by n turns into a space, then leading
// spaces go, then either the brackets or one leading bar. So " [x]" gives x, but "[|x]" keeps its
// bar. Tabs and trailing spaces stay, text behind the closing bracket is dropped, and an opening
// bracket without a partner is removed alone.
TEST(SmdlTextUtilitiesTest, CleanSignalNameNormalisesRawNames)
{
    const struct
    {
        QString raw;
        QString clean;
    } cases[] = {
        {QStringLiteral("  Speed\\nRef"), QStringLiteral("Speed Ref")},
        {QStringLiteral("\\n\\nx"), QStringLiteral("x")},
        {QStringLiteral("a\\tb\\"), QStringLiteral("a\\tb\\")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
        {QStringLiteral("\tx"), QStringLiteral("\tx")},
        {QStringLiteral("x  "), QStringLiteral("x  ")},
        {QStringLiteral("[Bus1]tail"), QStringLiteral("Bus1")},
        {QStringLiteral("[]x"), QString()},
        {QStringLiteral("[open"), QStringLiteral("open")},
        {QStringLiteral("|+-"), QStringLiteral("+-")},
        {QStringLiteral("||x"), QStringLiteral("|x")},
        {QStringLiteral("a|b"), QStringLiteral("a|b")},
        {QStringLiteral(" [x]"), QStringLiteral("x")},
        {QStringLiteral("[|x]"), QStringLiteral("|x")},
    };
    for (const auto &c : cases) {
        QString text = c.raw;
        CleanSignalName(text);
        EXPECT_EQ(text, c.clean) << c.raw.toStdString();
    }
}

// The search goes on behind each replacement: "aaa" with aa replaced by b gives b and then the
// leftover a. With + replaced by ++, searching the new text again would never end. An empty search
// text leaves the source as it is.
TEST(SmdlTextUtilitiesTest, ReplaceAllTextNeverSearchesItsOwnReplacements)
{
    const struct
    {
        QString source, find, replacement, result;
    } cases[] = {
        {QStringLiteral("((a))"), QStringLiteral("((a))"), QStringLiteral("(a)"), QStringLiteral("(a)")},
        {QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b"), QStringLiteral("ba")},
        {QStringLiteral("a+b+c"), QStringLiteral("+"), QStringLiteral("++"), QStringLiteral("a++b++c")},
        {QStringLiteral("xyz"), QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("xyz")},
        {QString(), QStringLiteral("q"), QStringLiteral("r"), QString()},
        {QStringLiteral("abc"), QString(), QStringLiteral("r"), QStringLiteral("abc")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceAllText(c.source, c.find, c.replacement), c.result) << c.source.toStdString();
}

// The second signal also loses its leading space and bar, so " |b" comes out as b, while the wide
// plus between the signals stays.
TEST(SmdlTextUtilitiesTest, MarkersAreRemovedWithoutLeavingTheInportTilde)
{
    const QString text = SmdlMarkers::kInportBegin + QStringLiteral("in") + SmdlMarkers::kSignalEnd +
                         QStringLiteral("＋") + WrapSignal(QStringLiteral(" |b"));
    EXPECT_EQ(RemoveSignalMarkers(text), QStringLiteral("in＋b"));
}

// Quotes and square brackets hold spaces together; the quotes are dropped and the brackets kept.
// Braces are tokens of their own even without spaces around them. A closing quote at the end of
// the line leaves an empty last token, so Name "a b" gives three tokens, while an unclosed quote
// adds none.
TEST(SmdlTextUtilitiesTest, SplitMdlLineKeepsTheModelFileTokens)
{
    const QString longWord(3000, u'w');
    const struct
    {
        QString line;
        QStringList tokens;
    } cases[] = {
        {QStringLiteral("Block {"), {QStringLiteral("Block"), QStringLiteral("{")}},
        {QStringLiteral("  }"), {QStringLiteral("}")}},
        {QStringLiteral("Block{x}"),
         {QStringLiteral("Block"), QStringLiteral("{"), QStringLiteral("x"), QStringLiteral("}")}},
        {QStringLiteral("\tName\t\"a b\""), {QStringLiteral("Name"), QStringLiteral("a b"), QString()}},
        // No escapes: the backslash ends the token and the quote after it closes it.
        {QStringLiteral("Name \"a\\\" b\""),
         {QStringLiteral("Name"), QStringLiteral("a\\"), QStringLiteral(" b"), QString()}},
        {QStringLiteral("Name \"open"), {QStringLiteral("Name"), QStringLiteral("open")}},
        {QStringLiteral("Ports [2, 1]"), {QStringLiteral("Ports"), QStringLiteral("[2, 1]")}},
        {QStringLiteral("Ports [2, 1"), {QStringLiteral("Ports"), QStringLiteral("[2, 1")}},
        {QStringLiteral("Name ") + longWord, {QStringLiteral("Name"), longWord}},
        {QString(), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitMdlLine(c.line), c.tokens) << c.line.left(40).toStdString();

    // Forty words go in, t0 to t39, and the last one kept is t15: the list stops at 16 tokens and
    // the rest of the line is dropped.
    QString many;
    for (int i = 0; i < 40; ++i)
        many += QStringLiteral("t%1 ").arg(i);
    const QStringList tokens = SplitMdlLine(many);
    ASSERT_EQ(tokens.size(), kMaxMdlTokens);
    EXPECT_EQ(tokens.last(), QStringLiteral("t15"));
}

// A value loses its brackets with whatever follows them, or one leading bar; a bar further in
// stays.
TEST(SmdlTextUtilitiesTest, NormalizeParamValueDropsBracketsOrOneBar)
{
    const QString cases[][2] = {
        {QStringLiteral("[1 2 1]"), QStringLiteral("1 2 1")},
        {QStringLiteral("[a]b"), QStringLiteral("a")},
        {QStringLiteral("|+-"), QStringLiteral("+-")},
        {QStringLiteral("x|y"), QStringLiteral("x|y")},
    };
    for (const auto &c : cases) {
        QString value = c[0];
        NormalizeParamValue(value);
        EXPECT_EQ(value, c[1]);
    }
}

} // namespace
