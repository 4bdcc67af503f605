#include "docfile/SafeSave.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/SystemErrorText.h"
#include "model/CCoreServices.h"
#include "platform/core/FileNameLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file of the program's own pattern untouched this long, and unlocked, was left by a
// write whose process ended before it did: a live write keeps its file locked and busy.
constexpr time_t kLeftoverSeconds = 5 * 60;

// A save replaces the file with a new one: it gets the old one's attributes.
// Failures are left as they are: a user may not give a file away, or to a
// group of which he is not a member.
void TakeOverAttributes(int fd, const QString &path)
{
    struct stat old
    {
    };
    if (stat(QFile::encodeName(path).constData(), &old) != 0)
        return;
    // The owner first: a change of owner clears the set-id bits the mode then sets again.
    if (fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)fchown(fd, uid_t(-1), old.st_gid);
    (void)fchmod(fd, old.st_mode & 07777);
}

// Without it a power loss right after the rename may bring back the old name's file.
void SyncFolderOf(const QString &path)
{
    const QString folder = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
    const int fd = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)fsync(fd);
    close(fd);
}

// Symbolic links followed from a name before it is taken for a loop.
constexpr int kLinkDepth = 40;

// Whether a write may make its new file without a name where the file system has such files.
std::atomic<bool> &UnnamedNewFiles()
{
    static std::atomic<bool> use{true};
    return use;
}

// A short name of the program's own pattern beside the file, whatever the length of its name.
QString OwnNameBeside(const QString &path)
{
    const QString name =
        QStringLiteral(".~zup%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    return QFileInfo(path).absoluteDir().filePath(name);
}

bool MoveInPlace(const QString &written, const QString &target, QString *errorString)
{
    const QByteArray from = QFile::encodeName(written);
    if (rename(from.constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    *errorString = SystemErrorText(errno);
    unlink(from.constData());
    return false;
}

bool SyncedToDisk(int fd, QString *errorString)
{
    if (fsync(fd) == 0)
        return true;
    *errorString = SystemErrorText(errno);
    return false;
}

// The written file, open at fd, is a whole regular file, on the disk, with the attributes
// of the file it is to replace.
bool ReadyToReplace(int fd, const QString &target, QString *errorString,
                    const std::function<bool(int fd, QString *reason)> &isWhole)
{
    struct stat info
    {
    };
    const int code = fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EINVAL;
    if (code != 0) {
        *errorString = SystemErrorText(code);
        return false;
    }
    if (!isWhole(fd, errorString))
        return false;
    TakeOverAttributes(fd, target);
    return SyncedToDisk(fd, errorString);
}

// The reason of the file's last failure, in the user's language: the error
// number the failing call left (the file's own text is often only "Unknown
// error"); the file's text when there is none.
QString FailureReason(const QFileDevice &file, int code)
{
    if (code != 0)
        return SystemErrorText(code);
    return file.errorString();
}

// Lets write fill the file: every write and the flush went through, and the file holds
// every byte written (a file system may take a write it cannot keep), on the disk.
bool FillNewFile(QFile &file, const std::function<bool(QIODevice &)> &write, QString *errorString)
{
    errno = 0;
    bool written = write(file);
    int code = errno;
    if (written) {
        errno = 0;
        written = file.flush();
        if (errno != 0)
            code = errno;
    }
    if (!written || file.error() != QFileDevice::NoError) {
        *errorString = FailureReason(file, code);
        return false;
    }
    struct stat info
    {
    };
    if (fstat(file.handle(), &info) != 0) {
        *errorString = SystemErrorText(errno);
        return false;
    }
    if (info.st_size != file.pos()) {
        *errorString = GetMessageCatalog().WrittenFileCutShort();
        return false;
    }
    return SyncedToDisk(file.handle(), errorString);
}

// A new file of the program's own name beside the target, open for reading and writing and
// locked under fd, so that no write beside it takes it for a leftover while it lives.
// Empty, with errno saying why, when none can be made.
QString OpenOwnFileBeside(const QString &target, int *fd)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = OwnNameBeside(target);
        *fd = open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                   0666);
        if (*fd < 0 && errno == EEXIST)
            continue;
        if (*fd < 0)
            return {};
        (void)flock(*fd, LOCK_EX | LOCK_NB);
        return name;
    }
    return {};
}

// The new file a save fills: an unnamed one in the target's folder where the file system
// has them (a killed process leaves nothing), else one of the program's own name, which
// the next write there recognises as a leftover (FAT and exFAT, SMB shares, NFS version 3).
struct stNewFile
{
    int fd = -1;
    QString name; // empty while the file has none
};

bool OpenNewFile(const QString &target, stNewFile *file, QString *errorString)
{
    if (UnnamedNewFiles()) {
        file->fd = open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                        O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (file->fd >= 0) {
            // Locked before it gets a name: from then on the lock guards the name.
            (void)flock(file->fd, LOCK_EX | LOCK_NB);
            return true;
        }
    }
    file->name = OpenOwnFileBeside(target, &file->fd);
    if (!file->name.isEmpty())
        return true;
    *errorString = SystemErrorText(errno);
    return false;
}

// Gives the unnamed file a name of the program's own beside the target, which the rename
// then moves: a process killed in between leaves a file the next write recognises.
bool NameNewFile(const QString &target, stNewFile *file, QString *errorString)
{
    const QByteArray handle = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(file->fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = OwnNameBeside(target);
        if (linkat(AT_FDCWD, handle.constData(), AT_FDCWD, QFile::encodeName(name).constData(),
                   AT_SYMLINK_FOLLOW) == 0) {
            file->name = name;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    *errorString = SystemErrorText(errno);
    return false;
}

// Ends a save that did not go through: the new file is gone, whatever name it had.
void DropNewFile(const stNewFile &file)
{
    if (!file.name.isEmpty())
        unlink(QFile::encodeName(file.name).constData());
    close(file.fd);
}

// The file at name, when it is a leftover of this user's, unlocked and untouched for a while.
void RemoveIfLeftover(const QByteArray &name, time_t now)
{
    const int fd = open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat info
    {
    };
    struct stat named
    {
    };
    const bool leftover = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
                          now - info.st_mtime >= kLeftoverSeconds && flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Still the file looked at: nothing took its name meanwhile.
    if (leftover && lstat(name.constData(), &named) == 0 && named.st_dev == info.st_dev &&
        named.st_ino == info.st_ino)
        unlink(name.constData());
    close(fd);
}

} // namespace

namespace {

// Fills the new file open at fd, checks it and gives it the target's attributes, on the disk.
bool WriteNewFile(int fd, const QString &target, const std::function<bool(QIODevice &)> &write,
                  QString *errorString, const std::function<bool(int fd)> &beforeReplace)
{
    // A new file must not show the content under wider rights than the file's own.
    TakeOverAttributes(fd, target);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        *errorString = file.errorString();
        return false;
    }
    if (!FillNewFile(file, write, errorString))
        return false;
    // Writing clears set-id bits the file it replaces has.
    TakeOverAttributes(fd, target);
    if (beforeReplace && !beforeReplace(fd)) {
        *errorString = SystemErrorText(errno);
        return false;
    }
    return true;
}

} // namespace

bool SaveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write,
                        QString *errorString, const std::function<bool(int fd)> &beforeReplace)
{
    if (path.isEmpty()) {
        *errorString = SystemErrorText(ENOENT);
        return false;
    }
    const QString target = FileAWriteReplaces(path);
    RemoveLeftoversBeside(target);
    const QFileInfo info(target);
    if (info.isDir()) {
        *errorString = SystemErrorText(EISDIR);
        return false;
    }
    if (!FitsFileNameLimit(info.absolutePath(), info.fileName())) {
        *errorString = SystemErrorText(ENAMETOOLONG);
        return false;
    }
    stNewFile file;
    if (!OpenNewFile(target, &file, errorString))
        return false;
    if (!WriteNewFile(file.fd, target, write, errorString, beforeReplace) ||
        (file.name.isEmpty() && !NameNewFile(target, &file, errorString))) {
        DropNewFile(file);
        return false;
    }
    // The lock goes once the file has the target's name or is gone.
    const bool moved = MoveInPlace(file.name, target, errorString);
    close(file.fd);
    if (!moved)
        return false;
    SyncFolderOf(target);
    return true;
}

void UseUnnamedNewFiles(bool use)
{
    UnnamedNewFiles() = use;
}

QString FileAWriteReplaces(const QString &path)
{
    QFileInfo file(QFileInfo(path).absoluteFilePath());
    for (int depth = 0; depth < kLinkDepth && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    // A loop of links is left as it is: the write replaces the link named.
    return file.isSymLink() ? QFileInfo(path).absoluteFilePath() : file.absoluteFilePath();
}

QString CannotWriteFileMessage(const QString &path, const QString &reason)
{
    // A folder at the name: there was no file to be left as it was.
    if (QFileInfo(FileAWriteReplaces(path)).isDir())
        return GetMessageCatalog().NameIsAFolder(path);
    return GetMessageCatalog().CannotWriteToFile(path, reason);
}

bool WriteWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    QString reason;
    if (SaveFileAtomically(path, write, &reason))
        return true;
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(CannotWriteFileMessage(path, reason), CCoreServices::Icon::Warning,
                             CCoreServices::Buttons::Ok);
    return false;
}

bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *message)
{
    QString reason;
    if (SaveFileAtomically(
            path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); }, &reason))
        return true;
    *message = CannotWriteFileMessage(path, reason);
    return false;
}

bool WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    return WriteWholeFile(path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

QString CreateFileBeside(const QString &path, QString *errorString, int *lock)
{
    const QString target = FileAWriteReplaces(path);
    RemoveLeftoversBeside(target);
    int fd = -1;
    const QString name = OpenOwnFileBeside(target, &fd);
    if (name.isEmpty()) {
        *errorString = SystemErrorText(errno);
        return {};
    }
    // Held for the whole write: a file under lock is never taken for a leftover.
    if (lock)
        *lock = fd;
    else
        close(fd);
    return name;
}

bool ReplaceFileWith(const QString &written, const QString &path, QString *errorString,
                     const std::function<bool(int fd, QString *reason)> &isWhole)
{
    const QString target = FileAWriteReplaces(path);
    const QByteArray name = QFile::encodeName(written);
    // The file was made here, but its folder may be shared: whatever took its name in the
    // meantime is neither followed (its attributes are set through this descriptor) nor waited for.
    const int fd = open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    const bool ready = fd >= 0 && ReadyToReplace(fd, target, errorString, isWhole);
    if (fd < 0)
        *errorString = SystemErrorText(errno);
    else
        close(fd);
    if (!ready) {
        unlink(name.constData());
        return false;
    }
    if (!MoveInPlace(written, target, errorString))
        return false;
    SyncFolderOf(target);
    return true;
}

bool IsOwnFileBesideName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.~zup[0-9a-f]{16}$"));
    return pattern.match(name).hasMatch();
}

void RemoveLeftoversBeside(const QString &path)
{
    const QDir folder = QFileInfo(FileAWriteReplaces(path)).absoluteDir();
    const time_t now = time(nullptr);
    const QStringList names =
        folder.entryList({QStringLiteral(".~zup*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (IsOwnFileBesideName(name))
            RemoveIfLeftover(QFile::encodeName(folder.filePath(name)), now);
    }
}
