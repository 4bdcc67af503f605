#pragma once

#include "platform/core/FileStamp.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// Files the program reads whole: documents, settings taken from another
// document, merge sources. Anything but a regular file is refused unread (a
// FIFO would block, a device would never end), and so is a file beyond the cap.

// The largest file read whole.
inline constexpr int64_t kMaxWholeFileBytes = int64_t(1) << 30;

enum class FileReadStatus {
    Read,
    CannotOpen,
    NotRegularFile,
    TooLarge,
    ReadFailed,
};

struct stFileContents
{
    FileReadStatus status = FileReadStatus::CannotOpen;
    QByteArray bytes;
    // The system's reason when opening or reading failed, and its error number.
    QString systemError;
    int systemErrorCode = 0;
    // The file as it was opened, without a hash.
    stFileStamp stamp;
};

// Never blocks on opening, and the type and size are checked on the file
// actually opened, so one swapped in after the path was looked at is caught;
// a file that grows past the cap while being read is refused as well.
stFileContents ReadRegularFile(const QString &path, int64_t maxBytes = kMaxWholeFileBytes);
// Whether ReadRegularFile could read the file, told without opening it: Read for a
// regular file this process may read, else CannotOpen with the system's error number
// (missing, a loop of links, no permission) or NotRegularFile.
stFileContents CheckRegularFile(const QString &path);
