/*
 * Checks that a picture resource loads by number at its own size, while other data, an empty
 * resource and a missing one give a null pixmap.
 */
#include "platform/ui/ResourcePicture.h"

#include <gtest/gtest.h>

TEST(ResourcePicture, LoadsPicturesAndRefusesEverythingElse)
{
    const QPixmap picture = LoadResourcePicture(301);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(3, 2));

    EXPECT_TRUE(LoadResourcePicture(302).isNull()) << "not a picture";
    EXPECT_TRUE(LoadResourcePicture(303).isNull()) << "empty resource";
    EXPECT_TRUE(LoadResourcePicture(399).isNull()) << "missing resource";
}
