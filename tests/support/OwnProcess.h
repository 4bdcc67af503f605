#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>
#include <utility>
#include <vector>

// For a test whose subject the process keeps once touched (the driver
// manager remembers a data source it looked up): runs the current test again,
// alone, in a child process of this test program and reports the child's
// result here. True in that child, where the test's body is to run; false in
// the caller, whose test ends there. The child's environment gets the variables given
// (a platform with a screen of its own, say).
inline bool InAProcessOfItsOwn(const std::vector<std::pair<QString, QString>> &environmentChanges = {})
{
    constexpr char kVariable[] = "ZUP_TEST_OWN_PROCESS";
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());
    if (qEnvironmentVariable(kVariable) == name)
        return true;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kVariable), name);
    for (const auto &[variable, value] : environmentChanges)
        environment.insert(variable, value);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    child.start(program, {QStringLiteral("--gtest_filter=") + name});
    if (!child.waitForStarted()) {
        ADD_FAILURE() << "the test's own process did not start: " << program.toStdString() << ": "
                      << child.errorString().toStdString();
        return false;
    }
    // The test runner bounds the time the whole test takes.
    const bool finished = child.waitForFinished(-1);
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_TRUE(finished) << "the test's own process did not finish";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    return false;
}
