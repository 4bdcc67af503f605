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
