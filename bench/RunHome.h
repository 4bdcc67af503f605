#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

// Settings, instance table and documents folder of the run's own, in `home`: the program's
// windows started by a benchmark neither read nor leave anything in the user's.
inline void UseRunHome(const QTemporaryDir &home)
{
    qputenv("HOME", home.path().toUtf8());
    const QString runtime = home.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("config")));
}
