#include "catalogue/IncomingText.h"

#include "catalogue/CMessageCatalog.h"
#include "support/EncodedText.h"

#include <gtest/gtest.h>

// Short Korean and Chinese texts, whose bytes are also plausible Japanese, are refused with
// the file's name, the line and the encoding seen, and the refusal says to save in UTF-8.
TEST(IncomingText, CommonKoreanOrChineseIsRefusedNamingFileLineAndWhatToDo)
{
    const struct
    {
        const char16_t *text;
        const char *encoding;
        const char *seen;
    } samples[] = {{u"ID,1\n서울", "EUC-KR", "EUC-KR"}, {u"ID,1\n数据", "GBK", "GB2312"}};
    for (const auto &sample : samples) {
        const QString path = QStringLiteral("/data/names.csv");
        const stIncomingText incoming =
            DecodeIncomingText(EncodedText(QString::fromUtf16(sample.text), sample.encoding), path);
        EXPECT_TRUE(incoming.text.isEmpty());
        EXPECT_EQ(incoming.refusal,
                  GetMessageCatalog().TextInForeignEncoding(path, 2, QString::fromLatin1(sample.seen)));
        EXPECT_TRUE(incoming.refusal.contains(QStringLiteral("UTF-8")));
    }
}

// A file that mixes encodings, and one whose kanji read as Chinese or Korean too, are refused
// naming the file, the line and the encodings, in both interface languages.
TEST(IncomingText, MixedAndAmbiguousTextsAreRefusedNamingLineAndEncodings)
{
    const QString path = QStringLiteral("/data/signals.csv");
    const QByteArray mixed = QStringLiteral("信号名,初期値\n温度,高い\n").toUtf8() +
                             EncodedText(QStringLiteral("速度,低い\n"), "CP932");
    const QByteArray ambiguous = EncodedText(QStringLiteral("名前\n冗長系 / 閾値\n"), "EUC-JP");
    CMessageCatalog &catalog = GetMessageCatalog();
    const int language = catalog.GetLanguage();
    for (const int shown : {0, 1}) {
        catalog.SetLanguage(shown);
        const stIncomingText mixedText = DecodeIncomingText(mixed, path);
        EXPECT_EQ(mixedText.refusal, catalog.TextMixesEncodings(path, 3, QStringLiteral("Shift_JIS (CP932)"),
                                                                QStringLiteral("UTF-8")));
        const stIncomingText ambiguousText = DecodeIncomingText(ambiguous, path);
        EXPECT_EQ(ambiguousText.refusal, catalog.TextMayBeChineseOrKorean(path, 2, QStringLiteral("EUC-JP")));
        for (const QString &refusal : {mixedText.refusal, ambiguousText.refusal}) {
            EXPECT_TRUE(refusal.contains(path)) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QStringLiteral("UTF-8"))) << refusal.toStdString();
        }
        EXPECT_EQ(mixedText.refusal.contains(u"3行目"), shown == 1) << mixedText.refusal.toStdString();
    }
    catalog.SetLanguage(language);
}
