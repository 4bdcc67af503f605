/*
 * Records what an open file was and later judges whether its path still leads to the same content.
 * The comparison goes from cheap to costly: status first, then a read and hash only if something
 * differs and the stamp holds a hash.
 */
#include "platform/core/FileStamp.h"

#include "platform/core/RegularFile.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int64_t Nanoseconds(const struct timespec &time)
{
    return int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

bool SameFileAndTimes(const stFileStamp &a, const stFileStamp &b)
{
    // Leaves out the change time, which CompareWithDisk weighs separately.
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs;
}

// Reads the whole file through the descriptor from its start; nothing when a read fails.
std::optional<QByteArray> ReadThrough(int fd, int64_t size)
{
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        // pread leaves the descriptor's own position where the caller had it.
        const ssize_t got = pread(fd, bytes.data() + filled, size_t(bytes.size() - filled), off_t(filled));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before the expected size; a partial hash would be misleading,
        // so there is none.
        if (got <= 0)
            return std::nullopt;
        filled += qsizetype(got);
    }
    return bytes;
}

} // namespace

stFileStamp FileStampOfStatus(const struct stat &status)
{
    stFileStamp stamp;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = int64_t(status.st_size);
    stamp.modifiedNs = Nanoseconds(status.st_mtim);
    stamp.changedNs = Nanoseconds(status.st_ctim);
    return stamp;
}

QByteArray FileContentHash(QByteArrayView content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

std::optional<stFileStamp> FileStampOf(int fd)
{
    struct stat status
    {
    };
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    stFileStamp stamp = FileStampOfStatus(status);
    // If the read fails the stamp is still returned, with an empty hash.
    if (stamp.size <= kHashedFileBytes) {
        if (const std::optional<QByteArray> content = ReadThrough(fd, stamp.size))
            stamp.hash = FileContentHash(*content);
    }
    return stamp;
}

FileOnDisk CompareWithDisk(const QString &path, const stFileStamp &stamp)
{
    struct stat status
    {
    };
    // Other failures, such as a folder that may not be searched, count as Changed.
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileOnDisk::Missing : FileOnDisk::Changed;
    const stFileStamp now = FileStampOfStatus(status);
    const bool sameFile = SameFileAndTimes(now, stamp);
    // A rewrite that restores size and modification time still moves the change time, so it goes
    // on to the hash.
    if (sameFile && now.changedNs == stamp.changedNs)
        return FileOnDisk::Unchanged;
    // Without a hash only what the times and the size say counts: a new link
    // or a change of the permissions alone moves the change time as well.
    if (stamp.hash.isEmpty())
        return sameFile ? FileOnDisk::Unchanged : FileOnDisk::Changed;
    const stFileContents content = ReadRegularFile(path, kHashedFileBytes);
    if (content.status != FileReadStatus::Read)
        return FileOnDisk::Changed;
    // A copy with identical bytes put in the file's place has another inode, yet counts as
    // Unchanged.
    return FileContentHash(content.bytes) == stamp.hash ? FileOnDisk::Unchanged : FileOnDisk::Changed;
}
