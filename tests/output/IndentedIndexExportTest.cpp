/*
 * Checks the text export of the index tree, both the lines it builds and the bytes of the file
 * made from them. The tests change the fixture's document, let Update bring the tree in line with
 * added calls, build the text from the root item with a given indent width, and compare it with
 * golden files or exact lines.
 */
#include "output/IndentedIndexExport.h"

#include "model/TreeLimits.h"
#include "output/ExportFixture.h"

#include <gtest/gtest.h>

namespace {

class IndentedIndexExportTest : public ExportFixture
{
};

TEST_F(IndentedIndexExportTest, GoldenFilesOfTheFixtureAndOfARootOnlyDocument)
{
    Data().environment.ShowPrefixInOutlineNumberOrderdIndex = 1;
    Data().environment.ShowPostfixInOutlineNumberOrderdIndex = 1;
    shared->Name += QChar(0xFEFF); // a byte-order mark inside a name is not written
    ExpectGolden(
        IndentedIndexFileBytes(BuildIndentedIndexText(Holder().RootIndexItem(), 0, 4, Data().environment)),
        QStringLiteral("index-fixture.txt"));

    // The reset leaves a document of one root, so the export shrinks to a single entry with a
    // single line end.
    Data().ResetToDefaults();
    Root().Name = QStringLiteral("ルート");
    Holder().Update();
    const QByteArray rootOnly =
        IndentedIndexFileBytes(BuildIndentedIndexText(Holder().RootIndexItem(), 0, 4, Data().environment));
    EXPECT_TRUE(rootOnly.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(rootOnly.count("\r\n"), 1);
    ExpectGolden(rootOnly, QStringLiteral("index-root-only.txt"));
}

TEST_F(IndentedIndexExportTest, DepthTimesWidthBlanks)
{
    Data().environment.ShowPrefixInOutlineNumberOrderdIndex = 0;
    Data().environment.ShowPostfixInOutlineNumberOrderdIndex = 0;
    // Below the shared unit function it is placed twice, so it shows in brackets.
    CZupFunction &deep = Create(QStringLiteral("深い"));
    Call(*shared, deep);
    Holder().Update();
    // The function sits at depth 3, so width 4 asks for 12 blanks and width 1 for 3.
    for (const int width : {4, 1}) {
        const QStringList lines =
            BuildIndentedIndexText(Holder().RootIndexItem(), 0, width, Data().environment).split(u'\n');
        EXPECT_TRUE(lines.contains(QString(3 * width, u' ') + QStringLiteral("[深い]"))) << width;
    }
}

// A chain as deep as a tree may be gives one line per level, each indented by
// its level, in the order of the chain.
TEST_F(IndentedIndexExportTest, AChainAsDeepAsATreeMayBeIsWrittenLevelByLevel)
{
    Data().environment.ShowPrefixInOutlineNumberOrderdIndex = 0;
    Data().environment.ShowPostfixInOutlineNumberOrderdIndex = 0;
    CZupFunction *parent = init;
    // L0 hangs below init at depth 2, counting the root as 0. The last function then lies at
    // TreeLimits::Depth - 2, which Update still accepts.
    const int added = static_cast<int>(TreeLimits::Depth) - 3;
    for (int level = 0; level < added; ++level) {
        CZupFunction &next = Create(QStringLiteral("L%1").arg(level));
        Call(*parent, next);
        parent = &next;
    }
    Holder().Update();
    ASSERT_EQ(Holder().ExceededTreeLimit(), TreeLimit::None);
    const int width = 16;
    const QStringList lines =
        BuildIndentedIndexText(Holder().RootIndexItem(), 0, width, Data().environment).split(u'\n');
    const qsizetype first = lines.indexOf(QString(2 * width, u' ') + QStringLiteral("L0"));
    ASSERT_GE(first, 0);
    // QStringList::value gives an empty string past the end, so a text that stops early fails the
    // comparison instead of reading out of range.
    for (int level = 1; level < added; ++level)
        ASSERT_EQ(lines.value(first + level),
                  QString((2 + level) * width, u' ') + QStringLiteral("L%1").arg(level));
}

} // namespace
