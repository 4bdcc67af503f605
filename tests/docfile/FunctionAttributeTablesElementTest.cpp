/*
 * Checks how three attribute tables are read from named cases of one settings file, and how a work
 * table survives being written and read again. Each reader is given a table that already holds
 * other values, so an expected result equal to that table means the reader left it alone, and any
 * other result means the old values were replaced or fell back to a default.
 */
#include "docfile/settings/FunctionAttributeTablesElement.h"

#include "SettingsCases.h"

#include <gtest/gtest.h>

namespace {

// Needs at least seven texts, given in the field order of stTitleTable; a shorter list would be
// indexed past its end.
stTitleTable Titles(const QStringList &texts)
{
    return {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]};
}

stFunctionType Type(uint8_t id, const QString &mark, const QString &details)
{
    stFunctionType type;
    type.ID = id;
    type.mark = mark;
    type.Details = details;
    return type;
}

stWorkTable Work(int32_t useWorkNo, int32_t importUnit, float dayToHour, float monthToDay, float yearToMonth)
{
    return {useWorkNo, importUnit, dayToHour, monthToDay, yearToMonth};
}

// Differs from an all-zero table: only the work number falls back to 0, while the import unit
// becomes 1 and the conversions 8, 20 and 12.
const stWorkTable kReaderDefaults = Work(0, 1, 8, 20, 12);

} // namespace

TEST(FunctionAttributeTablesElementTest, TitleTableCases)
{
    const SettingsCases cases("function-attribute-tables.xml");
    // Seven different, non-empty texts, so a title left over from before or put in the wrong field
    // shows in the comparison.
    const stTitleTable before = Titles({"i", "n", "f", "s", "c", "w", "t"});
    ExpectReadCases(cases, before, ReadTitleTable,
                    std::vector<ReadCase<stTitleTable>>{
                        {"absent", before},
                        {"empty", stTitleTable()},
                        {"missing", Titles({"", "", "機能", "", "", "", ""})},
                        {"values", Titles({"番号", "機能名称です", "F", "S", "C", "工数工数工数", "T"})},
                    });
}

TEST(FunctionAttributeTablesElementTest, TypeTableCases)
{
    using Types = std::vector<stFunctionType>;
    const SettingsCases cases("function-attribute-tables.xml");
    // One old entry is enough to tell replacing from appending: "empty" and "missing" expect no
    // entries at all.
    const Types before{Type(7, "OLD", "old")};
    ExpectReadCases(cases, before, ReadTypeTable,
                    std::vector<ReadCase<Types>>{
                        {"absent", before},
                        {"empty", Types()},
                        {"missing", Types()},
                        // An id beyond a byte reads as 0, never as its low 8 bits.
                        {"values", Types{Type(0, "ABCD", QString(128, u'd')), Type(0, "E", "")}},
                    });
}

TEST(FunctionAttributeTablesElementTest, WorkTableCases)
{
    const SettingsCases cases("function-attribute-tables.xml");
    // No value here equals a reader default, so a default in the result cannot be a leftover.
    const stWorkTable before = Work(5, 6, 1.5f, 2.5f, 3.5f);
    ExpectReadCases(cases, before, ReadWorkTable,
                    std::vector<ReadCase<stWorkTable>>{
                        {"absent", before},
                        {"empty", kReaderDefaults},
                        {"missing", Work(2, 1, 8, 20, 12)},
                        // A conversion that is no number reads as its default.
                        {"values", Work(1, 0, 7.5f, 21.5f, 12)},
                    });
}

// Values that read back as a default when left out are written: an import unit of 0 survives,
// while a conversion of 0, which would divide efforts by zero, reads as its default.
TEST(FunctionAttributeTablesElementTest, ZeroImportUnitAndFactorsSurvive)
{
    const WrittenElements file([](CXmlTextWriter &writer) { WriteWorkTable(writer, Work(0, 0, 0, 0, 0)); });
    // The work number of 0 is left out of the text, while the other four zeros are written.
    EXPECT_EQ(file.FirstText(),
              "<WorkTable ImportUnit=\"0\" UnitDayToHour=\"0.000000\" UnitMonthToDay=\"0.000000\" "
              "UnitYearToMonth=\"0.000000\"/>");
    // Starts with an import unit of 1, so the 0 expected below can only come from the written
    // attribute.
    stWorkTable read = kReaderDefaults;
    ReadWorkTable(file.Root(), read);
    EXPECT_TRUE(read == Work(0, 0, 8, 20, 12));
}
