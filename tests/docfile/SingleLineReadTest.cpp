#include "DocfileTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A document written elsewhere with line breaks or controls in its single-line texts
// (keywords, particles, auxiliary verbs, quantifier words, labels, prefixes,
// requirement ids, member and state names) reads each as one line.
TEST(SingleLineReadTest, EverySingleLineTextOfADocumentIsCleanedOnTheWayIn)
{
    // U+0080 is a C1 control; a C0 control other than a line end cannot stand in XML 1.0 at all.
    const QString broken = QStringLiteral("i\r\nf\u0080");
    ResetDocument written;
    CDocumentData &data = written.data;
    data.constructionTable.Constructs[1].Keyword = broken;
    data.particles.If = broken;
    ASSERT_FALSE(data.auxiliaryVerbs.empty());
    data.auxiliaryVerbs[0].text = broken;
    ASSERT_FALSE(data.quantifiers.isEmpty());
    data.quantifiers[0].word = broken;
    data.quantifiers[0].dual = broken;
    data.uniqueLabels.prefix = broken;
    data.uniqueLabels.extinctLabels = {broken};
    CZupFunction &root = *data.functionHolder.GetRoot();
    root.UniqueLabel = broken;
    root.Requirements = {broken};
    data.memberNames = {{broken, QStringLiteral("kept"), {{broken, QString()}}}};
    const QByteArray text = WriteFrom(data);

    ResetDocument read;
    ASSERT_EQ(ReadInto(read.data, text), CXmlSerializer::Read);
    const CDocumentData &got = read.data;
    const QString clean = QStringLiteral("i f");
    EXPECT_EQ(got.constructionTable.Constructs[1].Keyword, clean);
    EXPECT_EQ(got.particles.If, clean);
    EXPECT_EQ(got.auxiliaryVerbs[0].text, clean);
    EXPECT_EQ(got.quantifiers[0].word, clean);
    EXPECT_EQ(got.quantifiers[0].dual, clean);
    EXPECT_EQ(got.uniqueLabels.prefix, clean);
    EXPECT_EQ(got.uniqueLabels.extinctLabels, (std::set<QString>{clean}));
    const CZupFunction *readRoot = got.functionHolder.GetRoot();
    EXPECT_EQ(readRoot->UniqueLabel, clean);
    EXPECT_EQ(readRoot->Requirements, (std::set<QString>{clean}));
    ASSERT_EQ(got.memberNames.size(), 1u);
    EXPECT_EQ(got.memberNames[0].name, clean);
    EXPECT_EQ(got.memberNames[0].explanation, QStringLiteral("kept"));
    ASSERT_EQ(got.memberNames[0].states.size(), 1u);
    EXPECT_EQ(got.memberNames[0].states[0].name, clean);
}

} // namespace
