#include "platform/core/COwnerFileLock.h"

#include "platform/core/CInstanceTable.h"
#include "platform/core/FileIdentity.h"
#include "platform/core/FileNameLimit.h"
#include "platform/core/UserName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The owner file holds at most this many UTF-16 units of the name.
constexpr qsizetype MaxNameUnits = 256;
constexpr int MaxAttempts = 5;
// Hex digits of the name's hash that a shortened owner-file name ends in.
constexpr qsizetype OwnerNameHashDigits = 16;

QString UnknownHolder()
{
    return QStringLiteral("Unknown");
}

int OpenOwnerFile(const QByteArray &path)
{
    const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0 || errno != EACCES)
        return fd;
    // Another user's owner file: it can still be locked and read. A pipe in its
    // place would hold a plain open for reading until someone writes to it.
    return open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
}

// False when the file was deleted or replaced since it was opened: a holder
// that releases deletes its owner file before it drops the lock.
bool IsStillLinked(int fd, const QByteArray &path)
{
    struct stat opened
    {
    };
    struct stat named
    {
    };
    if (fstat(fd, &opened) != 0 || lstat(path.constData(), &named) != 0)
        return false;
    return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

QString ReadName(int fd)
{
    char bytes[MaxNameUnits * 2];
    const ssize_t count = pread(fd, bytes, sizeof bytes, 0);
    QString name;
    for (ssize_t i = 0; i + 1 < count; i += 2) {
        const char16_t unit = char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8);
        if (unit == 0)
            break;
        name.append(QChar(unit));
    }
    return name;
}

bool WriteName(int fd, const QString &name)
{
    QByteArray bytes;
    for (QChar c : name.left(MaxNameUnits)) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return ftruncate(fd, 0) == 0 && pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
}

QString HolderOrUnknown(const QString &name)
{
    return name.isEmpty() ? UnknownHolder() : name;
}

// "~$" and the document's name, or, where that passes the file system's limit,
// "~$", as much of the name as fits, "~" and a hash of the whole name: every
// instance that looks at the folder finds the same name.
QString OwnerFileName(const QString &folder, const QString &fileName)
{
    const QString prefix = QStringLiteral("~$");
    if (FitsFileNameLimit(folder, prefix + fileName))
        return prefix + fileName;
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(fileName), QCryptographicHash::Sha256)
                                .toHex()
                                .left(OwnerNameHashDigits));
    const QString tail = u'~' + hash;
    const qsizetype room = FileNameLimit(folder) - QFile::encodeName(prefix + tail).size();
    qsizetype kept = 0;
    while (kept < fileName.size()) {
        const qsizetype next = kept + (fileName.at(kept).isHighSurrogate() ? 2 : 1);
        if (QFile::encodeName(fileName.left(next)).size() > room)
            break;
        kept = next;
    }
    return prefix + fileName.left(kept) + tail;
}

enum class DocumentLock { Taken, Missing, HeldElsewhere };

// Locks the document file itself: every name of the file, hard links
// included, leads to that one lock. A document not written yet has none to take.
DocumentLock LockDocument(const QString &documentPath, int &fd)
{
    fd = open(QFile::encodeName(documentPath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return DocumentLock::Missing;
    struct stat status
    {
    };
    const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (regular && flock(fd, LOCK_EX | LOCK_NB) == 0)
        return DocumentLock::Taken;
    const bool held = regular && errno == EWOULDBLOCK;
    close(fd);
    fd = -1;
    return held ? DocumentLock::HeldElsewhere : DocumentLock::Missing;
}

} // namespace

COwnerFileLock::~COwnerFileLock()
{
    Release();
}

COwnerFileLock::COwnerFileLock(COwnerFileLock &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_documentFd(std::exchange(other.m_documentFd, -1)),
      m_replacementFd(std::exchange(other.m_replacementFd, -1)),
      m_replacementStamp(std::exchange(other.m_replacementStamp, std::nullopt)),
      m_writtenStamp(std::exchange(other.m_writtenStamp, std::nullopt)),
      m_documentPath(std::move(other.m_documentPath)), m_ownerPath(std::move(other.m_ownerPath))
{
}

COwnerFileLock &COwnerFileLock::operator=(COwnerFileLock &&other) noexcept
{
    if (this != &other) {
        Release();
        m_fd = std::exchange(other.m_fd, -1);
        m_documentFd = std::exchange(other.m_documentFd, -1);
        m_replacementFd = std::exchange(other.m_replacementFd, -1);
        m_replacementStamp = std::exchange(other.m_replacementStamp, std::nullopt);
        m_writtenStamp = std::exchange(other.m_writtenStamp, std::nullopt);
        m_documentPath = std::move(other.m_documentPath);
        m_ownerPath = std::move(other.m_ownerPath);
    }
    return *this;
}

COwnerFileLock::stResult COwnerFileLock::TryAcquire(const QString &documentPath)
{
    const QString ownerPath = OwnerFilePath(documentPath);
    const QByteArray nativePath = QFile::encodeName(ownerPath);
    // Locking the file this object holds again would conflict with itself.
    if (IsHeld() && IsStillLinked(m_fd, nativePath))
        return FollowDocument(documentPath);
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const int fd = OpenOwnerFile(nativePath);
        if (fd < 0)
            return {Status::Error, {}, errno};
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const bool held = error == EWOULDBLOCK;
            const QString holder = held ? HolderOrUnknown(ReadName(fd)) : QString();
            close(fd);
            return {held ? Status::HeldElsewhere : Status::Error, holder, held ? 0 : error};
        }
        if (!IsStillLinked(fd, nativePath)) {
            close(fd);
            continue;
        }
        if (!WriteName(fd, HolderOrUnknown(CurrentUserName()))) {
            // A stale owner file this user may not rewrite: replace it.
            unlink(nativePath.constData());
            close(fd);
            continue;
        }
        int documentFd = -1;
        if (LockDocument(documentPath, documentFd) == DocumentLock::HeldElsewhere) {
            // Another process edits the file under another name.
            unlink(nativePath.constData());
            close(fd);
            return {Status::HeldElsewhere, UnknownHolder()};
        }
        Release();
        m_fd = fd;
        m_documentFd = documentFd;
        m_documentPath = documentPath;
        m_ownerPath = ownerPath;
        return {Status::Acquired, {}};
    }
    return {Status::Error, {}};
}

COwnerFileLock::stResult COwnerFileLock::FollowDocument(const QString &documentPath)
{
    if (m_documentFd >= 0 && FileIdentityOf(m_documentFd) == FileIdentityOf(documentPath))
        return {Status::Acquired, {}};
    int documentFd = -1;
    if (LockDocument(documentPath, documentFd) == DocumentLock::HeldElsewhere)
        return {Status::HeldElsewhere, UnknownHolder()};
    if (documentFd >= 0) {
        if (m_documentFd >= 0)
            close(m_documentFd);
        m_documentFd = documentFd;
        m_writtenStamp.reset();
    }
    return {Status::Acquired, {}};
}

bool COwnerFileLock::LockReplacement(int fd)
{
    DropReplacement();
    const int duplicate = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (duplicate < 0)
        return false;
    if (flock(duplicate, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(duplicate);
        errno = error;
        return false;
    }
    m_replacementFd = duplicate;
    m_replacementStamp = FileStampOf(duplicate);
    return true;
}

void COwnerFileLock::AdoptReplacement()
{
    if (m_replacementFd < 0)
        return;
    if (m_documentFd >= 0)
        close(m_documentFd);
    m_documentFd = std::exchange(m_replacementFd, -1);
    m_writtenStamp = std::exchange(m_replacementStamp, std::nullopt);
}

void COwnerFileLock::DropReplacement()
{
    if (m_replacementFd >= 0)
        close(m_replacementFd);
    m_replacementFd = -1;
    m_replacementStamp.reset();
}

std::optional<stFileStamp> COwnerFileLock::DocumentStamp() const
{
    if (m_documentFd < 0)
        return std::nullopt;
    const std::optional<stFileStamp> now = FileStampOf(m_documentFd);
    if (!m_writtenStamp)
        return now;
    // The rename moved the change time; the file is still what was written
    // only when everything else, the content included, is as it was.
    const stFileStamp &written = *m_writtenStamp;
    const bool asWritten = now && now->device == written.device && now->inode == written.inode &&
                           now->size == written.size && now->modifiedNs == written.modifiedNs &&
                           now->hash == written.hash;
    return asWritten ? now : m_writtenStamp;
}

void COwnerFileLock::Release()
{
    DropReplacement();
    if (!IsHeld())
        return;
    const QByteArray nativePath = QFile::encodeName(m_ownerPath);
    // Deleted before the lock drops, so the file never outlives the lock.
    if (IsStillLinked(m_fd, nativePath))
        unlink(nativePath.constData());
    close(m_fd);
    m_fd = -1;
    if (m_documentFd >= 0)
        close(m_documentFd);
    m_documentFd = -1;
    m_writtenStamp.reset();
    m_documentPath.clear();
    m_ownerPath.clear();
}

QString COwnerFileLock::OwnerFilePath(const QString &documentPath)
{
    const QFileInfo document(CanonicalDocumentPath(documentPath));
    return document.absoluteDir().filePath(OwnerFileName(document.absolutePath(), document.fileName()));
}

QString COwnerFileLock::HolderName(const QString &documentPath)
{
    const QByteArray nativePath = QFile::encodeName(OwnerFilePath(documentPath));
    const int fd = open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return UnknownHolder();
    const QString name = ReadName(fd);
    close(fd);
    return HolderOrUnknown(name);
}
