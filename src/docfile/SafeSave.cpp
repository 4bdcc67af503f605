#include "docfile/SafeSave.h"

#include "docfile/SystemErrorText.h"
#include "platform/core/FileNameLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The reason of the file's last failure, in the user's language: the error
// number the failing call left (the file's own text is often only "Unknown
// error"); the file's text when there is none.
QString FailureReason(const QFileDevice &file, int code)
{
    if (code != 0)
        return SystemErrorText(code);
    return file.errorString();
}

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

// The file a save replaces: symbolic links are followed to the file they name.
QString ReplacedFile(const QString &path)
{
    const QFileInfo file(path);
    return file.isSymLink() && file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
}

// QSaveFile writes beside the file under the file's name and ".XXXXXX".
bool TemporaryNameFits(const QString &path)
{
    const QFileInfo file(path);
    return FitsFileNameLimit(file.absolutePath(), file.fileName() + QStringLiteral(".XXXXXX"));
}

// A short name beside the file for a save whose own temporary name would pass
// the file system's limit; the written file goes under it, then to the file's name.
QString ShortStandIn(const QString &path)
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
    if (fsync(fd) == 0)
        return true;
    *errorString = SystemErrorText(errno);
    return false;
}

} // namespace

bool SaveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write,
                        QString *errorString, const std::function<bool(int fd)> &beforeReplace)
{
    const bool standIn = !TemporaryNameFits(path);
    const QString target = standIn ? ReplacedFile(path) : path;
    const QString written = standIn ? ShortStandIn(target) : path;
    QSaveFile file(written);
    if (!file.open(QIODevice::WriteOnly)) {
        *errorString = FailureReason(file, errno);
        return false;
    }
    // A stand-in is new: it must not show the content under wider rights than the file's own.
    if (standIn)
        TakeOverAttributes(file.handle(), target);
    if (!write(file) || !file.flush()) {
        *errorString = FailureReason(file, errno);
        file.cancelWriting();
        return false;
    }
    TakeOverAttributes(file.handle(), target);
    // On the disk first: nothing slow is left between the last look and the rename.
    if (beforeReplace && fsync(file.handle()) != 0) {
        *errorString = FailureReason(file, errno);
        file.cancelWriting();
        return false;
    }
    if (beforeReplace && !beforeReplace(file.handle())) {
        *errorString = SystemErrorText(errno);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *errorString = FailureReason(file, errno);
        return false;
    }
    if (standIn && !MoveInPlace(written, target, errorString))
        return false;
    SyncFolderOf(target);
    return true;
}

QString CreateFileBeside(const QString &path, QString *errorString)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = ShortStandIn(ReplacedFile(path));
        const int fd =
            open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    *errorString = SystemErrorText(errno);
    return {};
}

bool ReplaceFileWith(const QString &written, const QString &path, QString *errorString,
                     const std::function<bool(int fd, QString *reason)> &isWhole)
{
    const QString target = ReplacedFile(path);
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
