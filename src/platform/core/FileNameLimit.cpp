/*
 * Checks names and paths by their encoded bytes, not their characters: 100 kanji take 300 bytes in
 * UTF-8, too many for a 255-byte limit.
 */
#include "platform/core/FileNameLimit.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include <climits>
#include <unistd.h>

qsizetype FileNameLimit(const QString &folder)
{
    const long limit = pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    // pathconf gives -1 on failure, as for a missing folder, and also where no limit is set.
    return limit > 0 ? qsizetype(limit) : qsizetype(NAME_MAX);
}

bool FitsFileNameLimit(const QString &folder, const QString &name)
{
    return QFile::encodeName(name).size() <= FileNameLimit(folder);
}

bool FitsPathLimits(const QString &path)
{
    if (QFile::encodeName(path).size() > kPathByteLimit)
        return false;
    const QFileInfo file(path);
    if (!FitsFileNameLimit(file.absolutePath(), file.fileName()))
        return false;
    const QStringList folders = file.absolutePath().split(u'/', Qt::SkipEmptyParts);
    // Folders above the file are held to NAME_MAX, without asking each one's file system.
    return std::all_of(folders.begin(), folders.end(),
                       [](const QString &name) { return QFile::encodeName(name).size() <= qsizetype(NAME_MAX); });
}
