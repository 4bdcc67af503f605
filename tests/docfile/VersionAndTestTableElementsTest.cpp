/*
 * Runs two settings readers over the named cases of one shared XML file and compares the resulting
 * struct with the expected one. The struct passed as the starting value is also what the absent
 * case expects, so that case must leave it untouched.
 */
#include "docfile/settings/VersionAndTestTableElements.h"

#include "SettingsCases.h"

#include <gtest/gtest.h>

TEST(VersionAndTestTableElementsTest, TestTableCases)
{
    const SettingsCases cases("version-and-test-table.xml");
    // Differs from the results of the empty and missing cases, so fields left alone can be told
    // from fields reset.
    const stTestTableSettings before{1, 0, QStringLiteral("old")};
    ExpectReadCases(cases, before, ReadTestTable,
                    std::vector<ReadCase<stTestTableSettings>>{
                        {"absent", before},
                        {"empty", {0, 0, ""}},
                        {"missing", {0, 1, ""}},
                        {"values", {1, 1, "/知識/フォルダ"}},
                    });
}

TEST(VersionAndTestTableElementsTest, VersionControlTableCases)
{
    const SettingsCases cases("version-and-test-table.xml");
    const stVersionControlSettings before{1, 0, 1};
    ExpectReadCases(cases, before, ReadVersionControlTable,
                    std::vector<ReadCase<stVersionControlSettings>>{
                        {"absent", before},
                        {"empty", {0, 0, 0}},
                        {"missing", {0, 0, 1}},
                        {"values", {1, 1, 1}},
                    });
}
