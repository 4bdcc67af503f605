/*
 * Checks the readers of three groups of importer settings against named cases of one settings
 * file, each reader starting from settings that already hold other values. The helpers build those
 * starting values and the expected results, and some expected results are built from others, so a
 * change to one helper can alter several cases. The groups treat an absent element differently:
 * the style and the tables go back to their initial state, while the spec settings keep what they
 * held. Two further tests write the tables and check the text or the values read back.
 */
#include "SettingsCases.h"
#include "docfile/settings/SettingsElementValues.h"
#include "docfile/settings/SmdlSettingsElement.h"
#include "docfile/settings/SpecSettingsElement.h"
#include "docfile/settings/SttCssSettingsElement.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

stSttCssSettings CssBefore()
{
    // The two marks have different fates: the margin of 30 is gone from every expected result,
    // while the width of 77 survives in cells that the "empty" and "missing" cases do not set.
    stSttCssSettings settings;
    settings.TblMargin_Top = 30;
    for (stSttCssClass &cell : settings.classes)
        cell.MaxWidth = 77;
    return settings;
}

stSttCssSettings CssZero()
{
    // Right and bottom margins are not assigned here, so they keep the values a new
    // stSttCssSettings has.
    stSttCssSettings settings;
    settings.TblMargin_Top = settings.TblMargin_Left = settings.TblBorderSize = 0;
    // A missing line height reads as the whole height, not as lines laid over each other.
    settings.TblLineHeight = 150;
    settings.TblBorderStyle = 0;
    settings.TblBorderColor = 0;
    return settings;
}

stSttCssSettings CssMissing()
{
    stSttCssSettings settings = CssZero();
    // A line height and a colour outside what the page takes read as their defaults.
    settings.TblLineHeight = 150;
    // Only the first two cells are replaced below; the rest keep the width of 77 from the starting
    // settings, since a cell the element does not set is left as it was.
    settings.classes = CssBefore().classes;
    // 0xFFF is the largest value that fits in 12 bits.
    settings.classes[0] = stSttCssClass{0, 0xFFF, 0, 0, 9, 0, 0, 0, 0, 0};
    settings.classes[1] = stSttCssClass{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return settings;
}

stSttCssSettings CssValues()
{
    stSttCssSettings settings;
    settings.TblMargin_Top = 1;
    settings.TblMargin_Left = 2;
    settings.TblMargin_Right = 3;
    settings.TblMargin_Bottom = 0; // -4 in the file: no margin is negative
    settings.TblLineHeight = 120;
    settings.TblBorderSize = 2;
    settings.TblBorderColor = 0x123;
    settings.TblBorderStyle = 9;
    settings.classes[0] = stSttCssClass{100, 1, 1, 1, 10, 2, 2, 3, 3, 3};
    // The first field differs in each cell, 200 for index 1 and 300 for index 2, so cells stored
    // under the wrong index would not compare equal.
    for (int16_t i = 1; i < stSttCssSettings::CellClassCount; ++i)
        settings.classes[size_t(i)] = stSttCssClass{int16_t(100 * (i + 1)), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return settings;
}

// One row in each table, so a reader that appended to the old rows would fail the "absent" and
// "empty" cases, which expect none.
stSmdlTableSet SmdlBefore()
{
    stSmdlTableSet tables;
    tables.BlockTBL.push_back(stBlockTBL{QStringLiteral("old"), 1});
    tables.StateTBL.push_back(stStateTBL{1, 2});
    return tables;
}

// Indices beyond 32 bits keep their 64-bit values; the rectangle is 32-bit.
stSmdlTableSet SmdlValues()
{
    stSmdlTableSet tables;
    // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so a detour through 32
    // bits would change it; the two 64-bit limits check both ends of the range.
    tables.BlockTBL.push_back(stBlockTBL{QStringLiteral("〈入力〉 & \"b\""), 5000000000, -1, 10, -20,
                                         std::numeric_limits<int32_t>::max(), 40, kInt64Min, 1, 2, 3, 4, 5, 6,
                                         kInt64Max});
    // A row holding nothing but initial values still counts as a row and must not be dropped.
    tables.BlockTBL.push_back(stBlockTBL());
    tables.StateTBL.push_back(stStateTBL{1, 2, 3, 4, 5, 6000000000});
    return tables;
}

// The list needs four names in the order input, in, out, exe; a shorter one would be indexed past
// its end.
stSpecSettings Spec(int32_t option, int32_t function, int32_t operation, const QStringList &files)
{
    stSpecSettings settings;
    settings.nCbOption = option;
    settings.nCbFunction = function;
    settings.nRbFunction = operation;
    settings.strFileInput = files[0];
    settings.strFileIn = files[1];
    settings.strFileOut = files[2];
    settings.strFileExe = files[3];
    return settings;
}

} // namespace

// A missing element gives the default style; colours keep their low 12 bits.
TEST(ImporterSettingsElementsTest, SttCssSettingsCases)
{
    const SettingsCases cases("importer-settings.xml");
    ExpectReadCases(cases, CssBefore(), ReadSttCssSettings,
                    std::vector<ReadCase<stSttCssSettings>>{
                        {"absent", stSttCssSettings()},
                        {"empty",
                         [] {
                             // An element that is present but empty sets the table values, yet
                             // leaves every cell as it was, unlike an absent element, which resets
                             // the cells too.
                             stSttCssSettings settings = CssZero();
                             settings.classes = CssBefore().classes;
                             return settings;
                         }()},
                        {"missing", CssMissing()},
                        {"values", CssValues()},
                    });
}

TEST(ImporterSettingsElementsTest, SmdlSettingsCases)
{
    const SettingsCases cases("importer-settings.xml");
    stSmdlTableSet missing;
    // The old state row is replaced rather than added to, and the old block row goes as well,
    // although no block row is expected in its place.
    missing.StateTBL.push_back(stStateTBL{0, 0, 0, 0, 0, 4});
    ExpectReadCases(cases, SmdlBefore(), ReadSmdlSettings,
                    std::vector<ReadCase<stSmdlTableSet>>{
                        {"absent", stSmdlTableSet()},
                        {"empty", stSmdlTableSet()},
                        {"missing", missing},
                        {"values", SmdlValues()},
                    });
}

// 64-bit indices were written in full but read back through 32 bits.
TEST(ImporterSettingsElementsTest, WideIndicesSurvive)
{
    const stSmdlTableSet written = SmdlValues();
    // The same tables serve as the expected result of the "values" case, so the writer and the
    // fixture are held to the same values.
    const WrittenElements file([&](CXmlTextWriter &writer) { WriteSmdlSettings(writer, written); });
    stSmdlTableSet read;
    ReadSmdlSettings(file.Root(), read);
    EXPECT_TRUE(read == written);
    // Leading blanks are skipped and parsing stops at the first character that is no digit, giving
    // -12 here; a text without leading digits gives 0.
    EXPECT_EQ(ParseXmlInt64(" -12abc"), -12);
    EXPECT_EQ(ParseXmlInt64("abc"), 0);
}

TEST(ImporterSettingsElementsTest, EmptyTablesWriteAnEmptyElement)
{
    stSmdlTableSet tables;
    // Shows the difference between no rows and one initial row: a table without rows writes no
    // element, while this row is counted in Num and written as a bare Data element.
    tables.StateTBL.push_back(stStateTBL());
    const WrittenElements file([&](CXmlTextWriter &writer) {
        WriteSmdlSettings(writer, stSmdlTableSet());
        WriteSmdlSettings(writer, tables);
    });
    EXPECT_EQ(file.Text(), "<Environment><SmdlSettings/><SmdlSettings><stStateTBL Num=\"1\"><Data/>"
                           "</stStateTBL></SmdlSettings></Environment>");
}

TEST(ImporterSettingsElementsTest, SpecSettingsCases)
{
    const SettingsCases cases("importer-settings.xml");
    // Every number is nonzero and every name filled, so the zeros and empty texts of the "empty"
    // case prove that each field was overwritten.
    const stSpecSettings before = Spec(1, 5, 4, {"previous", "in", "out", "exe"});
    ExpectReadCases(
        cases, before, ReadSpecSettings,
        std::vector<ReadCase<stSpecSettings>>{
            {"absent", before},
            {"empty", Spec(0, 0, 0, {"", "", "", ""})},
            {"missing", Spec(0, 8, 0, {"", "", "", "/usr/bin/mecab"})},
            {"values", Spec(1, 15, 5, {"仕様 & <1>.txt", "in \"x\".txt", "out.txt", "/opt/mecab/bin/mecab"})},
        });
}
