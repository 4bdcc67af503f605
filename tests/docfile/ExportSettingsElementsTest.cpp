/*
 * Runs the readers of the export settings over named cases in one XML file, then writes an ID
 * table and reads it back. Each reader starts from a filled value, so the results show two rules:
 * an absent element leaves that value alone, and one that is present but empty replaces it with
 * the reader's defaults.
 */
#include "docfile/settings/ExportSettingsElements.h"

#include "SettingsCases.h"
#include "docfile/settings/XmlValues.h"

#include <gtest/gtest.h>

namespace {

// Just the two names under test vary. The other four fields are the same before and after, so a
// reader that touched one of them would fail.
stTraceFileNames AttributeNames(const QString &exported, const QString &imported)
{
    return {"trace out", "trace in", exported, imported, "matrix", 1};
}

} // namespace

TEST(ExportSettingsElementsTest, Zup2RtfSettingsCases)
{
    const SettingsCases cases("export-settings.xml");
    // None of these values equals what an empty element gives, so a kept value cannot be mistaken
    // for a default.
    const stRtfExportSettings before{QStringLiteral("old.rtf"), 15, 1};
    ExpectReadCases(cases, before, ReadZup2RtfSettings,
                    std::vector<ReadCase<stRtfExportSettings>>{
                        {"absent", before},
                        {"empty", {"", 0, 0}},
                        {"missing", {"", 0, 1}},
                        {"values", {"文書.rtf", 9, 2}},
                    });
}

TEST(ExportSettingsElementsTest, ExportExplanationsCases)
{
    const SettingsCases cases("export-settings.xml");
    const stContentExportSettings before{QStringLiteral("old.rtf"), 2};
    ExpectReadCases(cases, before, ReadExportExplanations,
                    std::vector<ReadCase<stContentExportSettings>>{
                        {"absent", before},
                        {"empty", {"", 0}},
                        {"missing", {"内容.rtf", 0}},
                        {"values", {"説明.rtf", 1}},
                    });
}

TEST(ExportSettingsElementsTest, AttributeFileNamesCases)
{
    const SettingsCases cases("export-settings.xml");
    const stTraceFileNames before = AttributeNames("old out", "old in");
    ExpectReadCases(cases, before, ReadAttributeFileNames,
                    std::vector<ReadCase<stTraceFileNames>>{
                        {"absent", before},
                        {"empty", AttributeNames("", "")},
                        {"missing", AttributeNames("", "属性.csv")},
                        {"values", AttributeNames("書出.csv", "読込.csv")},
                    });
}

TEST(ExportSettingsElementsTest, IDTableCases)
{
    const SettingsCases cases("export-settings.xml");
    const stIDTableSettings before{1, 1, 2, u'/', 1};
    const std::vector<ReadCase<stIDTableSettings>> table{
        {"absent", before},
        {"empty", {0, 0, 0, u'.', 0}},
        // An effort unit beyond years reads as hours, never as its low 8 bits.
        {"missing", {0, 0, 0, u'.', 0}},
        {"values", {3, 0, 3, u'-', 1}},
    };
    for (const ReadCase<stIDTableSettings> &row : table) {
        SCOPED_TRACE(row.name);
        // Every case starts from its own copy, so nothing read in one row carries over to the
        // next.
        stIDTableSettings read = before;
        ReadIDTable(FindFirstDescendant(cases.Document(row.name), "IDTable"), read);
        // The comparison gives only true or false, so a failure is told apart by the name traced
        // above.
        EXPECT_TRUE(read == row.expected);
    }
}

// The separator reads "." when left out, so it is written: 0 survives.
TEST(ExportSettingsElementsTest, ZeroSeparatorSurvives)
{
    // The two numbers at 0 and the last flag are left out of the text because they read as 0
    // anyway. The separator is written as its character number, here 0; left out, it would come
    // back as a full stop.
    const stIDTableSettings written{0, 1, 0, u'\0', 0};
    const WrittenElements file([&](CXmlTextWriter &writer) { WriteIDTable(writer, written); }, "Document");
    EXPECT_EQ(file.FirstText(), "<IDTable HalfFlag=\"1\" Separator=\"0\"/>");
    stIDTableSettings read;
    ReadIDTable(file.Root().child("IDTable"), read);
    EXPECT_TRUE(read == written);
}
