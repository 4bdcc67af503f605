/*
 * Checks how the header columns, the logic view and the hierarchical index settings are read from
 * XML, and that zeros survive a save. The three case tests share one path: a distinctive "before"
 * value goes to the reader, and each named case of display-settings.xml has its expected result.
 * An absent element must leave "before" untouched, while an empty one must replace it with the
 * reader's defaults, which the helpers below spell out. The last test needs no case file: it
 * writes both settings, reads them back into those defaults and compares.
 */
#include "docfile/settings/DisplaySettingsElements.h"

#include "SettingsCases.h"
#include "docfile/settings/FontTableElement.h"

#include <gtest/gtest.h>

namespace {

// Starts from the canonical format, so a test states face and size and then sets just the member
// its case is about.
stCharFormat Font(uint16_t size)
{
    stCharFormat format = CanonicalCharFormat();
    format.Face = QStringLiteral("Arial");
    format.Size = size;
    return format;
}

stHeaderIOSettings HeaderReaderDefaults()
{
    stHeaderIOSettings settings;
    settings.Input = settings.Output = settings.SameInoutSize = 0;
    settings.ColorNo1 = settings.ColorNo2 = 0;
    settings.Color1 = settings.Color2 = 0;
    settings.HorizontalSizeShared = settings.VerticalSizeShared = 0;
    settings.FunctionHeight = 100;
    settings.InputWidth = 100;
    settings.FunctionWidth = 200;
    settings.OutputWidth = 100;
    return settings;
}

stLogicViewSettings LogicViewReaderDefaults()
{
    // The values follow the member order of stLogicViewSettings, so a member inserted there shifts
    // all values after it, here and in the table case rows.
    return {0, 0, 0, 0, 0, 0, 10, 0, 0, 0};
}

stHierarchicalIndexSettings IndexReaderDefaults()
{
    // Members not assigned here, such as LexIsDispShortenID, keep what the type itself sets.
    stHierarchicalIndexSettings settings;
    settings.LexIsDispReuseID = 1;
    settings.LexFont = settings.HieFont = settings.HieIDFont = CanonicalCharFormat();
    settings.HierZoomVal = 0;
    settings.HieBoxSizeY = settings.HieBoxSizeX = settings.HieBoxIntvY = settings.HieBoxIntvX = 0;
    settings.HieIDAlign = settings.HieFuncAlign = 0;
    settings.HieColorDescOff = settings.HieColorReuse = settings.HieColorReuseRef = 0;
    return settings;
}

} // namespace

TEST(DisplaySettingsElementsTest, HeaderIOSettingsCases)
{
    const SettingsCases cases("display-settings.xml");
    stHeaderIOSettings before;
    // A reader that reset its target before looking for the element would lose the 11 and the 5,
    // and the "absent" case would fail.
    before.InputWidth = 11;
    before.ColorNo1 = 5;
    // Built from the defaults and not from "before": once the element is there, a left-out
    // attribute no longer keeps the earlier value.
    stHeaderIOSettings missing = HeaderReaderDefaults();
    missing.Input = 1;
    // A palette entry beyond the sixteen reads as the first, never as its low 8 bits.
    missing.ColorNo2 = 0;
    missing.Color2 = 0xFF0000;
    // A width below 0 reads as its default.
    const stHeaderIOSettings values{1, 1, 1, 3, 4, 128, 32768, 1, 1, 0, 500, 100, 0};
    ExpectReadCases(cases, before, ReadHeaderIOSettings,
                    std::vector<ReadCase<stHeaderIOSettings>>{
                        {"absent", before},
                        {"empty", HeaderReaderDefaults()},
                        {"missing", missing},
                        {"values", values},
                    });
}

TEST(DisplaySettingsElementsTest, FAreaTableCases)
{
    const SettingsCases cases("display-settings.xml");
    const stLogicViewSettings before{0, 1, 5, 6, 7, 8, 9, 0, 1, 0};
    ExpectReadCases(cases, before, ReadFAreaTable,
                    std::vector<ReadCase<stLogicViewSettings>>{
                        {"absent", before},
                        {"empty", LogicViewReaderDefaults()},
                        {"missing", {1, 0, 0, 0, 0, 0, 10, 0, 0, 1}},
                        {"values", {1, 1, 1, 2, 3, 4, 0, 1, 1, 1}},
                    });
}

TEST(DisplaySettingsElementsTest, IndexViewTableCases)
{
    const SettingsCases cases("display-settings.xml");
    stHierarchicalIndexSettings before;
    before.HieBoxSizeX = 99;
    // Size 77 and box width 99 appear in no other expected result, so a value carried over by
    // mistake is easy to spot.
    before.LexFont = Font(77);
    stHierarchicalIndexSettings missing = IndexReaderDefaults();
    // Beyond what the hierarchical index page offers: the default, never the low 16 bits.
    missing.HieBoxSizeX = stHierarchicalIndexSettings().HieBoxSizeX;
    missing.HieFont = Font(120);
    stHierarchicalIndexSettings values = IndexReaderDefaults();
    values.LexIsDispReuseID = 0;
    values.LexIsDispShortenIdFirstPunctuation = 1;
    values.LexIsDispShortenID = 1;
    values.LexFont = Font(90);
    values.LexFont.Bold = 1;
    values.HieFont = Font(110);
    values.HieFont.Italic = 1;
    values.HieIDFont = Font(80);
    values.HieIDFont.Color = 255;
    values.HieIDFont.ColorNo = 12;
    values.HierZoomVal = 60;
    values.HierZoomWindowAdj = 1;
    values.HieBoxSizeX = 31;
    values.HieBoxSizeY = 32;
    values.HieBoxIntvX = 6;
    values.HieBoxIntvY = 7;
    values.HieIDAlign = 2;
    values.HieColorDescOn = 1;
    values.HieColorDescOff = 2;
    values.HieColorReuse = 3;
    values.HieColorReuseRef = 5;
    ExpectReadCases(cases, before, ReadIndexViewTable,
                    std::vector<ReadCase<stHierarchicalIndexSettings>>{
                        {"absent", before},
                        {"empty", IndexReaderDefaults()},
                        {"missing", missing},
                        {"values", values},
                    });
}

// Widths and the changed-line colour read back as defaults when left out, so
// they are written: a hidden column's width 0 and black survive.
TEST(DisplaySettingsElementsTest, ZeroWidthsAndBlackSurvive)
{
    stHeaderIOSettings header;
    // The reader takes a left-out width as 100, so a writer that skipped zeros would bring both
    // columns back at 100.
    header.InputWidth = 0;
    header.OutputWidth = 0;
    stLogicViewSettings logicView;
    logicView.ModifyColor = 0;
    const WrittenElements file([&](CXmlTextWriter &writer) {
        WriteHeaderIOSettings(writer, header);
        WriteFAreaTable(writer, logicView);
    });
    // The targets start out different from what was written, for example InputWidth 100 against 0,
    // so a reader that did nothing could not pass.
    stHeaderIOSettings headerRead = HeaderReaderDefaults();
    stLogicViewSettings logicViewRead = LogicViewReaderDefaults();
    ReadHeaderIOSettings(file.Root(), headerRead);
    ReadFAreaTable(file.Root(), logicViewRead);
    EXPECT_TRUE(headerRead == header);
    EXPECT_TRUE(logicViewRead == logicView);
}
