/*
 * Compares the messages about reading a document file with their full wording in English and
 * Japanese. One shared table pairs a member's name with a call that has fixed arguments and with
 * both expected texts. The first test looks the names up in the general member list, which brings
 * these messages under the checks run over that list; the second makes the calls on a catalogue
 * with default terms.
 */
#include "catalogue/CMessageCatalog.h"
#include "support/CatalogueMemberList.h"
#include "support/QtPrinters.h"

#include <QMap>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

// The refusals and notices of reading a document file, in both languages; the
// checks that hold for every message run over them through the member list.

namespace {

struct stBilingualText
{
    // Must be spelled as in the member list, since the first test finds the entry by this string.
    const char *member;
    // Takes the catalogue as const, so the caller has to set the language before the call.
    std::function<QString(const CMessageCatalog &)> text;
    QString english;
    QString japanese;
};

const std::vector<stBilingualText> &DocumentFileTexts()
{
    // Built on the first call and shared by both tests. The id 18446744073709551616 is passed as
    // text because it is one more than the largest unsigned 64-bit number, which the message gives
    // as the limit.
    static const std::vector<stBilingualText> texts = {
        {"NotRegularFile", [](const CMessageCatalog &c) { return c.NotRegularFile("/tmp/a.zup"); },
         "\"/tmp/a.zup\" is not a regular file and cannot be opened.",
         "\"/tmp/a.zup\" は通常のファイルではないため、開けません。"},
        {"FileTooLarge", [](const CMessageCatalog &c) { return c.FileTooLarge("big.zup", 1024); },
         "The file \"big.zup\" is larger than 1024 MB and cannot be opened.",
         "ファイル \"big.zup\" は 1024 MB を超えているため、開けません。"},
        {"DuplicateFunctionId", [](const CMessageCatalog &c) { return c.DuplicateFunctionId("42"); },
         "The file is damaged: more than one unit function has the internal id 42. Nothing was read.",
         "ファイルが壊れています。内部 ID 42 を持つ単位機能が複数あります。何も読み込みませんでした。"},
        {"FunctionIdOutOfRange",
         [](const CMessageCatalog &c) { return c.FunctionIdOutOfRange("18446744073709551616"); },
         "The file is damaged: the internal id 18446744073709551616 of a unit function is larger than "
         "18446744073709551615. Nothing was read.",
         "ファイルが壊れています。単位機能の内部 ID 18446744073709551616 が 18446744073709551615 "
         "を超えています。何も読み込みませんでした。"},
        {"StoredVersionsBeyondLimit",
         [](const CMessageCatalog &c) { return c.StoredVersionsBeyondLimit(12, 10); },
         "This file holds 12 stored versions. Only the newest 10 are kept; the older ones are left out of "
         "the file when it is next saved.",
         "このファイルには保存された版が 12 個あります。新しい 10 "
         "個だけを保持し、それより古い版は次に保存する"
         "ときにファイルから除かれます。"},
        {"VersionNumbersUsedUp", [](const CMessageCatalog &c) { return c.VersionNumbersUsedUp(); },
         "No further version can be stored: the version numbers of this document are used up.",
         "この文書の版番号を使い切ったため、これ以上版を保存できません。"},
    };
    return texts;
}

} // namespace

TEST(DocumentFileTexts, EachIsEnumeratedOnceFromTheTables)
{
    QMap<QString, int> listed;
    // A new key starts at 0 before it is counted. In the check below a missing member therefore
    // yields 0 and one listed twice yields 2, and both fail.
    for (const stCatalogueMember &member : CatalogueMembers())
        ++listed[QString::fromLatin1(member.name)];
    for (const stBilingualText &text : DocumentFileTexts())
        EXPECT_EQ(listed.value(QString::fromLatin1(text.member)), 1) << text.member;
}

TEST(DocumentFileTexts, EnglishAndJapaneseWithTheDefaultTerms)
{
    // A catalogue of its own, so terms or a language set elsewhere do not reach the expected
    // texts.
    CMessageCatalog catalog;
    for (const stBilingualText &text : DocumentFileTexts()) {
        catalog.SetLanguage(kLanguageEnglish);
        EXPECT_EQ(text.text(catalog), text.english) << text.member;
        catalog.SetLanguage(kLanguageJapanese);
        EXPECT_EQ(text.text(catalog), text.japanese) << text.member;
    }
}
