#include "platform/core/ProcessLaunch.h"

#include "support/FileBytes.h"
#include "support/PatientWait.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Another process of the program starts from the program's own file as the name
// it was started by gives it, never from this process's image (a test runner
// here, the dynamic loader when the program was started through it); a name
// that leads to no program starts nothing.
TEST(ProcessLaunch, AnotherInstanceStartsFromTheProgramNamedAtStart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString arguments = folder.filePath(QStringLiteral("arguments"));
    const QString program = folder.filePath(QStringLiteral("zup"));
    const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"" +
                              QFile::encodeName(arguments) + "\"\n";
    ASSERT_TRUE(WriteAll(program, script));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    RememberProgramPath(program);
    EXPECT_EQ(ProgramPath(), QFileInfo(program).canonicalFilePath());
    ASSERT_TRUE(LaunchInstance(QStringLiteral("/documents/a.zup"), 3));
    ASSERT_TRUE(WaitFor([&arguments] { return QFile::exists(arguments); }));
    EXPECT_EQ(ReadAll(arguments), QByteArray("/3\n/3\n/documents/a.zup\n"));

    // A bare name is found where the PATH leads, as the shell found it.
    RememberProgramPath(QStringLiteral("sh"));
    EXPECT_TRUE(ProgramPath().endsWith(QStringLiteral("sh"))) << ProgramPath().toStdString();

    for (const QString &nowhere : {folder.filePath(QStringLiteral("missing")), folder.path(), QString()}) {
        RememberProgramPath(nowhere);
        EXPECT_TRUE(ProgramPath().isEmpty()) << nowhere.toStdString();
        EXPECT_FALSE(LaunchInstance(QString(), 0));
    }
}
