/*
 * Checks that changed message terms survive a trip through the terms file and through the
 * registry, and fixes how damaged or odd input is read. A store begins with the default texts, so
 * a skipped line or a refused value shows up as the default, while an accepted one replaces it.
 * The file tests write into a QBuffer and read its bytes into a second store, so nothing passes
 * between the two but the bytes. The registry tests write real user settings, which the fixture
 * clears after each test.
 */
#include "catalogue/CMessageSettings.h"
#include "platform/core/Registry.h"
#include "support/QtPrinters.h"

#include <QBuffer>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

const QString kSingular = QStringLiteral("Singular");
const QString kPlural = QStringLiteral("Plural");

// Walks the store entry by entry and returns the text whose key, language and number all match. A
// missing entry is reported here, because the null string returned would compare equal to an
// expected empty text.
QString Text(const CMessageSettings &store, const QString &key, int language, const QString &number = {})
{
    for (const auto &[entry, text] : store) {
        if (entry == stMessageKey{key, language, number})
            return text;
    }
    ADD_FAILURE() << "no entry " << key.toStdString();
    return {};
}

void SetText(CMessageSettings &store, const QString &key, int language, const QString &number,
             const QString &text)
{
    ASSERT_TRUE(store.SetText({key, language, number}, text));
}

CMessageSettings Imported(const QByteArray &bytes)
{
    CMessageSettings store;
    store.ImportTerms(bytes);
    return store;
}

// Removes the values a test stored, so that later tests load the defaults.
class RegistryTermsTest : public ::testing::Test
{
  protected:
    // googletest runs this even when an assertion ended the test early, so a failed test does not
    // leave its terms behind.
    void TearDown() override
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Kelmar", "Zup");
        for (const QString &name : settings.childKeys()) {
            if (name.startsWith("Message-"))
                settings.remove(name);
        }
        settings.sync();
    }
};

} // namespace

TEST(TermPersistence, ExportThenImportReproducesEveryText)
{
    CMessageSettings changed;
    SetText(changed, "Function", kLanguageJapanese, {}, QStringLiteral("機能"));
    SetText(changed, "Function", kLanguageEnglish, kPlural, "units = parts");
    // An empty text is a value of its own: it must come back empty, not as the default.
    SetText(changed, "Action", kLanguageEnglish, kSingular, "");

    QBuffer file;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(changed.ExportTerms(file));
    file.close();

    // Splitting at LF leaves the CR on the parts and one empty part after the final LF, so n
    // entries give n + 1 parts.
    const QList<QByteArray> lines = file.data().split('\n');
    ASSERT_EQ(lines.size(), qsizetype(changed.size()) + 1) << "one line per entry, each ending in CR LF";
    EXPECT_EQ(lines.first(), "Message-Action-en-Plural=Do statements\r");
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_TRUE(file.data().contains(QStringLiteral("Message-Function-ja-=機能\r\n").toUtf8()));

    EXPECT_EQ(Imported(file.data()), changed);
}

TEST(TermPersistence, ImportTakesNameBeforeFirstEqualsAndSkipsWhatMatchesNothing)
{
    // Names are compared exactly: the BOM, the blank before an equals sign and the missing final
    // dash each make another name. "unit=function" shows that a second equals sign belongs to the
    // text.
    const CMessageSettings store = Imported(QByteArray("\xEF\xBB\xBFMessage-Action-en-Plural=bom line\n"
                                                       "Message-Function-en-Singular=unit=function\n"
                                                       "Message-Function-en-Plural=\n"
                                                       "Message-Condition-en-Plural = spaced\n"
                                                       "Message-Function-ja=no final dash\n"
                                                       "Message-Unknown-en-Singular=nothing\n"
                                                       "a line without equals\n"
                                                       "Message-Child-en-Singular=first\n"
                                                       "Message-Child-en-Singular=second\n"
                                                       "Message-Parent-en-Singular=no line break"));
    const CMessageSettings defaults;
    EXPECT_EQ(store.size(), defaults.size()) << "unknown names add no entry";
    EXPECT_EQ(Text(store, "Function", kLanguageEnglish, kSingular), "unit=function");
    // Nothing after the equals sign still counts as a text and replaces the default.
    EXPECT_EQ(Text(store, "Function", kLanguageEnglish, kPlural), "");
    EXPECT_EQ(Text(store, "Child", kLanguageEnglish, kSingular), "second") << "the later line wins";
    EXPECT_EQ(Text(store, "Action", kLanguageEnglish, kPlural), "Do statements")
        << "BOM makes the name differ";
    EXPECT_EQ(Text(store, "Condition", kLanguageEnglish, kPlural), "conditions");
    EXPECT_EQ(Text(store, "Function", kLanguageJapanese), QStringLiteral("単位機能"));
    EXPECT_EQ(Text(store, "Parent", kLanguageEnglish, kSingular), "no line break")
        << "a last line without a break counts";
}

TEST(TermPersistence, ImportStopsAtByte255AndCutsPartsAtNul)
{
    // The explicit length is needed because a plain C string would end at the NUL. The 0xFF is
    // byte 39 of the 69, and the Parent line behind it is passed as far as "aft", so Parent would
    // change if the import read on.
    const CMessageSettings store = Imported(QByteArray("Message-Child-en-Singular=kid\0dropped\n"
                                                       "\xFF"
                                                       "Message-Parent-en-Singular=after the end\n",
                                                       69));
    EXPECT_EQ(Text(store, "Child", kLanguageEnglish, kSingular), "kid");
    EXPECT_EQ(Text(store, "Parent", kLanguageEnglish, kSingular), "parent");
}

TEST(TermPersistence, TextWithLineBreakComesBackWholeAsOneLine)
{
    CMessageSettings changed;
    SetText(changed, "Child", kLanguageEnglish, kSingular, "first\nsecond");
    QBuffer file;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(changed.ExportTerms(file));
    EXPECT_EQ(Text(Imported(file.data()), "Child", kLanguageEnglish, kSingular), "first second");
}

TEST(TermPersistence, CrLfEndsALineAndACarriageReturnInsideATextIsABlank)
{
    const QByteArray bytes("Message-Child-en-Singular=kid\r\nMessage-Parent-en-Singular=mo\rm\r\n");
    EXPECT_EQ(Text(Imported(bytes), "Child", kLanguageEnglish, kSingular), "kid");
    EXPECT_EQ(Text(Imported(bytes), "Parent", kLanguageEnglish, kSingular), "mo m");
}

TEST_F(RegistryTermsTest, StoredTermsLoadByExactValueName)
{
    // The writes are asserted because the checks below expect default texts for refused values,
    // and a write that failed would look the same. 32767 characters are taken and 40000 are
    // refused, so the limit lies at or above the first and below the second.
    ASSERT_TRUE(SetRegistryString("Message-Function-ja-", QStringLiteral("機能")));
    ASSERT_TRUE(SetRegistryString("Message-Child-ja", QStringLiteral("子供")));
    ASSERT_TRUE(SetRegistryDword("Message-Function-en-Singular", 5));
    ASSERT_TRUE(SetRegistryString("Message-Parent-en-Singular", QString(40000, 'p')));
    ASSERT_TRUE(SetRegistryString("Message-Parent-en-Plural", QString(32767, 'q')));
    ASSERT_TRUE(SetRegistryString("Message-Child-en-Singular", QStringLiteral("kid") + QChar(0) + "rest"));

    CMessageSettings store;
    store.LoadTermsFromRegistry();
    EXPECT_EQ(Text(store, "Function", kLanguageJapanese), QStringLiteral("機能"));
    EXPECT_EQ(Text(store, "Child", kLanguageJapanese), QStringLiteral("子"));
    EXPECT_EQ(Text(store, "Function", kLanguageEnglish, kSingular), "unit function") << "a number is no text";
    EXPECT_EQ(Text(store, "Parent", kLanguageEnglish, kSingular), "parent") << "too long";
    EXPECT_EQ(Text(store, "Parent", kLanguageEnglish, kPlural).size(), 32767);
    EXPECT_EQ(Text(store, "Child", kLanguageEnglish, kSingular), "kid") << "a value ends at its first NUL";
}

TEST_F(RegistryTermsTest, SavedTermsRoundTrip)
{
    CMessageSettings changed;
    SetText(changed, "Function", kLanguageEnglish, kSingular, "unit");
    SetText(changed, "~Color_00_Black", kLanguageJapanese, {}, QStringLiteral("くろ"));
    ASSERT_TRUE(changed.SaveTermsToRegistry());
    EXPECT_EQ(GetRegistryString("Message-Function-en-Singular", {}), "unit");

    CMessageSettings loaded;
    loaded.LoadTermsFromRegistry();
    // Comparing whole stores also shows that the unchanged entries come back as they were.
    EXPECT_EQ(loaded, changed);
}

TEST(TermPersistence, PercentSignsAreFoundAndRemoved)
{
    CMessageSettings store;
    EXPECT_TRUE(store.HasNoPercentSign());
    SetText(store, "Child", kLanguageEnglish, kSingular, "100%");
    EXPECT_FALSE(store.HasNoPercentSign());
    store.RemovePercentSigns();
    EXPECT_TRUE(store.HasNoPercentSign());
    EXPECT_EQ(Text(store, "Child", kLanguageEnglish, kSingular), "100");
    EXPECT_EQ(RemovePercentSign("%a%%b"), "ab");
    EXPECT_FALSE(HasNoPercentSign("5%"));
}

// A term is one line wherever it comes from: set, imported or read from the settings;
// so the terms file, one line an entry, holds every term and reads it back alone.
TEST(TermPersistence, ALineEndInATermNeverReachesTheStoreOrTheFile)
{
    CMessageSettings store;
    SetText(store, "Function", kLanguageEnglish, kPlural, "units\r\nparts");
    // CR LF counts as one line end and gives one blank, not two.
    EXPECT_EQ(Text(store, "Function", kLanguageEnglish, kPlural), "units parts");

    QBuffer file;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(store.ExportTerms(file));
    file.close();
    // A line end left inside a text would raise the count of LF above the number of entries.
    EXPECT_EQ(file.data().count('\n'), qsizetype(store.size()));
    EXPECT_EQ(Imported(file.data()), store);

    // The lone CR becomes a blank, the control character 0x07 vanishes and the CR LF closes the
    // line.
    const CMessageSettings imported = Imported("Message-Function-en-Singular=unit\rpart\x07\r\n");
    EXPECT_EQ(Text(imported, "Function", kLanguageEnglish, kSingular), "unit part");
}
