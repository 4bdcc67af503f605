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

// Counts the moves of the store to another folder, so that the store reads the file of
// the folder in use.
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

// What one look at the settings file tells: whether it is a regular file, none yet, or
// something else, and for a regular file what changes whenever any writer replaces or
// changes it.
struct stSettingsFileLook
{
    enum class Kind { Missing, Regular, Other };
    Kind kind = Kind::Missing;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const stSettingsFileLook &other) const
    {
        const auto same = [](const timespec &a, const timespec &b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return kind == other.kind && device == other.device && inode == other.inode && size == other.size &&
               same(modified, other.modified) && same(changed, other.changed);
    }
};

// A FIFO would block the read without end, and a link that leads nowhere
// would be replaced by the first write: only a regular file, or none yet, is
// opened. The same holds for the lock file, which QLockFile opens to read its
// holder when it exists.
stSettingsFileLook LookAtSettingsFile(const QString &fileName)
{
    using Kind = stSettingsFileLook::Kind;
    const QByteArray name = QFile::encodeName(fileName);
    struct stat status
    {
    };
    if (stat(name.constData(), &status) != 0) {
        const bool missing = errno == ENOENT && lstat(name.constData(), &status) != 0;
        return {missing ? Kind::Missing : Kind::Other};
    }
    if (!S_ISREG(status.st_mode))
        return {Kind::Other};
    return {Kind::Regular, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

bool IsSettingsFileRegularOrMissing(const QString &fileName)
{
    return LookAtSettingsFile(fileName).kind != stSettingsFileLook::Kind::Other;
}

// What the store read of its file, shared by every thread: the file is read again only when
// it is no longer the file read (another writer replaced or changed it, or the store moved to
// another folder); what this process writes goes here as it goes to the file.
struct stStoreCache
{
    // Recursive: a trouble handler met while the cache is brought up to date may read a value.
    std::recursive_mutex mutex;
    int generation = -1;
    stSettingsFileLook look;
    QMap<QString, QVariant> values;
};

stStoreCache &Cache()
{
    static stStoreCache cache;
    return cache;
}

// Every value of the file as QSettings reads it.
std::optional<QMap<QString, QVariant>> ReadSettingsFile(const QString &fileName)
{
    const QSettings file(fileName, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return std::nullopt;
    QMap<QString, QVariant> values;
    for (const QString &name : file.allKeys())
        values.insert(name, file.value(name));
    return values;
}

// Brings the cache up to the file with one look at it, reading it only when it changed: only a
// regular file no larger than any the program writes is read. False, told once, when the file
// may not be read. Called with the cache's mutex held.
bool RefreshCache(stStoreCache &cache)
{
    const int generation = FolderGeneration().load();
    const QString fileName = SettingsStoreFileName();
    const stSettingsFileLook look = LookAtSettingsFile(fileName);
    if (cache.generation == generation && cache.look == look)
        return true;
    if (look.kind == stSettingsFileLook::Kind::Other) {
        MeetTrouble(RegistryTrouble::Unreadable, fileName);
        return false;
    }
    if (look.size > kMaxSettingsFileBytes) {
        MeetTrouble(RegistryTrouble::TooLarge, fileName);
        return false;
    }
    std::optional<QMap<QString, QVariant>> values = QMap<QString, QVariant>();
    if (look.kind == stSettingsFileLook::Kind::Regular)
        values = ReadSettingsFile(fileName);
    if (!values) {
        MeetTrouble(RegistryTrouble::Unreadable, fileName);
        return false;
    }
    cache.generation = generation;
    cache.look = look;
    cache.values = std::move(*values);
    return true;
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
    stStoreCache &cache = Cache();
    const std::lock_guard<std::recursive_mutex> guard(cache.mutex);
    // Read first: a file it cannot read is never written over.
    if (!Trouble().usable || !RefreshCache(cache))
        return false;
    const QString fileName = SettingsStoreFileName();
    QLockFile lock(fileName + QStringLiteral(".lock"));
    if (!LockStoreFile(lock, fileName) || !RefreshCache(cache))
        return false;
    QMap<QString, QVariant> values = cache.values;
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
    cache.look = LookAtSettingsFile(fileName);
    cache.values = std::move(values);
    return true;
}

// The stored values of the names, in their order; an invalid value where none is stored or
// the file may not be read.
QList<QVariant> ReadStored(const QStringList &valueNames)
{
    stStoreCache &cache = Cache();
    const std::lock_guard<std::recursive_mutex> guard(cache.mutex);
    QList<QVariant> values(valueNames.size());
    if (!Trouble().readable || !RefreshCache(cache))
        return values;
    for (qsizetype i = 0; i < valueNames.size(); ++i)
        values[i] = cache.values.value(valueNames.at(i));
    return values;
}

QVariant ReadStored(const QString &valueName)
{
    return ReadStored(QStringList{valueName}).constFirst();
}

// A stored text as the design reads it: the default when it is missing, not a text or longer
// than its buffer.
QString TextOrDefault(const QVariant &value, const QString &defaultValue)
{
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return defaultValue;
    QString text = value.toString();
    if (text.size() > kMaxTextUnits)
        return defaultValue;
    return text;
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
    return SettingsStoreFileName();
}

bool SetRegistryDword(const QString &valueName, int32_t value)
{
    return Write({{valueName, value}});
}

QString GetRegistryString(const QString &valueName, const QString &defaultValue)
{
    return TextOrDefault(ReadStored(valueName), defaultValue);
}

QStringList GetRegistryStrings(const QList<std::pair<QString, QString>> &namedDefaults)
{
    QStringList names;
    names.reserve(namedDefaults.size());
    for (const auto &[name, defaultValue] : namedDefaults)
        names.append(name);
    const QList<QVariant> values = ReadStored(names);
    QStringList texts;
    texts.reserve(namedDefaults.size());
    for (qsizetype i = 0; i < namedDefaults.size(); ++i)
        texts.append(TextOrDefault(values.at(i), namedDefaults.at(i).second));
    return texts;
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
