#include "support/CTestRunHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Every test run gets its own settings and working folders, so nothing leaks
// between runs or into the user's own settings.
int main(int argc, char **argv)
{
    const CTestRunHome home;
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Kelmar");
    QCoreApplication::setApplicationName("Zup");
    ::testing::InitGoogleTest(&argc, argv);
    home.WatchTemporaryFiles();
    return RUN_ALL_TESTS();
}
