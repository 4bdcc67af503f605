/*
 * Checks that version labels keep a width of five characters.
 */
#include "model/VersionLabel.h"

#include <gtest/gtest.h>

TEST(VersionLabel, MajorInTwoPlacesAndMinorInTwoDigits)
{
    EXPECT_EQ(FormatVersionLabel(1, 5), QStringLiteral(" 1.05"));
    EXPECT_EQ(FormatVersionLabel(12, 0), QStringLiteral("12.00"));
}
