/*
 * Pins the values a new CZupFunction starts with and checks that a copy shares no visible state
 * with its source.
 */
#include "model/CZupFunction.h"

#include <gtest/gtest.h>

TEST(ZupFunctionRecord, NewRecordHasItsInitialValues)
{
    const CZupFunction f;
    EXPECT_EQ(f.WorkNum.Unit, 1);
    EXPECT_EQ(f.WorkNum.TypeNo, 0);
    // The last index checked is 15, so the array needs at least 16 entries, and the entry must
    // equal a default one.
    EXPECT_EQ(f.WorkNum.Items[15], stWorkItem());
    EXPECT_EQ(f.FunctionHeight, 72);
    EXPECT_EQ(f.InputWidth, 250);
    EXPECT_EQ(f.FunctionWidth, 350);
    EXPECT_EQ(f.OutputWidth, 250);
    EXPECT_TRUE(f.Lines.isEmpty());
    EXPECT_EQ(f.LineCount, 0);
    EXPECT_TRUE(f.Children.isEmpty());
    EXPECT_TRUE(f.Requirements.empty());
    EXPECT_TRUE(f.OutlinePositions.empty());
    EXPECT_EQ(f.PrimaryParent, nullptr);
    EXPECT_EQ(f.UnplacedNumber, 0);
    EXPECT_EQ(f.CompressedSize(), 0);
    EXPECT_EQ(f.ContentsFont, stCharFormat());
}

TEST(ZupFunctionRecord, ChangingOrDroppingACopyLeavesTheSourceIntact)
{
    CZupFunction source;
    source.Name = "source";
    source.Lines.append(stLogicLine());
    source.Lines[0].Parts[0].Text = "door";
    // The explicit length is needed because the bytes end in a zero, where a plain C string would
    // stop.
    source.CompressedContents = QByteArray("\x78\x9c\x03\x00", 4);
    {
        CZupFunction copy = source;
        // Each change goes through a container that may share its data until written to. The inner
        // scope then destroys the copy, so the source is checked after both the writes and the
        // release.
        copy.Lines[0].Parts[0].Text = "window";
        copy.Lines.append(stLogicLine());
        copy.CompressedContents[0] = 'x';
        copy.Name = "copy";
    }
    ASSERT_EQ(source.Lines.size(), 1);
    EXPECT_EQ(source.Lines[0].Parts[0].Text, "door");
    EXPECT_EQ(source.CompressedContents, QByteArray("\x78\x9c\x03\x00", 4));
    EXPECT_EQ(source.Name, "source");
}
