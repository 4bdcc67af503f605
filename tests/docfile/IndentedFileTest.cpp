#include "DocfileTestSupport.h"
#include "support/CRecordingServices.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

// Reads a document file into a fresh document and writes it again.
QByteArray Rewritten(const QByteArray &text)
{
    ResetDocument document;
    EXPECT_EQ(ReadInto(document.data, text), CXmlSerializer::Read);
    return WriteFrom(document.data);
}

} // namespace

// Indentation between elements is layout, not text: a file and the same file
// passed through "xmllint --format" read to the same document.
TEST(IndentedFileTest, IndentedFileReadsLikeTheUnindentedOne)
{
    CRecordingServices services;
    const struct
    {
        const char *name;
        QByteArray plain;
        QByteArray indented;
    } cases[] = {
        {"blank texts", ReadFixture("blank-texts.zup"), ReadFixture("blank-texts-formatted.zup")},
        {"sample", ReadTestFile(ZupSample("/vending-machine.zup")),
         ReadFixture("vending-machine-formatted.zup")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray written = Rewritten(c.plain);
        EXPECT_EQ(Rewritten(c.indented).toStdString(), written.toStdString());
        EXPECT_EQ(Rewritten(written).toStdString(), written.toStdString())
            << "a written file reads back as written";
    }
}

// An element whose only content is blanks keeps them; an element that holds
// child elements and no text reads as an empty text, indented or not.
TEST(IndentedFileTest, BlankValuesStayAndIndentationIsNoText)
{
    CRecordingServices services;
    for (const char *name : {"blank-texts.zup", "blank-texts-formatted.zup"}) {
        SCOPED_TRACE(name);
        ResetDocument document;
        CDocumentData &data = document.data;
        ASSERT_EQ(ReadInto(data, ReadFixture(QString::fromLatin1(name))), CXmlSerializer::Read);
        const CZupFunction *root = data.functionHolder.GetRoot();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Contents, QString());
        EXPECT_EQ(root->ContentsFont.Face, "Arial");
        EXPECT_EQ(root->Reasoning, " ");
        EXPECT_EQ(root->CodeSymbol, " ");
        ASSERT_EQ(root->Lines.size(), 2);
        EXPECT_EQ(root->Lines[0].Parts[0].Text, QString());
        EXPECT_EQ(root->Lines[0].Parts[0].Format.Size, 120);
        EXPECT_EQ(root->Lines[1].Parts[0].Text, " ");
        ASSERT_EQ(data.memberNames.size(), 1u);
        EXPECT_EQ(data.memberNames[0].explanation, " ");
        ASSERT_EQ(data.memberNames[0].states.size(), 1u);
        EXPECT_EQ(data.memberNames[0].states[0].explanation, "  ");
        EXPECT_EQ(data.environment.OutlineCustomizeStr, " ");
        EXPECT_EQ(data.environment.LazyFontName, "  ");
        EXPECT_EQ(data.LogicFont.Size, 120);
    }
}
