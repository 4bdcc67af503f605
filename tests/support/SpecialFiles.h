#pragma once

// Files that are no regular files, under names a reader accepts: a FIFO,
// which blocks whoever opens it for reading, and a link to /dev/zero, which
// never ends.

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

inline QString MakeFifo(const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

inline QString LinkToDevZero(const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    return QFile::link(QStringLiteral("/dev/zero"), path) ? path : QString();
}
