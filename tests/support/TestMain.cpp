#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test run gets its own settings and working folders, so nothing leaks
// between runs or into the user's own settings.
int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Kelmar");
    QCoreApplication::setApplicationName("Zup");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
