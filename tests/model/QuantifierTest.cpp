/*
 * Checks two readings of a phrase: the negation marks in front of a literal, and the quantifier
 * words found in it. The quantifier functions work on a list passed in by the caller, which the
 * fixture fills with the defaults before each test, so a test may change it freely.
 */
#include "model/stLiteral.h"
#include "model/stQuantifier.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Keeps the order of the entries, so comparisons check order as well as content.
QStringList Words(const QList<stQuantifier> &entries)
{
    QStringList words;
    for (const stQuantifier &entry : entries)
        words.append(entry.word);
    return words;
}

class Quantifiers : public ::testing::Test
{
  protected:
    void SetUp() override { LoadDefaultQuantifiers(list); }

    QList<stQuantifier> list;
};

} // namespace

// Both forms of the mark count, mixed or not, but only at the very start: a space before them or a
// word in front ends the search at 0. An even count is positive, so three marks give positive 0
// and an empty text gives 1.
TEST(Literals, NegationPrefixCases)
{
    struct Case
    {
        const char *text;
        int positive;
        int count;
        const char *bare;
    };
    const Case cases[] = {
        {"¬¬door", 1, 2, "door"},
        {"¬￢¬door", 0, 3, "door"},
        {" ¬door", 1, 0, " ¬door"},
        {"door¬", 1, 0, "door¬"},
        {"", 1, 0, ""},
        {"￢", 0, 1, ""},
    };
    for (const Case &c : cases) {
        const stLiteral literal = ParseNegationPrefix(QString::fromUtf8(c.text));
        EXPECT_EQ(literal.positive, c.positive) << c.text;
        EXPECT_EQ(literal.count, c.count) << c.text;
        EXPECT_EQ(literal.text, QString::fromUtf8(c.bare)) << c.text;
    }
}

// Writing a literal back reduces its marks to none or one, and uses "¬" whichever form was read.
TEST(Literals, TextKeepsOneMarkForAnOddCount)
{
    EXPECT_EQ(ParseNegationPrefix("￢￢￢door").GetText(), "¬door");
    EXPECT_EQ(ParseNegationPrefix("¬￢door").GetText(), "door");
}

TEST_F(Quantifiers, DefaultsInOrder)
{
    ASSERT_EQ(list.size(), 11);
    EXPECT_EQ(Words(list), (QStringList{"∀", "∃", "すべての", "全ての", "あらゆる", "ある", "或る", "All ",
                                        "all ", "Exists ", "exists "}));
    // "或る" and "ある" are both existential, but infix 1 lets the first match inside a phrase while
    // the second counts only at the start.
    EXPECT_EQ(list[6].dual, "全ての");
    EXPECT_EQ(list[6].type, QuantifierType::Existential);
    EXPECT_EQ(list[6].infix, 1);
    EXPECT_EQ(list[5].infix, 0);
    // Loading replaces the list: with an entry added the size is 12, and it is 11 again
    // afterwards, not 23.
    list.append({"x", "y", 0, 0});
    LoadDefaultQuantifiers(list);
    EXPECT_EQ(list.size(), 11);
}

// Position and the exact word both matter. "∀" and "All " count only at the start, "all "
// anywhere, and "Allparts" fails because the space belongs to the word.
TEST_F(Quantifiers, FindCases)
{
    struct Case
    {
        const char *phrase;
        QStringList found;
    };
    const Case cases[] = {
        {"すべての部品", {"すべての"}},
        {"部品のすべての端子", {"すべての"}},
        {"∀x", {"∀"}},
        {"x∀", {}},
        {"All parts", {"All "}},
        {"Allparts", {}},
        {"parts of All ", {}},
        {"parts of all ", {"all "}},
        {"すべての或る部品", {"すべての", "或る"}},
        {"すべてのある部品", {"すべての"}}, // "ある" counts only at the start
        {"部品がある", {}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Words(FindQuantifiers(list, QString::fromUtf8(c.phrase))), c.found) << c.phrase;
}

// An empty text is found in every phrase, so an entry without a word has to be skipped explicitly.
TEST_F(Quantifiers, EmptyWordNeverMatches)
{
    list.prepend({"", "x", 0, 1});
    EXPECT_EQ(Words(FindQuantifiers(list, "すべての部品")), QStringList{"すべての"});
}

// A phrase with two quantifiers comes back unchanged, whether they differ or one infix word occurs
// twice, as in "all and all ". In "∀x∀" the last sign doesn't count, so the first is the single
// one and is removed. Replacing twice need not restore the phrase: "全ての" becomes "ある".
TEST_F(Quantifiers, RemoveAndReplaceOnlyASingleQuantifier)
{
    EXPECT_EQ(ReplaceQuantifierWithDual(list, "すべての部品"), "ある部品");
    EXPECT_EQ(ReplaceQuantifierWithDual(list, "部品の全ての端子"), "部品のある端子");
    EXPECT_EQ(ReplaceQuantifierWithDual(list, "All parts"), "Exists parts");
    EXPECT_EQ(ReplaceQuantifierWithDual(list, "すべての或る部品"), "すべての或る部品");
    EXPECT_EQ(ReplaceQuantifierWithDual(list, "部品"), "部品");
    EXPECT_EQ(RemoveQuantifier(list, "すべての部品"), "部品");
    EXPECT_EQ(RemoveQuantifier(list, "∀x∀"), "x∀");
    EXPECT_EQ(RemoveQuantifier(list, "all and all "), "all and all ");
    EXPECT_EQ(RemoveQuantifier(list, "exists or all "), "exists or all ");
}
