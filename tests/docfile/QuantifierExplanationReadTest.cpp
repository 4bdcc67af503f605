#include "DocfileTestSupport.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

using QuantifierExplanationReadTest = DocumentFixture;

// The fixture's own list holds only 各: the default words すべての and ある are no
// quantifiers of this document.
TEST_F(QuantifierExplanationReadTest, OpenedDocumentIsExplainedByItsOwnQuantifierList)
{
    ASSERT_EQ(ReadInto(Data(), ReadFixture(QStringLiteral("own-quantifiers.zup"))), CXmlSerializer::Read);
    ASSERT_EQ(Data().quantifiers.size(), 1);
    const QList<stLogicLine> &lines = Root().Lines;
    ASSERT_EQ(lines.size(), 3);

    EXPECT_EQ(lines[0].QuantifierMark, 0);
    EXPECT_TRUE(lines[0].Memo.isEmpty());
    EXPECT_EQ(lines[1].QuantifierMark, 0);
    EXPECT_EQ(lines[1].Memo, QStringLiteral("利用者のメモ"));

    EXPECT_EQ(lines[2].QuantifierMark, MarkBits::QuantifierExplanation);
    EXPECT_TRUE(lines[2].Memo.contains(u'各')) << lines[2].Memo.toStdString();
    // The memo is known as the explanation, so that a later edit of the member replaces it.
    EXPECT_EQ(lines[2].QuantifierMemo, lines[2].Memo);
}

} // namespace
