/*
 * Reads settings elements from named cases in analysis-settings.xml and compares the resulting
 * structs with the expected ones, then writes one element and reads it back. Reading starts from a
 * struct already filled with other values, so the cases tell apart an element that is absent,
 * which leaves the struct alone, from an empty one, which resets fields.
 */
#include "docfile/settings/AnalysisSettingsElements.h"

#include "SettingsCases.h"

#include <gtest/gtest.h>

namespace {

stTableMakerSettings TableMaker(int32_t type, uint8_t scope, int32_t optimize, int32_t ifOnly,
                                int32_t layerOnly, int64_t layer, const QString &fileName)
{
    // Aggregate initialisation follows the declared order of the fields, so the parameters must
    // stay in that order.
    return {type, scope, optimize, ifOnly, layerOnly, layer, fileName};
}

const stTableMakerSettings kTableMakerBefore = TableMaker(1, 1, 1, 0, 1, 2, "old.csv");

} // namespace

// A value beyond what the similar-name dialog offers reads as its default, as a missing one does.
TEST(AnalysisSettingsElementsTest, SimilarCases)
{
    const SettingsCases cases("analysis-settings.xml");
    const stSimilarNameSettings before{61, 1, 11, 30000, 1};
    for (const char *tag : {"Similar", "SimilarGlobal"}) {
        SCOPED_TRACE(tag);
        // Comparing through string_view compares characters; two const char pointers would be
        // compared by address.
        const bool global = std::string_view(tag) == "SimilarGlobal";
        const auto read = [tag](pugi::xml_node environment, stSimilarNameSettings &settings) {
            ReadSimilar(environment, tag, settings);
        };
        // The two tags have different defaults: with values missing, the first field falls back to
        // 70 for Similar but to 0 for SimilarGlobal, and the fourth to 0 or 5.
        const stSimilarNameSettings missing =
            global ? stSimilarNameSettings{0, 0, 10, 5, 0} : stSimilarNameSettings{70, 0, 10, 0, 0};
        const stSimilarNameSettings values =
            global ? stSimilarNameSettings{80, 1, 4, 200, 1} : stSimilarNameSettings{90, 0, 3, 100, 0};
        ExpectReadCases(cases, before, read,
                        std::vector<ReadCase<stSimilarNameSettings>>{
                            {"absent", before},
                            {"empty", {0, 0, 10, 0, 0}},
                            {"missing", missing},
                            {"values", values},
                            {"beyond the dialog", global ? stSimilarNameSettings{0, 0, 10, 30000, 0}
                                                         : stSimilarNameSettings{0, 0, 10, 30000, 1}},
                        });
    }
}

// A scope the dialog does not offer and a fold level beyond 32 bits read as their defaults.
TEST(AnalysisSettingsElementsTest, DecisionTableCases)
{
    const SettingsCases cases("analysis-settings.xml");
    ExpectReadCases(
        cases, kTableMakerBefore, ReadDecisionTable,
        std::vector<ReadCase<stTableMakerSettings>>{
            {"absent", kTableMakerBefore},
            {"empty", TableMaker(0, 0, 1, 0, 0, 0, "")},
            {"missing", TableMaker(0, 0, 1, 1, 0, 0, "")},
            {"values", TableMaker(1, 2, 0, 1, 1, 0, "判定表.csv")},
        });
}

TEST(AnalysisSettingsElementsTest, TestSpecificationCases)
{
    const SettingsCases cases("analysis-settings.xml");
    // Copies of the starting struct that differ only in FileName, because reading a test
    // specification replaces the file name and leaves the other fields alone.
    stTableMakerSettings named = kTableMakerBefore;
    named.FileName = QStringLiteral("試験仕様.csv");
    stTableMakerSettings unnamed = kTableMakerBefore;
    unnamed.FileName.clear();
    ExpectReadCases(cases, kTableMakerBefore, ReadTestSpecification,
                    std::vector<ReadCase<stTableMakerSettings>>{
                        {"absent", kTableMakerBefore},
                        {"empty", unnamed},
                        {"missing", unnamed},
                        {"values", named},
                    });
}

TEST(AnalysisSettingsElementsTest, RedundancyOptionOffSurvives)
{
    // Optimize is off here although an element without the attribute reads as 1, so the zero must
    // be written; the other zeros are left out because they match what is read without them.
    const stTableMakerSettings written = TableMaker(1, 0, 0, 0, 0, 0, "");
    const WrittenElements file([&](CXmlTextWriter &writer) { WriteDecisionTable(writer, written); });
    EXPECT_EQ(file.FirstText(), "<DecisionTable OptionOptimize=\"0\" Type=\"1\"/>");
    stTableMakerSettings read = kTableMakerBefore;
    ReadDecisionTable(file.Root(), read);
    EXPECT_TRUE(read == written);
}
