/*
 * Checks how message texts are put together from literal pieces, user-editable terms and
 * arguments, in English and Japanese. The catalogue's language picks one of two piece lists, each
 * term is read from the settings store when the message is asked for, and capitalisation is
 * applied to the result according to the message's case rule. Tests on the fixture own a catalogue
 * and can change terms and language freely; the process-wide one is shared state, so the test that
 * touches it puts the language back. Several tests plant odd terms, such as empty ones or ones
 * with a percent sign, to see what reaches the final text.
 */
#include "catalogue/CMessageCatalog.h"

#include "support/CTermTraceCapture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace texts;

namespace {

class MessageCatalog : public ::testing::Test
{
  protected:
    // SetText refuses a key the store does not hold, so a mistyped key fails here and does not
    // quietly leave the default term in use. Japanese terms are stored under an empty number,
    // English ones under "Singular" or "Plural".
    void SetTerm(const QString &key, int language, const QString &number, const QString &text)
    {
        ASSERT_TRUE(catalog.GetTerms().SetText({key, language, number}, text));
    }

    // Built anew for each test, so changed terms and languages do not leak between tests.
    CMessageCatalog catalog;
};

} // namespace

// The brace and the backquote are the ASCII neighbours of "z" and "a", so a range check that is
// off by one on either side shows up. The accented and the full-width letter have upper-case forms
// in Unicode but must stay as they are, which rules out a general upper-casing call. A leading
// blank or quote also stops the change: the first letter after it is not searched for.
TEST(Capitalize, UpperCasesOnlyALeadingAsciiLetter)
{
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {"", ""},
        {"undo", "Undo"},
        {"if構文", "If構文"},
        {"元に戻す", "元に戻す"},
        {"Undo", "Undo"},
        {"z", "Z"},
        {"%d items", "%d items"},
        {"1st", "1st"},
        {"\"quoted\"", "\"quoted\""},
        {" leading blank", " leading blank"},
        {QString::fromUtf16(u"éclair"), QString::fromUtf16(u"éclair")},
        {QString::fromUtf16(u"ａ"), QString::fromUtf16(u"ａ")},
        {"{", "{"},
        {"`", "`"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Capitalize(c.text), c.expected) << c.text.toStdString();
}

TEST(GetMessageCatalog, IsOneProcessWideCatalogueWithDefaultTerms)
{
    CMessageCatalog &catalog = GetMessageCatalog();
    EXPECT_EQ(&catalog, &GetMessageCatalog());
    // Holds as long as no other test in the process edits the shared catalogue's terms; tests that
    // need different terms use the fixture's own catalogue.
    EXPECT_EQ(catalog.GetTerms(), CMessageSettings());
    // The language is remembered and restored at the end because the catalogue outlives this test.
    // The checks between are EXPECTs, so a failing one still lets the restore run.
    const int language = catalog.GetLanguage();
    catalog.SetLanguage(1);
    EXPECT_EQ(GetMessageCatalog().GetLanguage(), 1);
    EXPECT_EQ(GetMessageCatalog().CurrentFunction(), "現在の単位機能");
    catalog.SetLanguage(language);
}

TEST_F(MessageCatalog, StartsInEnglishAndTreatsEveryLanguageButOneAsEnglish)
{
    EXPECT_EQ(catalog.GetLanguage(), 0);
    // An unknown language is stored as given, not clamped to 0; the fall back to English happens
    // when a text is built. A caller reading GetLanguage() can therefore get 2 or -1 back.
    for (const int language : {0, 2, -1, 1000}) {
        catalog.SetLanguage(language);
        EXPECT_EQ(catalog.GetLanguage(), language);
        EXPECT_EQ(catalog.RootFunctionCannotBeDeleted(), "The root function cannot be deleted.") << language;
        EXPECT_EQ(catalog.MemberNameRegistered("speed"), "The member name \"speed\" is registered.");
    }
    catalog.SetLanguage(1);
    EXPECT_EQ(catalog.RootFunctionCannotBeDeleted(), "起点単位機能は削除できません。");
    EXPECT_EQ(catalog.MemberNameRegistered("speed"), "メンバー名 \"speed\" を登録しました。");
}

TEST_F(MessageCatalog, TermsAreLookedUpAtEveryCall)
{
    EXPECT_EQ(catalog.AllFunctions(), "all unit functions");
    // Only the plural entry changes. AllFunctions reads it and follows at once, while
    // CurrentFunction reads the singular and keeps its default.
    SetTerm("Function", 0, "Plural", "units");
    EXPECT_EQ(catalog.AllFunctions(), "all units");
    EXPECT_EQ(catalog.CurrentFunction(), "current unit function");
}

TEST_F(MessageCatalog, UserTermsKeepCapitalisationAndPlaceholdersSound)
{
    // A lower-case term at the start is capitalised, the store keeps it as typed.
    SetTerm("UniversalQuantifier", 0, "Singular", "every-quantifier");
    // Capitalisation works on the built text, so the upper-case letter never gets written back to
    // the stored term.
    EXPECT_EQ(catalog.UniversalQuantifierNamed(), "Every-quantifier \"%s\"");
    EXPECT_EQ(catalog.GetTerms().GetEntry(u"UniversalQuantifier", 0, u"Singular"), "every-quantifier");
    // A term beginning with a digit or a non-ASCII letter is left as it is.
    SetTerm("UniversalQuantifier", 0, "Singular", "1-all");
    EXPECT_EQ(catalog.UniversalQuantifierNamed(), "1-all \"%s\"");
    SetTerm("UniversalQuantifier", 0, "Singular", QString::fromUtf16(u"ùniversal"));
    EXPECT_EQ(catalog.UniversalQuantifierNamed(), QString::fromUtf16(u"ùniversal \"%s\""));
    // An emptied term leaves its neighbours as they are.
    SetTerm("UniversalQuantifier", 0, "Singular", "");
    // The blank that followed the term now leads the text. It is neither trimmed nor skipped, so
    // nothing is capitalised.
    EXPECT_EQ(catalog.UniversalQuantifierNamed(), " \"%s\"");
    // "%" in a term cannot add or break a placeholder.
    SetTerm("Quantifier", 0, "Plural", "%s%d quantifiers 100%");
    // These texts serve as printf formats, so a stray percent sign in a term would shift the
    // arguments. Every percent sign is taken out of the term before it is inserted: "%s%d
    // quantifiers 100%" becomes "sd quantifiers 100", and the two placeholders left are the
    // message's own.
    const QString text = catalog.MultipleQuantifiers();
    EXPECT_EQ(text, "Multiple sd quantifiers 100: \"%s\", \"%s\"");
    // Just two arguments are passed, so a placeholder that survived from the term would read past
    // them.
    EXPECT_EQ(QString::asprintf(qUtf8Printable(text), "a", "b"), "Multiple sd quantifiers 100: \"a\", \"b\"");
}

TEST_F(MessageCatalog, UncapitalisedPiecesKeepTheirFirstLetter)
{
    // These pieces are also meant to stand inside other texts, as CurrentFunction does in the
    // BuildText test below, so their first letter stays lower-case.
    EXPECT_EQ(catalog.CurrentFunction(), "current unit function");
    EXPECT_EQ(catalog.CurrentFunctionAndDescendants(), "current unit function and its descendants");
    EXPECT_EQ(catalog.InspectAllFunctions(), "inspect all unit functions");
    EXPECT_EQ(catalog.InspectCurrentFunction(), "inspect current unit function");
    EXPECT_EQ(catalog.InspectCurrentFunctionAndDescendants(),
              "inspect current unit function and its descendants");
    SetTerm("Function", 1, "", "unit");
    catalog.SetLanguage(1);
    EXPECT_EQ(catalog.AllFunctions(), "すべてのunit");
    EXPECT_EQ(catalog.InspectAllFunctions(), "すべてのunitの検査");
    // With the term empty the blank after it remains, giving a text that starts with a space.
    SetTerm("Inspect", 0, "Plural", "");
    catalog.SetLanguage(0);
    EXPECT_EQ(catalog.InspectAllFunctions(), " all unit functions");
}

TEST_F(MessageCatalog, BannersCapitaliseInsideTheirWrapper)
{
    // The capital belongs to the first word inside the equals signs. In English that is the fixed
    // "Start" or "End", so the argument keeps its case; in Japanese the argument comes first and
    // "inspection" turns into "Inspection".
    EXPECT_EQ(catalog.StartBanner("inspection"), "==== Start inspection ====");
    EXPECT_EQ(catalog.EndBanner("inspection"), "==== End inspection ====");
    // An empty argument leaves the blanks on both sides of it, hence the two spaces in a row.
    EXPECT_EQ(catalog.StartBanner(""), "==== Start  ====");
    catalog.SetLanguage(1);
    EXPECT_EQ(catalog.StartBanner("inspection"), "==== Inspection 開始 ====");
    EXPECT_EQ(catalog.EndBanner("検査"), "==== 検査 終了 ====");
    EXPECT_EQ(catalog.EndBanner(""), "====  終了 ====");
}

TEST_F(MessageCatalog, PrefixIsAddedAfterCapitalisation)
{
    // Capitalising after the prefix was added would find "[" first and change nothing. The
    // Japanese case below shows the order: the term "state" comes out as "State" behind the
    // prefix.
    EXPECT_EQ(catalog.StateNameRegisteredAtLine(), "[%s Line %d] The state name \"%s\" is registered.");
    EXPECT_EQ(catalog.StateNamesRegisteredCount(), "%d state names are registered.");
    SetTerm("StateName", 1, "", "state");
    catalog.SetLanguage(1);
    EXPECT_EQ(catalog.StateNameRegisteredAtLine(), "[%s Line %d] State \"%s\" を登録しました。");
    // Here the text starts with the count's placeholder, so the term further in keeps its
    // lower-case letter.
    EXPECT_EQ(catalog.StateNamesRegisteredCount(), "%d 個のstateを登録しました。");
}

TEST_F(MessageCatalog, ModelTextsInBothLanguages)
{
    const struct
    {
        // A pointer to a const member without parameters lets one loop call every message in the
        // table. Messages that take an argument do not fit this type and are checked after the
        // loop.
        QString (CMessageCatalog::*member)() const;
        QString english;
        QString japanese;
    } cases[] = {
        {&CMessageCatalog::MultipleQuantifiers, "Multiple quantifiers: \"%s\", \"%s\"",
         "複数の量化記号があります。\"%s\", \"%s\" は量化記号です。"},
        {&CMessageCatalog::ExistentialQuantifierNotAllowed,
         "Existential quantifiers cannot be in the %s statements. (\"%s\" is an existential quantifier.)",
         "存在記号は%s構文に使用できません。\"%s\" は存在記号です。"},
        {&CMessageCatalog::QuantifierNotAllowedInStatement,
         "Quantifiers cannot be used in a %s statement. \"%s\" is a quantifier.",
         "量化記号は%s文に使用できません。\"%s\" は量化記号です。"},
        {&CMessageCatalog::UniversalQuantifierNamed, "Universal quantifier \"%s\"",
         "\"%s\" は全称記号です。"},
        {&CMessageCatalog::UniversalQuantifierAtMemberTop,
         "Universal quantifier \"%s\" at the top of the member name",
         "メンバー名の先頭の \"%s\" は全称記号です。"},
        {&CMessageCatalog::IsExistentialQuantifier, "\"%s\" is an existential quantifier.",
         "\"%s\" は存在記号です。"},
        {&CMessageCatalog::ExistentialQuantifierAtMemberTop,
         "\"%s\" at the top of a member name is an existential quantifier.",
         "メンバー名の先頭の \"%s\" は存在記号です。"},
        {&CMessageCatalog::AllFunctions, "all unit functions", "すべての単位機能"},
        {&CMessageCatalog::InspectCurrentFunction, "inspect current unit function", "現在の単位機能の検査"},
    };
    for (const auto &c : cases) {
        catalog.SetLanguage(0);
        EXPECT_EQ((catalog.*c.member)(), c.english);
        catalog.SetLanguage(1);
        EXPECT_EQ((catalog.*c.member)(), c.japanese);
    }
    catalog.SetLanguage(0);
    // The name is inserted as it is: a quote inside it is not escaped, so the text can hold an odd
    // number of quotes.
    EXPECT_EQ(catalog.MemberNameAlreadyRegistered("a\"b"), "The member name \"a\"b\" is already registered.");
    EXPECT_EQ(catalog.MemberNameIsQuantifier("all"), "The member name \"all\" is a quantifier itself.");
    catalog.SetLanguage(1);
    EXPECT_EQ(catalog.MemberNameAlreadyRegistered("速度"), "メンバー名 \"速度\" はすでに登録されています。");
    EXPECT_EQ(catalog.MemberNameIsQuantifier("全て"), "メンバー名 \"全て\" は、これ全体が量化記号です。");
}

TEST_F(MessageCatalog, LanguageArgumentOverridesTheCatalogue)
{
    catalog.SetLanguage(0);
    // The language passed in decides, and the catalogue is set to the opposite one each time to
    // prove it. Values other than 1 give English here too.
    EXPECT_EQ(catalog.UnderConsiderationInLanguage(1), "考え中");
    catalog.SetLanguage(1);
    for (const int language : {0, 2, -1})
        EXPECT_EQ(catalog.UnderConsiderationInLanguage(language), "Under consideration");
}

TEST_F(MessageCatalog, BuildTextJoinsEveryKindOfPiece)
{
    // One piece of each kind, with the arguments placed as 1 then 0 to show that they are picked
    // by index and not by position. Ja yields the Japanese term inside an English text, and Msg
    // inserts another message's finished text. End closes the list, as the function takes no
    // length.
    static constexpr stTextPiece english[] = {Lit(u"x "),
                                              Sg(u"Function"),
                                              Lit(u"/"),
                                              Pl(u"Function"),
                                              Lit(u"/"),
                                              Ja(u"Function"),
                                              Lit(u" "),
                                              Arg(1),
                                              Arg(0),
                                              Lit(u" "),
                                              Msg(&CMessageCatalog::CurrentFunction),
                                              End};
    static constexpr stTextPiece japanese[] = {Arg(0), End};
    // Arguments of mixed types are turned into strings here, so 42 is already "42" when the pieces
    // are joined.
    const auto arguments = MakeArgs(QString("a"), 42);
    EXPECT_EQ(catalog.BuildText(0, TextCase::Cap, english, japanese, arguments),
              "X unit function/unit functions/単位機能 42a current unit function");
    EXPECT_EQ(catalog.BuildText(1, TextCase::NoCap, english, japanese, arguments), "a");
    EXPECT_EQ(catalog.BuildText(1, TextCase::Cap, english, japanese, arguments), "A");
    // An argument the caller did not pass contributes nothing.
    EXPECT_EQ(catalog.BuildText(0, TextCase::NoCap, japanese, japanese), "");
    // The largest unsigned 64-bit value would print as -1 if it passed through a signed type.
    EXPECT_EQ(MakeArgs(-7, 18446744073709551615ULL, QString("s")),
              (std::array<QString, 3>{"-7", "18446744073709551615", "s"}));
}

TEST_F(MessageCatalog, InnerCaseCapitalisesOnlyTheMarkedSpan)
{
    // The opening bracket lies before the marked span, so capitalising the whole text would change
    // nothing. Inside the span "use" becomes "Use".
    static constexpr stTextPiece marked[] = {Lit(u"("), CapBegin, Arg(0), CapEnd, Lit(u"x)"), End};
    // This span has no end mark and runs to the end of the list.
    static constexpr stTextPiece open[] = {Lit(u"<"), CapBegin, Arg(0), Lit(u">"), End};
    static constexpr stTextPiece unmarked[] = {Arg(0), End};
    const auto word = MakeArgs(QString("use"));
    const auto none = MakeArgs(QString());
    EXPECT_EQ(catalog.BuildText(0, TextCase::Inner, marked, unmarked, word), "(Usex)");
    // The empty argument leaves the span empty, and the capital must not move on to the "x" that
    // follows it.
    EXPECT_EQ(catalog.BuildText(0, TextCase::Inner, marked, unmarked, none), "(x)");
    EXPECT_EQ(catalog.BuildText(0, TextCase::Inner, open, unmarked, word), "<Use>");
    // Without marks the Inner case changes nothing, unlike Cap, which would give "Use".
    EXPECT_EQ(catalog.BuildText(1, TextCase::Inner, marked, unmarked, word), "use");
}

TEST_F(MessageCatalog, TermsAreReadWithTheLanguageAndNumberTheMessageFixes)
{
    // A percent sign in every term makes each lookup write a trace line with its full entry name.
    // The trace then shows which entries a message read, and in what order, which the text "t all
    // t" alone cannot tell.
    for (auto &entry : catalog.GetTerms())
        entry.second = "t%";
    CTermTraceCapture trace;
    EXPECT_EQ(catalog.InspectAllFunctions(), "t all t");
    EXPECT_EQ(trace.Lines(),
              (QStringList{"CMessageSettings::GetEntry: Message-Inspect-en-Plural contains the % symbol.",
                           "CMessageSettings::GetEntry: Message-Function-en-Plural contains the % symbol."}));
    // Lines pile up in the capture, so the English ones are dropped before the Japanese message is
    // built.
    trace.Clear();
    catalog.SetLanguage(1);
    EXPECT_EQ(catalog.InspectCurrentFunction(), "現在のtのt");
    // The order of lookups follows the Japanese word order, with the function's term before the
    // inspection's.
    EXPECT_EQ(trace.Lines(),
              (QStringList{"CMessageSettings::GetEntry: Message-Function-ja- contains the % symbol.",
                           "CMessageSettings::GetEntry: Message-Inspect-ja- contains the % symbol."}));
    // Building messages has added no entries to the store.
    EXPECT_EQ(catalog.GetTerms().size(), 618u);
}
