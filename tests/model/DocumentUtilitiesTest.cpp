/*
 * Checks the conversion of effort hours into larger units and the exact match of ambiguous words,
 * with the shared document data reset before each test.
 */
#include "model/DocumentUtilities.h"

#include "model/CDocumentData.h"

#include <gtest/gtest.h>

namespace {

class DocumentUtilities : public ::testing::Test
{
  protected:
    void SetUp() override { GetDocumentData().ResetToDefaults(); }
};

} // namespace

// By default a day has 8 hours, a month 160 and a year 1920, so 3840 hours give 2 years; an
// unknown unit gives -1.
TEST_F(DocumentUtilities, EffortHoursInEachUnit)
{
    EXPECT_FLOAT_EQ(ConvertEffortHours(16, EffortUnit::Hours), 16);
    EXPECT_FLOAT_EQ(ConvertEffortHours(16, EffortUnit::Days), 2);
    EXPECT_FLOAT_EQ(ConvertEffortHours(320, EffortUnit::Months), 2);
    EXPECT_FLOAT_EQ(ConvertEffortHours(3840, EffortUnit::Years), 2);
    EXPECT_FLOAT_EQ(ConvertEffortHours(16, 4), -1);
    EXPECT_FLOAT_EQ(ConvertEffortHours(16, -1), -1);
    GetDocumentData().workTable.UnitDayToHour = 4;
    EXPECT_FLOAT_EQ(ConvertEffortHours(16, EffortUnit::Days), 4);
}

TEST_F(DocumentUtilities, AmbiguousWordsMatchExactly)
{
    GetDocumentData().fuzzwords.words = {"適宜", "etc."};
    EXPECT_TRUE(IsAmbiguousWord("適宜"));
    EXPECT_TRUE(IsAmbiguousWord("etc."));
    EXPECT_FALSE(IsAmbiguousWord("ETC."));
    EXPECT_FALSE(IsAmbiguousWord("適宜に"));
    EXPECT_FALSE(IsAmbiguousWord(""));
}
