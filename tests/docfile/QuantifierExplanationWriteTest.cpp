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
    EXPECT_FALSE(line.attribute("Mark"));
    EXPECT_EQ(line.attribute("QuantifierMark").as_int(), MarkBits::QuantifierExplanation);
    EXPECT_STRNE(line.child_value("Memo"), "");
}

// The file holds what the line holds: a quantified line whose marks and memo the
// user deleted in the line-mark dialog is written without them, keeping only the
// flag its member gives it, and writing changes nothing of the document being edited.
TEST_F(QuantifierExplanationWriteTest, MarkDeletedFromAQuantifiedLineIsWrittenAsTheLineHoldsIt)
{
    AppendDerived(QStringLiteral("すべてのドア"));
    Root().Lines[0].Mark = 0x2000;
    // What the dialog's Delete does to the line.
    stLogicLine &deleted = Root().Lines[0];
    deleted.Mark = 0;
    deleted.Memo.clear();
    const stLogicLine before = Root().Lines[0];
    pugi::xml_document document;
    const pugi::xml_node line = WrittenLine(document);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line.attribute("Mark"));
    EXPECT_EQ(line.attribute("QuantifierMark").as_int(), MarkBits::QuantifierExplanation);
    EXPECT_FALSE(line.child("Memo"));
    EXPECT_EQ(Root().Lines[0], before);
}

// Marks of attributes 14 and 15 travel in the bits older files gave the flag: the
// file says apart which is which, whether the line has a quantifier or none.
TEST_F(QuantifierExplanationWriteTest, MarksOfAttributes14And15ReadBackBesideTheFlag)
{
    AppendDerived(QStringLiteral("すべてのドア"));
    AppendDerived(QStringLiteral("ドア"));
    AppendDerived(QStringLiteral("∀"));
    const int32_t marks[] = {0x2004, 0x6000, 0x4000};
    for (int i = 0; i < 3; ++i)
        Root().Lines[i].Mark = marks[i];
    const QList<stLogicLine> before = Root().Lines;
    const QByteArray saved = WriteFrom(Data());
    Data().ResetToDefaults();
    ASSERT_EQ(ReadInto(Data(), saved), CXmlSerializer::Read);
    ASSERT_EQ(Root().Lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Root().Lines[i].Mark, marks[i]) << i;
        EXPECT_EQ(Root().Lines[i].QuantifierMark, before[i].QuantifierMark) << i;
        EXPECT_EQ(Root().Lines[i].Memo, before[i].Memo) << i;
    }
}

// Older files held the flag and the marks of attributes 14 and 15 in one mask:
// the bits the line's own flag accounts for were the flag, the others marks.
TEST_F(QuantifierExplanationWriteTest, OlderMasksReadAsTheMarksTheyHeld)
{
    ASSERT_EQ(ReadInto(Data(), ReadFixture(QStringLiteral("older-marks.zup"))), CXmlSerializer::Read);
    const QList<stLogicLine> &lines = Root().Lines;
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].Mark, 0x2004) << "no quantifier: both bits were marks";
    EXPECT_EQ(lines[0].QuantifierMark, 0);
    EXPECT_EQ(lines[1].Mark, 0x4000) << "the explanation's bit was the flag";
    EXPECT_EQ(lines[1].QuantifierMark, MarkBits::QuantifierExplanation);
    EXPECT_EQ(lines[1].Memo, QStringLiteral("利用者のメモ"));
    EXPECT_EQ(lines[2].Mark, 0x4000) << "a case line has no flag";
    EXPECT_EQ(lines[2].QuantifierMark, 0);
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
    EXPECT_FALSE(line.attribute("QuantifierMark"));
    EXPECT_FALSE(line.child("Memo"));
}

} // namespace
