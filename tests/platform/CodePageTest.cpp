#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, WritesTheCodesWindowsProgramsExpect)
{
    struct Case
    {
        const char16_t *text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {u"abc", "abc"},    {u"¬", "\x81\xCA"},  {u"￢", "\x81\xCA"},
        {u"−", "\x81\x7C"}, {u"〜", "\x81\x60"}, {u"登録", "\x93\x6F\x98\x5E"},
        {u"①", "\x87\x40"},
    };
    for (const Case &c : cases) {
        const CodePage::Encoded encoded = CodePage::ToCp932(QStringView(c.text));
        EXPECT_EQ(encoded.bytes, c.bytes) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(encoded.replaced, 0);
    }
}

TEST(CodePage, MissingCharactersBecomeQuestionMarksAndAreCounted)
{
    const CodePage::Encoded encoded = CodePage::ToCp932(u"a€b😀c");
    EXPECT_EQ(encoded.bytes, QByteArray("a?b?c"));
    EXPECT_EQ(encoded.replaced, 2);
}

TEST(CodePage, ReadsBackWithOneNegationMark)
{
    EXPECT_EQ(CodePage::FromCp932(CodePage::ToCp932(u"¬登録 x").bytes), QStringLiteral(u"￢登録 x"));
    // A lone lead byte at the end and a byte that starts no character.
    EXPECT_EQ(CodePage::FromCp932(QByteArray("a\xA0"
                                             "b\x81")),
              QStringLiteral(u"a\uFFFDb\uFFFD"));
}

TEST(CodePage, LongTextsConvertWhole)
{
    const QString text = QStringLiteral(u"登録a").repeated(10000);
    const QByteArray bytes = CodePage::ToCp932(text).bytes;
    EXPECT_EQ(bytes.size(), 50000);
    EXPECT_EQ(CodePage::FromCp932(bytes), text);
}

// What a CP932 file of a text reads back as: the characters the code page writes as another
// one's code become that one; those it lacks, and all others, stay as they are.
TEST(CodePage, ReadBackTurnsEachCharacterIntoTheOneItsCodeReadsAs)
{
    EXPECT_EQ(CodePage::Cp932ReadBack(u"¥〜¬−—‖¢£"), QString::fromUtf16(u"\\～￢－―∥￠￡"));
    EXPECT_EQ(CodePage::Cp932ReadBack(u"abc\\～登録①"), QString::fromUtf16(u"abc\\～登録①"));
    EXPECT_EQ(CodePage::Cp932ReadBack(u"a€é😀"), QString::fromUtf16(u"a€é😀")) << "lacking characters stay";
    // Every character of the basic plane beyond ASCII agrees with a round trip of its own.
    int differ = 0;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString alone{QChar(char16_t(c))};
        const CodePage::Encoded encoded = CodePage::ToCp932(alone);
        const QString roundTrip = encoded.replaced ? alone : CodePage::FromCp932(encoded.bytes);
        const QString expected = roundTrip.size() == 1 && roundTrip != u"?" ? roundTrip : alone;
        if (CodePage::Cp932ReadBack(alone) != expected && ++differ < 5)
            ADD_FAILURE() << "U+" << std::hex << uint32_t(c);
    }
    EXPECT_EQ(differ, 0);
}
