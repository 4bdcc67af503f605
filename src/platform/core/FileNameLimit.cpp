#include "platform/core/FileNameLimit.h"

#include <QFile>

#include <climits>
#include <unistd.h>

qsizetype FileNameLimit(const QString &folder)
{
    const long limit = pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? qsizetype(limit) : qsizetype(NAME_MAX);
}

bool FitsFileNameLimit(const QString &folder, const QString &name)
{
    return QFile::encodeName(name).size() <= FileNameLimit(folder);
}
