/*
 * Reduces a stat result to device and inode, so a path and an open descriptor can be compared as
 * files.
 */
#include "platform/core/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace {

stFileIdentity IdentityOfStat(const struct stat &status)
{
    return {status.st_dev, status.st_ino};
}

} // namespace

std::optional<stFileIdentity> FileIdentityOf(const QString &path)
{
    struct stat status
    {
    };
    // stat follows links, where lstat would identify the link itself.
    if (path.isEmpty() || stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return IdentityOfStat(status);
}

std::optional<stFileIdentity> FileIdentityOf(int fd)
{
    struct stat status
    {
    };
    if (fstat(fd, &status) != 0)
        return std::nullopt;
    return IdentityOfStat(status);
}
