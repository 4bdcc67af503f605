/*
 * Checks the store of message terms, an ordered collection keyed by name, language and number.
 * Entries come from the built-in defaults or AddTerm, SetText replaces an existing text but
 * creates none, and GetEntry returns a cleaned copy while tracing empty texts and percent signs.
 * Each test builds its own store and often compares it with a newly made one, which stands for the
 * untouched defaults. The entry count recurs as a check that lookups and refused changes have not
 * inserted anything.
 */
#include "catalogue/CMessageSettings.h"

#include "support/CTermTraceCapture.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Changes with every default term added or removed. The catalogue's tests repeat the number as a
// literal, so both have to be kept in step.
constexpr std::size_t kDefaultEntries = 618;

// Leaving out the number gives the form Japanese entries use, since they have no singular or
// plural.
stMessageKey Key(const QString &key, int language, const QString &number = {})
{
    return {key, language, number};
}

} // namespace

TEST(MessageSettings, NewStoreHoldsTheDefaultsInKeyOrder)
{
    const CMessageSettings store;
    ASSERT_EQ(store.size(), kDefaultEntries);
    // "Plural" sorts before "Singular", so the first entry is a plural one.
    EXPECT_EQ(store.begin()->first, Key("Action", 0, "Plural"));
    EXPECT_EQ(store.begin()->second, "Do statements");
    EXPECT_EQ(std::prev(store.end())->first, Key("~Color_15_White", 1));
    EXPECT_EQ(std::prev(store.end())->second, "白");
    // A strict comparison of each neighbouring pair proves both the order and that no key occurs
    // twice. The fatal size check above ensures there is an entry to start from.
    for (auto it = store.begin(), next = std::next(it); next != store.end(); ++it, ++next)
        EXPECT_TRUE(it->first < next->first) << it->first.GetValueName().toStdString();
}

TEST(MessageSettings, KeysOrderByUtf16UnitsThenLanguageThenNumber)
{
    // Upper-case letters sort before "_", "_" before lower-case letters, "~" after all.
    EXPECT_TRUE(Key("AntecedentZ", 0) < Key("Antecedent_UI", 0));
    EXPECT_TRUE(Key("Antecedent_UI", 0) < Key("Antecedenta", 0));
    // The name outranks the language: language 1 comes first here because "Z" sorts before "a".
    EXPECT_TRUE(Key("Zebra", 1) < Key("apple", 0));
    EXPECT_TRUE(Key("zebra", 1) < Key("~Color", 0));
    // The language outranks the number. By number alone the empty one would sort before "Singular"
    // and the result would be reversed.
    EXPECT_TRUE(Key("Function", 0, "Singular") < Key("Function", 1));
    EXPECT_TRUE(Key("Function", 0, "Plural") < Key("Function", 0, "Singular"));
    // A key must not be less than itself; an ordered container relies on this to recognise equal
    // keys.
    EXPECT_FALSE(Key("Function", 1) < Key("Function", 1));
    // Units, not code points: a surrogate (U+D800..) sorts before U+E000.
    EXPECT_TRUE(Key(QString::fromUtf16(u"\U0001F600"), 0) < Key(QString::fromUtf16(u"\uE000"), 0));
}

TEST(MessageSettings, ValueNamesNameKeyLanguageAndNumber)
{
    EXPECT_EQ(Key("Function", 1).GetValueName(), "Message-Function-ja-");
    EXPECT_EQ(Key("Function", 0, "Singular").GetValueName(), "Message-Function-en-Singular");
    EXPECT_EQ(Key("Function", 0, "Plural").GetValueName(), "Message-Function-en-Plural");
    // A language other than 0 or 1 has no code, so its place stays empty and two hyphens meet.
    EXPECT_EQ(Key("Function", 2, "Plural").GetValueName(), "Message-Function--Plural");
}

TEST(MessageSettings, GetEntryFindsExactEntriesAndTracesEmptyOnes)
{
    const CMessageSettings store;
    CTermTraceCapture trace;
    EXPECT_EQ(store.GetEntry(u"Function", 1, u""), "単位機能");
    EXPECT_EQ(store.GetEntry(u"Function", 0, u"Plural"), "unit functions");
    EXPECT_EQ(store.GetEntry(u"Assumption", 1, u""), "if構文");
    EXPECT_TRUE(trace.Lines().isEmpty());

    struct Miss
    {
        const char16_t *key;
        int language;
        const char16_t *number;
        const char *trace;
    };
    // Near misses, each off by one part of the key: letter case, number or language. The Japanese
    // "Function" exists only with an empty number, so asking for its singular fails and does not
    // fall back to it.
    const Miss misses[] = {
        {u"function", 0, u"Singular", "CMessageSettings::GetEntry: Message-function-en-Singular is empty."},
        {u"~Color_03_DarkCyan", 0, u"Plural",
         "CMessageSettings::GetEntry: Message-~Color_03_DarkCyan-en-Plural is empty."},
        {u"Function", 0, u"Dual", "CMessageSettings::GetEntry: Message-Function-en-Dual is empty."},
        {u"Function", 2, u"", "CMessageSettings::GetEntry: Message-Function-- is empty."},
        {u"Function", 1, u"Singular", "CMessageSettings::GetEntry: Message-Function-ja-Singular is empty."},
        {u"~Toolbox_02_Comment", 1, u"",
         "CMessageSettings::GetEntry: Message-~Toolbox_02_Comment-ja- is empty."},
    };
    for (const Miss &miss : misses) {
        // Cleared on each round, since the check expects the one line of this lookup and nothing
        // before it.
        trace.Clear();
        EXPECT_EQ(store.GetEntry(miss.key, miss.language, miss.number), QString());
        EXPECT_EQ(trace.Lines(), QStringList{miss.trace});
    }
    // A missed lookup must not insert an empty entry, as a map's index operator would.
    EXPECT_EQ(store, CMessageSettings());
}

TEST(MessageSettings, GetEntryRemovesPercentSignsAndTracesThem)
{
    CMessageSettings store;
    ASSERT_TRUE(store.SetText(Key("Function", 0, "Singular"), "100%"));
    ASSERT_TRUE(store.SetText(Key("Function", 0, "Plural"), "%"));
    ASSERT_TRUE(store.SetText(Key("Function", 1), "%d%s単位"));
    CTermTraceCapture trace;
    EXPECT_EQ(store.GetEntry(u"Function", 0, u"Singular"), "100");
    // The stored text is "%", not empty, so this lookup traces the percent sign and no "is empty"
    // line, although the caller receives an empty string.
    EXPECT_EQ(store.GetEntry(u"Function", 0, u"Plural"), "");
    EXPECT_EQ(store.GetEntry(u"Function", 1, u""), "ds単位");
    EXPECT_EQ(trace.Lines(),
              (QStringList{"CMessageSettings::GetEntry: Message-Function-en-Singular contains the % symbol.",
                           "CMessageSettings::GetEntry: Message-Function-en-Plural contains the % symbol.",
                           "CMessageSettings::GetEntry: Message-Function-ja- contains the % symbol."}));
    // The entry is read by iterating because GetEntry would strip the sign. What the user typed
    // stays in the store, and the removal affects the returned copy alone.
    const auto stored = std::find_if(store.begin(), store.end(), [](const auto &entry) {
        return entry.first == Key("Function", 0, "Singular");
    });
    EXPECT_EQ(stored->second, "100%");
}

TEST(MessageSettings, LookupsNeverChangeTheStore)
{
    CMessageSettings store;
    ASSERT_TRUE(store.SetText(Key("Logic", 1), "論理%"));
    // The loop walks this copy while the lookups go to the original, so an unwanted insertion
    // could not disturb the iteration and would show in the final comparison.
    const CMessageSettings before = store;
    for (const auto &entry : before) {
        store.GetEntry(entry.first.key, entry.first.language, entry.first.number);
        store.GetEntry(entry.first.key.toLower(), entry.first.language, entry.first.number);
        // No entry has language 3, so this lookup misses for every key.
        store.GetEntry(entry.first.key, 3, entry.first.number);
    }
    EXPECT_EQ(store.size(), kDefaultEntries);
    EXPECT_EQ(store, before);
}

TEST(MessageSettings, AddTermSetsThreeEntriesAndDefaultsRestoreOnlyTheirOwn)
{
    CMessageSettings store;
    // One term makes three entries: the Japanese text under an empty number, then the English
    // singular and plural. That accounts for the count rising by 3.
    store.AddTerm("Extra", "追加", "extra", "extras");
    ASSERT_TRUE(store.SetText(Key("Function", 1), "機能"));
    ASSERT_TRUE(store.SetText(Key("Reason", 0, "Plural"), ""));
    EXPECT_EQ(store.size(), kDefaultEntries + 3);
    EXPECT_NE(store, CMessageSettings());

    // Loading the defaults overwrites the entries it knows, including the emptied plural, and
    // leaves the added term alone. It is not a reset to a new store.
    store.LoadDefaultTerms();
    EXPECT_EQ(store.size(), kDefaultEntries + 3);
    EXPECT_EQ(store.GetEntry(u"Function", 1, u""), "単位機能");
    EXPECT_EQ(store.GetEntry(u"Reason", 0, u"Plural"), "reasons");
    EXPECT_EQ(store.GetEntry(u"Extra", 0, u"Plural"), "extras");

    // Adding a name that is already there replaces its three texts, so the count stays the same.
    store.AddTerm("Extra", "別", "other", "others");
    EXPECT_EQ(store.size(), kDefaultEntries + 3);
    EXPECT_EQ(store.GetEntry(u"Extra", 1, u""), "別");
}

TEST(MessageSettings, SetTextReplacesOnlyExistingEntries)
{
    CMessageSettings store;
    EXPECT_FALSE(store.SetText(Key("Function", 0, "Dual"), "x"));
    // This name has no Japanese entry among the defaults, and setting its text must not create
    // one.
    EXPECT_FALSE(store.SetText(Key("~Toolbox_02_Comment", 1), "x"));
    EXPECT_EQ(store, CMessageSettings());
    // Iteration gives write access to the texts but not to the keys, so the order cannot be broken
    // this way.
    for (auto &entry : store)
        entry.second = "t";
    EXPECT_EQ(store.size(), kDefaultEntries);
    EXPECT_EQ(store.GetEntry(u"Action", 1, u""), "t");
}

TEST(MessageSettings, DefaultsHaveTextsExceptTheColourPlurals)
{
    const CMessageSettings store;
    int emptyTexts = 0;
    for (const auto &[key, text] : store) {
        if (text.isEmpty()) {
            ++emptyTexts;
            EXPECT_TRUE(key.key.startsWith("~Color_") && key.number == "Plural")
                << key.GetValueName().toStdString();
        }
    }
    // The loop shows that empty texts occur among colour plurals and nowhere else; the exact count
    // also catches a colour plural that gains a text or a new one left empty.
    EXPECT_EQ(emptyTexts, 16);
    // The default was a garbled Latin string; the menu item's own text replaces it.
    EXPECT_EQ(store.GetEntry(u"ShowSplashScreen", 1, u""), "スプラッシュスクリーンを楽しむ");
    EXPECT_EQ(store.GetEntry(u"FunctionAttributeInOut", 0, u"Singular"),
              "Create a Table of Function Attributes");
    EXPECT_EQ(store.GetEntry(u"AuxiliaryVerbAware", 0, u"Plural"), "auxiliary verbs needing attention");
}
