#include "platform/core/Registry.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Registry, DwordDefaultsAndRoundTrip)
{
    EXPECT_EQ(GetRegistryDword("test/missing", 1), 1);
    ASSERT_TRUE(SetRegistryDword("test/language", 0));
    EXPECT_EQ(GetRegistryDword("test/language", 1), 0);
    ASSERT_TRUE(SetRegistryDword("test/negative", -5));
    EXPECT_EQ(GetRegistryDword("test/negative", 1), -5);
    ASSERT_TRUE(SetRegistryString("test/text", "abc"));
    EXPECT_EQ(GetRegistryDword("test/text", 7), 7) << "a text is not a 32-bit value";
}

TEST(Registry, StringDefaultsAndLimits)
{
    EXPECT_EQ(GetRegistryString("test/none", "dflt"), "dflt");
    ASSERT_TRUE(SetRegistryString("test/term", QStringLiteral("単位機能")));
    EXPECT_EQ(GetRegistryString("test/term", "x"), QStringLiteral("単位機能"));
    ASSERT_TRUE(SetRegistryString("test/long", QString(40000, 'a')));
    EXPECT_EQ(GetRegistryString("test/long", "short"), "short");
}

TEST(Registry, TheStoreFollowsAMoveToAnotherFolderAndBack)
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ASSERT_TRUE(SetRegistryDword("test/moved", 1));
    QTemporaryDir other;
    SetRegistryFolder(other.path());
    EXPECT_EQ(GetRegistryDword("test/moved", 7), 7);
    ASSERT_TRUE(SetRegistryDword("test/moved", 2));
    EXPECT_TRUE(RegistryFileName().startsWith(other.path())) << RegistryFileName().toStdString();
    SetRegistryFolder(home);
    EXPECT_EQ(GetRegistryDword("test/moved", 7), 1);
}
