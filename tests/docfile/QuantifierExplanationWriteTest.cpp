#include "DocfileTestSupport.h"
#include "model/DerivedLineState.h"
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

    // A condition line given its derived state, as every command that makes lines does.
    static void AppendDerived(const QString &member)
    {
        Root().Lines.append(ConditionOn(member));
        RefreshLineState(Root(), Data());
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
    AppendDerived(QStringLiteral("すべてのドア"));
    pugi::xml_document document;
    const pugi::xml_node line = WrittenLine(document);
    ASSERT_TRUE(line);
    EXPECT_EQ(line.attribute("Mark").as_int(), MarkBits::QuantifierExplanation);
    EXPECT_STRNE(line.child_value("Memo"), "");
}

// The file holds what the line holds: a quantified line whose mark the user
// deleted in the line-mark dialog is written without it, and writing changes
// nothing of the document being edited.
TEST_F(QuantifierExplanationWriteTest, MarkDeletedFromAQuantifiedLineIsWrittenAsTheLineHoldsIt)
{
    AppendDerived(QStringLiteral("すべてのドア"));
    ASSERT_EQ(Root().Lines[0].Mark, MarkBits::QuantifierExplanation);
    // What the dialog's Delete does to the line.
    stLogicLine &deleted = Root().Lines[0];
    deleted.Mark = 0;
    deleted.Memo.clear();
    const stLogicLine before = Root().Lines[0];
    pugi::xml_document document;
    const pugi::xml_node line = WrittenLine(document);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line.attribute("Mark"));
    EXPECT_FALSE(line.child("Memo"));
    EXPECT_EQ(Root().Lines[0], before);
}

// A memo read from a file is known as the explanation it is: once the member
// loses its quantifier, the derivation of the changed line clears it.
TEST_F(QuantifierExplanationWriteTest, ExplanationOfARemovedQuantifierIsNotWritten)
{
    AppendDerived(QStringLiteral("すべてのドア"));
    const QByteArray saved = WriteFrom(Data());
    Data().ResetToDefaults();
    ASSERT_EQ(ReadInto(Data(), saved), CXmlSerializer::Read);
    ASSERT_FALSE(Root().Lines.isEmpty());
    Root().Lines[0].Parts[0].Text = QStringLiteral("ドア");
    RefreshLineState(Root(), Data());
    pugi::xml_document document;
    const pugi::xml_node line = WrittenLine(document);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line.attribute("Mark"));
    EXPECT_FALSE(line.child("Memo"));
}

} // namespace
