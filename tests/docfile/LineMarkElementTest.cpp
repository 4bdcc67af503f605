/*
 * Runs ReadTivraTable over the cases of line-marks.xml, each time starting from a table filled
 * with recognisable old values. The expected tables show what the reader replaces and what it
 * leaves alone.
 */
#include "docfile/settings/LineMarkElement.h"

#include "SettingsCases.h"

#include <gtest/gtest.h>

namespace {

// The numbers 7, 1 and 2 are non-zero so that a value reset by the reader differs from one left
// untouched.
stTivraNames Before()
{
    stTivraNames names;
    for (int i = 0; i < stTivraNames::kGroupCount; ++i) {
        names.GroupName[i] = QStringLiteral("old group %1").arg(i);
        names.GroupNameE[i] = QStringLiteral("old Group %1").arg(i);
    }
    for (int i = 0; i < stTivraNames::kAttributeCount; ++i)
        names.attributes[i] = {QStringLiteral("old %1").arg(i), QStringLiteral("Old %1").arg(i), 7, 1, 2};
    return names;
}

stTivraNames Missing()
{
    // Whatever is not overwritten below must survive the read: GroupNameE[0] stays "old Group 0"
    // and attributes[1] stays whole.
    stTivraNames names = Before();
    names.GroupName[0] = "g1";
    names.GroupName[1] = "g2";
    names.GroupName[2] = "g3";
    names.attributes[0] = {"a1", "A1", 3, 0, 0};
    return names;
}

stTivraNames Values()
{
    stTivraNames names;
    for (int i = 0; i < stTivraNames::kGroupCount; ++i) {
        names.GroupName[i] = QStringLiteral("g%1").arg(i + 1);
        names.GroupNameE[i] = QStringLiteral("G%1").arg(i + 1);
    }
    for (int i = 0; i < stTivraNames::kAttributeCount; ++i)
        names.attributes[i] = {QStringLiteral("a%1").arg(i + 1), QStringLiteral("A%1").arg(i + 1), 0, 0, 0};
    // Entry 0 gets 1 in all three fields and entry 4 gets 5; later entries keep 0.
    for (uint8_t i = 0; i < 5; ++i) {
        names.attributes[i].ColorNo = names.attributes[i].Shape = names.attributes[i].GroupNo =
            uint8_t(i + 1);
    }
    // A shape, group or colour outside the six shapes, the eight groups and the palette reads
    // as none.
    names.attributes[5].ColorNo = 6;
    names.attributes[5].Shape = 0;
    names.attributes[5].GroupNo = 0;
    names.attributes[6].ColorNo = 0;
    return names;
}

} // namespace

TEST(LineMarkElementTest, TivraTableCases)
{
    const SettingsCases cases("line-marks.xml");
    const stTivraNames before = Before();
    // An empty element counts like an absent one: both must leave the table as it was.
    ExpectReadCases(cases, before, ReadTivraTable,
                    std::vector<ReadCase<stTivraNames>>{
                        {"absent", before},
                        {"empty", before},
                        {"missing", Missing()},
                        {"values", Values()},
                    });
}
