#include "platform/core/RegularFile.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kReadChunk = 64 * 1024;

class FileDescriptor
{
  public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int Get() const { return m_fd; }

  private:
    int m_fd;
};

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

stFileContents Failure(FileReadStatus status, int error = 0)
{
    stFileContents result;
    result.status = status;
    if (error != 0)
        result.systemError = SystemError(error);
    result.systemErrorCode = error;
    return result;
}

// Reads `length` bytes or up to the end when the file is shorter; -1 with errno on failure.
qsizetype ReadUpTo(int fd, char *buffer, qsizetype length)
{
    qsizetype filled = 0;
    while (filled < length) {
        const ssize_t got = ::read(fd, buffer + filled, size_t(length - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        filled += qsizetype(got);
    }
    return filled;
}

// The size the file had when it was opened is read straight into place; what
// follows (a file that grew, or one that tells no size) is appended piece by
// piece, never past the cap.
FileReadStatus ReadToEnd(int fd, int64_t expected, int64_t maxBytes, QByteArray &bytes)
{
    // Exactly the size: growing an empty array would round its capacity up.
    bytes = QByteArray(qsizetype(expected), Qt::Uninitialized);
    const qsizetype filled = ReadUpTo(fd, bytes.data(), bytes.size());
    if (filled < 0)
        return FileReadStatus::ReadFailed;
    bytes.resize(filled);
    std::array<char, kReadChunk> chunk;
    for (;;) {
        const qsizetype got = ReadUpTo(fd, chunk.data(), qsizetype(chunk.size()));
        if (got < 0)
            return FileReadStatus::ReadFailed;
        if (got == 0)
            return FileReadStatus::Read;
        if (int64_t(bytes.size()) + got > maxBytes)
            return FileReadStatus::TooLarge;
        bytes.append(chunk.data(), got);
    }
}

// Read when the path names a regular file, else why not; the file is not opened.
stFileContents StatRegularFile(const QByteArray &name, struct stat &info)
{
    if (::stat(name.constData(), &info) != 0)
        return Failure(FileReadStatus::CannotOpen, errno);
    if (!S_ISREG(info.st_mode))
        return Failure(FileReadStatus::NotRegularFile);
    stFileContents result;
    result.status = FileReadStatus::Read;
    return result;
}

} // namespace

stFileContents ReadRegularFile(const QString &path, int64_t maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    // Devices are not even opened: opening some of them has effects of its own.
    struct stat info = {};
    if (stFileContents checked = StatRegularFile(name, info); checked.status != FileReadStatus::Read)
        return checked;
    const FileDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0)
        return Failure(FileReadStatus::CannotOpen, errno);
    if (::fstat(file.Get(), &info) != 0)
        return Failure(FileReadStatus::ReadFailed, errno);
    if (!S_ISREG(info.st_mode))
        return Failure(FileReadStatus::NotRegularFile);
    if (info.st_size > maxBytes)
        return Failure(FileReadStatus::TooLarge);
    stFileContents result;
    result.stamp = FileStampOfStatus(info);
    result.status = ReadToEnd(file.Get(), int64_t(info.st_size), maxBytes, result.bytes);
    if (result.status == FileReadStatus::ReadFailed) {
        result.systemErrorCode = errno;
        result.systemError = SystemError(result.systemErrorCode);
    }
    if (result.status != FileReadStatus::Read)
        result.bytes.clear();
    return result;
}

stFileContents CheckRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    stFileContents checked = StatRegularFile(name, info);
    if (checked.status == FileReadStatus::Read && ::access(name.constData(), R_OK) != 0)
        return Failure(FileReadStatus::CannotOpen, errno);
    return checked;
}
