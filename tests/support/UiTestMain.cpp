#include "support/CTestRunHome.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run headless, each run with its own settings and working folders.
int main(int argc, char **argv)
{
    const CTestRunHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kelmar");
    QApplication::setApplicationName("Zup");
    ::testing::InitGoogleTest(&argc, argv);
    home.WatchTemporaryFiles();
    return RUN_ALL_TESTS();
}
