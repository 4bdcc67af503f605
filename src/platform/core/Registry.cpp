#include "platform/core/Registry.h"

#include "docfile/SafeSave.h"
#include "docfile/SystemErrorText.h"
#include "platform/core/SettingsFileText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

constexpr auto kOrganisation = "Kelmar";
constexpr auto kApplication = "Zup";
// The design reads text values into a buffer of 65,536 bytes (32,768 UTF-16 units,
// the last one forced to NUL).
constexpr qsizetype kMaxTextUnits = 65536 / 2 - 1;

// Another process holds the settings file's lock only while it writes the file.
constexpr int kLockWaitMs = 1000;
// The settings hold some hundred terms and lists of recent files: even with every text at
// the 65,536 bytes the design reads, a few megabytes. A larger file is not the program's
// and is never read whole (QSettings would) nor written over.
constexpr qint64 kMaxSettingsFileBytes = qint64(16) << 20;

// Counts the moves of the store to another folder, so that each thread's
// store opens anew in the folder in use.
std::atomic<int> &FolderGeneration()
{
    static std::atomic<int> generation{0};
    return generation;
}

using RegistryTroubleHandler = std::function<void(RegistryTrouble, const QString &, const QString &)>;

struct stTroubleState
{
    std::mutex mutex;
    RegistryTroubleHandler handler;
    std::optional<std::pair<RegistryTrouble, QString>> met; // the first trouble that stops the store
    bool told = false;
    // A write that failed while the file stays usable (a full disk): told once until a write succeeds.
    std::optional<std::pair<QString, QString>> failedWrite; // the file and the reason
    bool failedWriteTold = false;
    std::atomic<bool> usable{true};
    std::atomic<bool> readable{true};
};

stTroubleState &Trouble()
{
    static stTroubleState state;
    return state;
}

// Tells the handler of the trouble met, once, outside the lock.
void TellTrouble(std::unique_lock<std::mutex> lock)
{
    stTroubleState &state = Trouble();
    if (!state.handler)
        return;
    const RegistryTroubleHandler handler = state.handler;
    if (state.met && !state.told) {
        state.told = true;
        const auto [trouble, fileName] = *state.met;
        lock.unlock();
        handler(trouble, fileName, QString());
        return;
    }
    if (state.failedWrite && !state.failedWriteTold) {
        state.failedWriteTold = true;
        const auto [fileName, reason] = *state.failedWrite;
        lock.unlock();
        handler(RegistryTrouble::NotWritten, fileName, reason);
    }
}

// A write that failed, the store still usable: the next write tries again.
void MeetWriteFailure(const QString &fileName, const QString &reason)
{
    stTroubleState &state = Trouble();
    std::unique_lock<std::mutex> lock(state.mutex);
    if (!state.failedWrite)
        state.failedWrite = std::pair(fileName, reason);
    TellTrouble(std::move(lock));
}

// A later failure is told again.
void ForgetWriteFailure()
{
    stTroubleState &state = Trouble();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.failedWrite.reset();
    state.failedWriteTold = false;
}

void MeetTrouble(RegistryTrouble trouble, const QString &fileName)
{
    stTroubleState &state = Trouble();
    std::unique_lock<std::mutex> lock(state.mutex);
    state.usable = false;
    if (trouble != RegistryTrouble::Locked)
        state.readable = false;
    if (!state.met)
        state.met = std::pair(trouble, fileName);
    TellTrouble(std::move(lock));
}

// The folder SetRegistryFolder gave; empty for the platform's own.
QString &SettingsStoreFolder()
{
    static QString folder;
    return folder;
}

// Where the store keeps its file, found as QSettings finds it but without opening it.
QString SettingsStoreFileName()
{
    const std::lock_guard<std::mutex> lock(Trouble().mutex);
    const QString folder = SettingsStoreFolder().isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                               : SettingsStoreFolder();
    return folder + QStringLiteral("/%1/%2.conf")
                        .arg(QLatin1StringView(kOrganisation), QLatin1StringView(kApplication));
}

// A FIFO would block the read without end, and a link that leads nowhere
// would be replaced by the first write: only a regular file, or none yet, is
// opened. The same holds for the lock file, which QLockFile opens to read its
// holder when it exists.
bool IsSettingsFileRegularOrMissing(const QString &fileName)
{
    struct stat status
    {
    };
    if (stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return errno == ENOENT && lstat(QFile::encodeName(fileName).constData(), &status) != 0;
    return S_ISREG(status.st_mode);
}

bool IsSettingsFileTooLarge(const QString &fileName)
{
    struct stat status
    {
    };
    return stat(QFile::encodeName(fileName).constData(), &status) == 0 &&
           status.st_size > kMaxSettingsFileBytes;
}

// The store of this thread; null while the settings path is no regular file.
QSettings *Store()
{
    thread_local std::unique_ptr<QSettings> settings;
    thread_local int generation = 0;
    const int current = FolderGeneration().load();
    if (generation == current && (settings || !Trouble().readable))
        return settings.get();
    generation = current;
    settings.reset();
    const QString fileName = SettingsStoreFileName();
    if (!IsSettingsFileRegularOrMissing(fileName)) {
        MeetTrouble(RegistryTrouble::Unreadable, fileName);
        return nullptr;
    }
    if (IsSettingsFileTooLarge(fileName)) {
        MeetTrouble(RegistryTrouble::TooLarge, fileName);
        return nullptr;
    }
    settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganisation,
                                           kApplication);
    if (settings->status() != QSettings::NoError)
        MeetTrouble(RegistryTrouble::Unreadable, settings->fileName());
    return settings.get();
}

// Writers of the file take its lock, as QSettings does, for a bounded time: a holder that
// takes it in between lets go within moments. A lock that cannot be made for want of room
// or rights is no holder: the write fails with that reason, and the next one tries again.
bool LockStoreFile(QLockFile &lock, const QString &fileName)
{
    const QString lockName = fileName + QStringLiteral(".lock");
    if (IsSettingsFileRegularOrMissing(lockName) && QDir().mkpath(QFileInfo(fileName).absolutePath())) {
        errno = 0;
        if (lock.tryLock(kLockWaitMs))
            return true;
        const int code = errno;
        if (lock.error() != QLockFile::LockFailedError && code != 0) {
            MeetWriteFailure(fileName, SystemErrorText(code));
            return false;
        }
    }
    MeetTrouble(RegistryTrouble::Locked, fileName);
    return false;
}

// Takes in what another process wrote since the last look: only a regular file no larger
// than any the program writes is read.
bool ReloadStore(QSettings &store)
{
    const QString fileName = store.fileName();
    if (!IsSettingsFileRegularOrMissing(fileName)) {
        MeetTrouble(RegistryTrouble::Unreadable, fileName);
        return false;
    }
    if (IsSettingsFileTooLarge(fileName)) {
        MeetTrouble(RegistryTrouble::TooLarge, fileName);
        return false;
    }
    store.sync();
    if (store.status() == QSettings::NoError)
        return true;
    MeetTrouble(RegistryTrouble::Unreadable, fileName);
    return false;
}

// QSettings reads the file again only when its size or its time, to the millisecond,
// changed: a new file of the same size written within the same millisecond gets the next one.
bool KeepSettingsStampApart(int fd, const QString &fileName)
{
    struct stat old
    {
    };
    struct stat written
    {
    };
    if (stat(QFile::encodeName(fileName).constData(), &old) != 0 || fstat(fd, &written) != 0)
        return true;
    const auto milliseconds = [](const timespec &time) {
        return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
    };
    if (milliseconds(old.st_mtim) != milliseconds(written.st_mtim))
        return true;
    timespec times[2] = {{0, UTIME_OMIT}, old.st_mtim};
    times[1].tv_nsec = (times[1].tv_nsec / 1000000 + 1) * 1000000;
    if (times[1].tv_nsec >= 1000000000) {
        times[1].tv_sec += 1;
        times[1].tv_nsec -= 1000000000;
    }
    (void)futimens(fd, times);
    return true;
}

QString &LastDocumentFolder()
{
    static QString folder;
    return folder;
}

// The whole file is written anew through the one safe save, under the file's lock, with
// what another process wrote meanwhile: a write that cannot be whole leaves the file as it was.
bool Write(const QList<std::pair<QString, QVariant>> &namedValues)
{
    // Opened first: a file it cannot read is never written over.
    QSettings *store = Store();
    if (!store || !Trouble().usable)
        return false;
    const QString fileName = store->fileName();
    QLockFile lock(fileName + QStringLiteral(".lock"));
    if (!LockStoreFile(lock, fileName) || !ReloadStore(*store))
        return false;
    QMap<QString, QVariant> values;
    for (const QString &name : store->allKeys())
        values.insert(name, store->value(name));
    for (const auto &[name, value] : namedValues)
        values.insert(name, value);
    const QByteArray text = SettingsFileText(values);
    QString reason;
    const bool written = SaveFileAtomically(
        fileName, [&text](QIODevice &file) { return file.write(text) == text.size(); }, &reason,
        [&fileName](int fd) { return KeepSettingsStampApart(fd, fileName); });
    if (!written) {
        MeetWriteFailure(fileName, reason);
        return false;
    }
    ForgetWriteFailure();
    return ReloadStore(*store);
}

QVariant ReadStored(const QString &valueName)
{
    QSettings *store = Store();
    if (!store || !Trouble().readable || !ReloadStore(*store))
        return QVariant();
    return store->value(valueName);
}

} // namespace

int32_t GetRegistryDword(const QString &valueName, int32_t defaultValue)
{
    const QVariant value = ReadStored(valueName);
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<uint32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(static_cast<uint32_t>(number));
}

qint64 RegistryFileLimitBytes()
{
    return kMaxSettingsFileBytes;
}

QString RegistryFileName()
{
    const QSettings *store = Store();
    return store ? store->fileName() : SettingsStoreFileName();
}

bool SetRegistryDword(const QString &valueName, int32_t value)
{
    return Write({{valueName, value}});
}

QString GetRegistryString(const QString &valueName, const QString &defaultValue)
{
    const QVariant value = ReadStored(valueName);
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return defaultValue;
    QString text = value.toString();
    if (text.size() > kMaxTextUnits)
        return defaultValue;
    return text;
}

bool SetRegistryString(const QString &valueName, const QString &value)
{
    return Write({{valueName, value}});
}

bool SetRegistryStrings(const QList<std::pair<QString, QString>> &namedValues)
{
    QList<std::pair<QString, QVariant>> values;
    for (const auto &[name, value] : namedValues)
        values.append({name, value});
    return Write(values);
}

void SetRegistryTroubleHandler(
    std::function<void(RegistryTrouble trouble, const QString &fileName, const QString &reason)> handler)
{
    stTroubleState &state = Trouble();
    std::unique_lock<std::mutex> lock(state.mutex);
    state.handler = std::move(handler);
    // Trouble met before anyone listened is told now.
    TellTrouble(std::move(lock));
}

void SetRegistryFolder(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    {
        stTroubleState &state = Trouble();
        const std::lock_guard<std::mutex> lock(state.mutex);
        SettingsStoreFolder() = folder;
        state.met.reset();
        state.told = false;
        state.failedWrite.reset();
        state.failedWriteTold = false;
        state.usable = true;
        state.readable = true;
    }
    ++FolderGeneration();
}

void SetLastDocumentFolder(const QString &folder)
{
    LastDocumentFolder() = folder;
}

QString GetDocumentsFolder(const QString &lastFolder)
{
    if (!lastFolder.isEmpty())
        return lastFolder;
    const QString configured = GetRegistryString(QStringLiteral("DefaultFolder"), QString());
    if (!configured.isEmpty())
        return configured;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir().mkpath(documents))
        return QString();
    return documents;
}

QString GetDocumentsFolder()
{
    return GetDocumentsFolder(LastDocumentFolder());
}
