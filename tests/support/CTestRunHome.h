#pragma once

#include "support/CTemporaryFolderCheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

// One folder of the test run's own holds its settings, data, private runtime
// folder and temporary files (TMPDIR), so nothing leaks between runs or into the
// user's own folders, and whatever is left there goes with the run. Made before
// the application object, which reads these places.
class CTestRunHome
{
  public:
    CTestRunHome() : m_home(QDir::tempPath() + QStringLiteral("/zup-tests-XXXXXX"))
    {
        qputenv("XDG_CONFIG_HOME", Folder("config"));
        qputenv("XDG_DATA_HOME", Folder("data"));
        qputenv("XDG_RUNTIME_DIR", Folder("run"));
        QFile::setPermissions(m_home.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("TMPDIR", Folder("tmp"));
        // Others may pass through, as through the system's temporary folder, to reach
        // a socket that a test opens to another user on purpose.
        QFile::setPermissions(m_home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ExeGroup | QFile::ExeOther);
    }
    CTestRunHome(const CTestRunHome &) = delete;
    CTestRunHome &operator=(const CTestRunHome &) = delete;

    // Fails each test that leaves something among the temporary files.
    void WatchTemporaryFiles() const
    {
        ::testing::UnitTest::GetInstance()->listeners().Append(
            new CTemporaryFolderCheck(m_home.filePath(QStringLiteral("tmp"))));
    }

  private:
    QByteArray Folder(const char *name) const
    {
        const QString path = m_home.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return path.toUtf8();
    }

    QTemporaryDir m_home;
};
