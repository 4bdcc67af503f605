/*
 * Checks how the structure diagram settings pass through the document reader and writer. An
 * Environment element without attributes has to replace filled fields with defaults, and a changed
 * zoom has to survive a write and a read.
 */
#include "DocfileTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Places the given Environment element after a tree that holds just a root function, so a test
// varies that element alone.
QByteArray DocumentWith(const QByteArray &environment)
{
    return "<Zup Version=\"0.4.0\"><Document><Functions/><FunctionHolder Root=\"1\"><Function "
           "InternalID=\"1\"/></FunctionHolder>" +
           environment + "</Document></Zup>";
}

} // namespace

TEST(StructureDiagramSettingsTest, MissingAttributesReadTheirDefaults)
{
    ResetDocument document;
    // These values differ from the defaults expected below, so a reader that left a field alone
    // would fail.
    document.data.environment.structureDiagram = {1, 2, 3, 4, 5, 0, 0, 1, 7};
    ASSERT_EQ(ReadInto(document.data, DocumentWith("<Environment/>")), CXmlSerializer::Read);
    const stStructureDiagramSettings &s = document.data.environment.structureDiagram;
    EXPECT_EQ(s.StructureDiagramBoxWidth, 160);
    EXPECT_EQ(s.StructureDiagramBoxHeight, 43);
    EXPECT_EQ(s.StructureDiagramHorizontalSpace, 20);
    EXPECT_EQ(s.StructureDiagramVerticalSpace, 20);
    EXPECT_EQ(s.StructureDiagramDefaultZoom, 100);
    EXPECT_EQ(s.StructureDiagramShowPrefix, 1);
    EXPECT_EQ(s.StructureDiagramShowPostfix, 1);
    EXPECT_EQ(s.StructureDiagramShowDepthIndicator, 0);
    EXPECT_EQ(s.StructureDiagramDepthIndicatorOrigin, 1);
}

TEST(StructureDiagramSettingsTest, ChosenZoomIsWrittenAndReadBack)
{
    ResetDocument source;
    source.data.environment.structureDiagram.StructureDiagramDefaultZoom = 50;
    const QByteArray written = WriteFrom(source.data);
    // Checks the text itself, as a wrong attribute name shared by writer and reader would still
    // pass the read back.
    EXPECT_TRUE(written.contains("StructureDiagramDefaultZoom=\"50\""));
    ResetDocument target;
    ASSERT_EQ(ReadInto(target.data, written), CXmlSerializer::Read);
    EXPECT_EQ(target.data.environment.structureDiagram.StructureDiagramDefaultZoom, 50);
}
