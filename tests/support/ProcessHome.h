#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// Gives the test process a home folder and a private (0700) runtime folder of
// its own, so an application object's instance table and owner files touch
// nothing else; the old values come back at the end of the scope.
class ProcessHome
{
  public:
    ProcessHome() : m_oldHome(qgetenv("HOME")), m_oldRuntime(qgetenv("XDG_RUNTIME_DIR"))
    {
        QDir(dir.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("run")).toUtf8());
    }
    ~ProcessHome()
    {
        qputenv("HOME", m_oldHome);
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }
    ProcessHome(const ProcessHome &) = delete;
    ProcessHome &operator=(const ProcessHome &) = delete;

    QTemporaryDir dir;

  private:
    QByteArray m_oldHome;
    QByteArray m_oldRuntime;
};
