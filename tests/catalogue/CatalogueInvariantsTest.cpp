/*
 * Checks rules over the whole member list of the message catalogue rather than over chosen texts.
 * CatalogueMembers() supplies a name, a render function and, for some members, the tables of
 * pieces; Render sets the catalogue's language and calls that function with a sample argument.
 * Three tests first overwrite the stored terms with a marker text, so that what came from a term
 * can be told from the literal text around it. The expected counts below must change together with
 * the name list and the default terms.
 */
#include "catalogue/CMessageCatalog.h"
#include "support/CTermTraceCapture.h"
#include "support/CatalogueMemberList.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>
#include <type_traits>

// Properties that every message of the catalogue keeps, checked over all members.

namespace {

// The name list is expanded twice, with a different ZUP_MEMBER each time. Here a name that is no
// member, is overloaded or is a static function stops the build, since none of these gives a
// single pointer to member function.
#define ZUP_MEMBER(Name)                                                                                     \
    static_assert(std::is_member_function_pointer_v<decltype(&CMessageCatalog::Name)>, #Name);
#include "GeneralTextNames.inc"
#undef ZUP_MEMBER

// Second expansion of the same list, now as strings, so the names compared at run time are the
// ones checked at compile time.
const QStringList &GeneralTextNames()
{
    static const QStringList names = {
#define ZUP_MEMBER(Name) QStringLiteral(#Name),
#include "GeneralTextNames.inc"
#undef ZUP_MEMBER
    };
    return names;
}

constexpr qsizetype kGeneralTextCount = 654;
// Number of entries in a term store that holds its defaults. The same count is expected after
// rendering, so looking up a term must not insert a missing key.
constexpr std::size_t kDefaultEntries = 618;
constexpr int kLanguages[] = {kLanguageJapanese, kLanguageEnglish};

stMessageSample SampleIn(const QString &text, int language)
{
    return {text, language};
}

// The printf conversions of a text, in order.
QStringList Conversions(const QString &text)
{
    // Flags, width, precision and length are optional, the conversion letter is not. "%d items in
    // %s" gives "%d" and "%s", "%%" counts as one conversion, and "(%) Or more" gives none because
    // ")" is no conversion letter.
    static const QRegularExpression conversion(
        QStringLiteral("%[-+ #0]*[0-9]*(?:\\.[0-9]+)?(?:hh|h|ll|l|L|q|j|z|t)?[diouxXeEfgGcsp%]"));
    QStringList found;
    for (auto it = conversion.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    return found;
}

// Writes through the iterator into the store itself: the keys and their number stay as they are,
// and the entries of both languages change.
void SetAllTerms(CMessageCatalog &catalog, const QString &text)
{
    for (auto &entry : catalog.GetTerms())
        entry.second = text;
}

// The language goes into the sample as well as to the catalogue, so a member that takes a language
// argument renders in the same language as the others. The catalogue keeps that language after the
// call.
QString Render(CMessageCatalog &catalog, const stCatalogueMember &member, int language,
               const QString &argument = QStringLiteral("arg"))
{
    catalog.SetLanguage(language);
    return member.render(catalog, SampleIn(argument, language));
}

bool IsLowerAscii(QChar c)
{
    return c >= u'a' && c <= u'z';
}

} // namespace

TEST(CatalogueMembers, EveryGeneralTextIsAMemberOnceAndEnumerated)
{
    const QStringList &names = GeneralTextNames();
    EXPECT_EQ(names.size(), kGeneralTextCount);
    // A repeated name shrinks the set: 654 names with one pair alike leave 653.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), kGeneralTextCount);
    QSet<QString> listed;
    for (const stCatalogueMember &member : CatalogueMembers()) {
        const QString name = QString::fromLatin1(member.name);
        EXPECT_FALSE(listed.contains(name)) << member.name << " is listed twice";
        listed.insert(name);
    }
    // Checked in this direction alone, so the member list may also hold messages that are not
    // general texts.
    for (const QString &name : names)
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
}

TEST(CatalogueMembers, PlaceholdersAgreeInBothLanguagesAndNeverComeFromTerms)
{
    CMessageCatalog plain;
    CMessageCatalog percent;
    // A term let through unchanged would add "%d" and "%s" to the conversions found. Equal lists
    // therefore show that the placeholders come from the literal text. Order counts too: "%d %s"
    // against "%s %d" fails.
    SetAllTerms(percent, QStringLiteral("%d%s"));
    const CTermTraceCapture quiet;
    for (const stCatalogueMember &member : CatalogueMembers()) {
        const QStringList japanese = Conversions(Render(plain, member, kLanguageJapanese));
        const QStringList english = Conversions(Render(plain, member, kLanguageEnglish));
        EXPECT_EQ(japanese, english) << member.name;
        EXPECT_EQ(Conversions(Render(percent, member, kLanguageJapanese)), japanese) << member.name;
        EXPECT_EQ(Conversions(Render(percent, member, kLanguageEnglish)), english) << member.name;
    }
}

TEST(CatalogueMembers, TermsAreReadOnlyAmongTheDefaultsInTheLanguageOfTheText)
{
    CMessageCatalog catalog;
    // Every entry holds a "%", so every look-up leaves one trace line naming its entry;
    // a key outside the defaults would leave an "is empty" line instead.
    SetAllTerms(catalog, QStringLiteral("%t"));
    // A copy, not a reference, so that the comparison at the end can see a change made by
    // rendering.
    const CMessageSettings before = catalog.GetTerms();
    const QRegularExpression looked(
        QStringLiteral("^CMessageSettings::GetEntry: (Message-.*) contains the % symbol\\.$"));
    QSet<QString> defaults;
    for (const auto &entry : CMessageSettings())
        defaults.insert(entry.first.GetValueName());
    CTermTraceCapture trace;
    for (const stCatalogueMember &member : CatalogueMembers()) {
        for (const int language : kLanguages) {
            // Cleared before each render, so that a line found afterwards belongs to this member
            // and language.
            trace.Clear();
            Render(catalog, member, language);
            const QRegularExpression number(language == kLanguageJapanese
                                                ? QStringLiteral("-ja-$")
                                                : QStringLiteral("-en-(Singular|Plural)$"));
            for (const QString &line : trace.Lines()) {
                const QRegularExpressionMatch match = looked.match(line);
                ASSERT_TRUE(match.hasMatch()) << member.name << ": " << line.toStdString();
                const QString valueName = match.captured(1);
                EXPECT_TRUE(defaults.contains(valueName)) << member.name << ": " << valueName.toStdString();
                EXPECT_TRUE(number.match(valueName).hasMatch())
                    << member.name << ": " << valueName.toStdString();
            }
        }
    }
    EXPECT_EQ(catalog.GetTerms().size(), kDefaultEntries);
    EXPECT_EQ(catalog.GetTerms(), before);
}

TEST(CatalogueMembers, EveryLanguageButJapaneseGivesTheEnglishText)
{
    CMessageCatalog catalog;
    for (const stCatalogueMember &member : CatalogueMembers()) {
        const QString english = Render(catalog, member, kLanguageEnglish);
        // The member is called directly because Render would put the other number into the sample
        // too; here the catalogue's language alone differs.
        for (const int other : {2, -1}) {
            catalog.SetLanguage(other);
            EXPECT_EQ(member.render(catalog, SampleIn("arg", kLanguageEnglish)), english)
                << member.name << other;
        }
    }
}

TEST(CatalogueMembers, ALanguageArgumentOverridesTheCatalogue)
{
    CMessageCatalog catalog;
    int checked = 0;
    for (const stCatalogueMember &member : CatalogueMembers()) {
        if (!QByteArray(member.name).endsWith("InLanguage"))
            continue;
        ++checked;
        for (const int language : {1, 0, 2, -1}) {
            const int spoken = language == kLanguageJapanese ? kLanguageJapanese : kLanguageEnglish;
            catalog.SetLanguage(spoken);
            const QString expected = member.render(catalog, SampleIn("arg", spoken));
            // The catalogue now speaks the opposite language, so an equal text can come only from
            // the argument. For the argument 2, spoken is English and the catalogue is switched to
            // Japanese.
            catalog.SetLanguage(spoken == kLanguageJapanese ? kLanguageEnglish : kLanguageJapanese);
            EXPECT_EQ(member.render(catalog, SampleIn("arg", language)), expected) << member.name << language;
        }
    }
    // Keeps the test from passing because the suffix matched too few names.
    EXPECT_GE(checked, 14);
}

// The literal text before the capitalised span of an Inner entry, and whether the span
// (or, for Cap and NoCap entries, the whole text) begins with a term or an argument;
// empty and false when the entry has no capitalised span in this language.
struct stLeadingPiece
{
    QString prefix;
    bool hasSpan = false;
    bool startsWithTermOrArgument = false;
};

// Only Inner entries are walked: the pieces "--- ", CapBegin, Term give the prefix "--- " and a
// span that starts with a term. Without a CapBegin after the literals, hasSpan stays false and the
// prefix keeps what was gathered. The loop stops at a piece of another kind, so a table needs one
// after its leading literals.
stLeadingPiece LeadingPiece(const stTextPiece *pieces, TextCase textCase)
{
    stLeadingPiece leading;
    const stTextPiece *piece = pieces;
    if (textCase == TextCase::Inner) {
        for (; piece->kind == PieceKind::Literal; ++piece)
            leading.prefix += QStringView(piece->text);
        if (piece->kind != PieceKind::CapBegin)
            return leading;
        ++piece;
    }
    leading.hasSpan = true;
    leading.startsWithTermOrArgument = piece->kind == PieceKind::Term || piece->kind == PieceKind::Argument;
    return leading;
}

// With every term and argument beginning with a lower-case letter, the letter that
// starts a text (or the capitalised span of a wrapped text) shows whether the text
// was capitalised.
TEST(CatalogueMembers, TableEntriesCapitaliseAsTheirCaseSays)
{
    CMessageCatalog catalog;
    SetAllTerms(catalog, QStringLiteral("zterm"));
    int startingWithTerm = 0;
    for (const stCatalogueMember &member : CatalogueMembers()) {
        if (member.english == nullptr)
            continue;
        for (const int language : kLanguages) {
            const QString text = Render(catalog, member, language, QStringLiteral("zarg"));
            const stTextPiece *pieces = language == kLanguageJapanese ? member.japanese : member.english;
            const stLeadingPiece leading = LeadingPiece(pieces, member.textCase);
            // LeadingPiece reports a span for NoCap entries as well, so the case has to be tested
            // here too.
            const bool capitalised = member.textCase != TextCase::NoCap && leading.hasSpan;
            ASSERT_TRUE(text.startsWith(leading.prefix)) << member.name;
            const QString inside = text.mid(leading.prefix.size());
            // With nothing after the prefix, at(0) below would read past the end.
            if (inside.isEmpty())
                continue;
            if (capitalised) {
                EXPECT_FALSE(IsLowerAscii(inside.at(0))) << member.name << ": " << text.toStdString();
            }
            // A number argument begins with a digit and says nothing about the case.
            if (leading.startsWithTermOrArgument && inside.at(0).toLower() == u'z') {
                ++startingWithTerm;
                EXPECT_EQ(inside.at(0), capitalised ? u'Z' : u'z')
                    << member.name << ": " << text.toStdString();
            }
        }
    }
    // Shows that the z check above really ran; it counts a member once for each language in which
    // its text qualifies.
    EXPECT_GT(startingWithTerm, 100);
}
