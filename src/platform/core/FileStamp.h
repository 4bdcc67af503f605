#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <sys/types.h>

// What a file was when this process read or wrote it: enough to tell later
// whether another program replaced it, rewrote it or deleted it.
struct stFileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    // Changes with every write and every change of the file's attributes; a
    // program can set the modification time back, never this one.
    int64_t changedNs = 0;
    // Of the content, for files small enough to read again cheaply; empty otherwise.
    QByteArray hash;
};

enum class FileOnDisk { Unchanged, Changed, Missing };

// Files up to this size are hashed, so that a rewrite that keeps size and
// times is caught and a touch that keeps the content raises no alarm.
inline constexpr int64_t kHashedFileBytes = int64_t(8) << 20;

struct stat;

// The stamp of a file's status, without a hash.
stFileStamp FileStampOfStatus(const struct stat &status);
// The hash a stamp keeps of such content.
QByteArray FileContentHash(QByteArrayView content);
// The stamp of an open file; its content is hashed through the descriptor
// when small enough. Nothing when the descriptor cannot be examined.
std::optional<stFileStamp> FileStampOf(int fd);
// Whether the file at the path is still the one of the stamp: the same file
// with the same size and times, or, where the stamp keeps a hash, the same content.
FileOnDisk CompareWithDisk(const QString &path, const stFileStamp &stamp);
