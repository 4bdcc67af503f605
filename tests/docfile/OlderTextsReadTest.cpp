// Texts of older files that a field could not hold now: single-line fields read
// as one line within their limit, and characters XML 1.0 forbids read as U+FFFD,
// as the writer writes them.

#include "DocfileTestSupport.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

using OlderTextsReadTest = DocumentFixture;

TEST_F(OlderTextsReadTest, SingleLineFieldsReadAsOneLineAndForbiddenCharactersAsReplacement)
{
    ASSERT_EQ(ReadInto(Data(), ReadFixture(QStringLiteral("older-texts.zup"))), CXmlSerializer::Read);
    const QChar r(0xFFFD);
    // A control character XML 1.0 forbids is U+FFFD before the field takes the text.
    const QString symbol = QStringLiteral("main loop step end") + r + QString(300, u'y');
    EXPECT_EQ(Root().CodeSymbol, symbol.left(256));
    const stTivraNames &names = Data().tivraNames;
    EXPECT_EQ(names.GroupName[0], QStringLiteral("検討 途中 ok") + r);
    EXPECT_EQ(names.GroupNameE[0], QStringLiteral("Group one"));
    EXPECT_EQ(names.attributes[0].Attribute, QString(QStringLiteral("考え 中") + QString(40, u'n')).left(32));
    EXPECT_EQ(names.attributes[0].AttributeE, QStringLiteral("Under way"));
    EXPECT_EQ(Root().Reasoning, QStringLiteral("a") + r + QStringLiteral("b") + r);
    ASSERT_EQ(Root().Lines.size(), 1);
    EXPECT_EQ(Root().Lines[0].Parts[0].Text, QStringLiteral("x") + r + QStringLiteral("y"));
    EXPECT_EQ(Root().Lines[0].Memo, QStringLiteral("m") + r);
}

} // namespace
