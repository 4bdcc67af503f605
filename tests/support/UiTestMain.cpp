#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Widget tests run headless, each run with its own settings and working folders.
int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kelmar");
    QApplication::setApplicationName("Zup");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
