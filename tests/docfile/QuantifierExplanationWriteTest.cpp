#include "DocfileTestSupport.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

class QuantifierExplanationWriteTest : public DocumentFixture
{
  protected:
    static stLogicLine ConditionOn(const QString &member)
    {
        stLogicLine line;
        line.ConstNo = LineKind::If;
        line.DataNum = 4;
        line.Parts[0].Text = member;
        line.Parts[1].Text = QStringLiteral("が");
        line.Parts[2].Text = QStringLiteral("開");
        return line;
    }

    // The written "Line" of the root's first logic line.
    static pugi::xml_node WrittenLine(pugi::xml_document &document)
    {
        const QByteArray text = WriteFrom(Data());
        EXPECT_TRUE(document.load_buffer(text.constData(), size_t(text.size())));
        const uint64_t rootId = Root().InternalID;
        for (pugi::xml_node function :
             document.child("Zup").child("Document").child("FunctionHolder").children("Function")) {
            if (function.attribute("InternalID").as_ullong() == rootId)
                return function.child("Line");
        }
        return {};
    }
};

TEST_F(QuantifierExplanationWriteTest, LineWithAQuantifierIsWrittenWithItsExplanation)
{
    Root().Lines.append(ConditionOn(QStringLiteral("すべてのドア")));
    pugi::xml_document document;
    const pugi::xml_node line = WrittenLine(document);
    ASSERT_TRUE(line);
    EXPECT_EQ(line.attribute("Mark").as_int(), MarkBits::QuantifierExplanation);
    EXPECT_STRNE(line.child_value("Memo"), "");
}

// The file gets the explanation; the document being edited is left as it stands.
TEST_F(QuantifierExplanationWriteTest, WritingLeavesTheDocumentsLinesAsTheyAre)
{
    Root().Lines.append(ConditionOn(QStringLiteral("すべてのドア")));
    const stLogicLine before = Root().Lines[0];
    pugi::xml_document document;
    ASSERT_TRUE(WrittenLine(document));
    EXPECT_EQ(Root().Lines[0].Mark, before.Mark);
    EXPECT_EQ(Root().Lines[0].Memo, before.Memo);
    EXPECT_EQ(Root().Lines[0].QuantifierMemo, before.QuantifierMemo);
}

TEST_F(QuantifierExplanationWriteTest, ExplanationOfARemovedQuantifierIsNotWritten)
{
    Root().Lines.append(ConditionOn(QStringLiteral("すべてのドア")));
    const QByteArray saved = WriteFrom(Data());
    Data().ResetToDefaults();
    ASSERT_EQ(ReadInto(Data(), saved), CXmlSerializer::Read);
    ASSERT_FALSE(Root().Lines.isEmpty());
    Root().Lines[0].Parts[0].Text = QStringLiteral("ドア");
    pugi::xml_document document;
    const pugi::xml_node line = WrittenLine(document);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line.attribute("Mark"));
    EXPECT_FALSE(line.child("Memo"));
}

} // namespace
