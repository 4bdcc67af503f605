#include "platform/core/Registry.h"

#include "docfile/SafeSave.h"
#include "docfile/SystemErrorText.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SettingsFileText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace {

constexpr auto kOrganisation = "Kelmar";
constexpr auto kApplication = "Zup";
// The design reads text values into a buffer of 65,536 bytes (32,768 UTF-16 units,
// the last one forced to NUL).
constexpr qsizetype kMaxTextUnits = 65536 / 2 - 1;

// How often the values kept while another process holds the settings file's lock try it again.
constexpr std::chrono::milliseconds kLockRetry{200};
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
    if (trouble == RegistryTrouble::Unreadable || trouble == RegistryTrouble::TooLarge)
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

// Every value of the file as QSettings reads it; none when the file holds a value of a kind
// the program never writes, whose reading could ask for gigabytes.
std::optional<QMap<QString, QVariant>> ReadSettingsFile(const QString &fileName)
{
    const stFileContents contents = ReadRegularFile(fileName, kMaxSettingsFileBytes);
    if (contents.status != FileReadStatus::Read || !SettingsVariantsAreNumbers(contents.bytes))
        return std::nullopt;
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

// What a try of the file's lock found.
enum class LockOutcome { Taken, Held, Failed };

// Writers of the file take its lock, as QSettings does, without waiting: a lock another
// process holds is Held, for the values to wait off the interface thread. A lock that cannot
// be made for want of room or rights is no holder: the write fails with that reason, and the
// next one tries again; a folder or a FIFO at its name stops the store, told once.
LockOutcome LockStoreFile(QLockFile &lock, const QString &fileName)
{
    const QString lockName = fileName + QStringLiteral(".lock");
    if (IsSettingsFileRegularOrMissing(lockName) && QDir().mkpath(QFileInfo(fileName).absolutePath())) {
        errno = 0;
        if (lock.tryLock(0))
            return LockOutcome::Taken;
        const int code = errno;
        if (lock.error() == QLockFile::LockFailedError)
            return LockOutcome::Held;
        if (code != 0) {
            MeetWriteFailure(fileName, SystemErrorText(code));
            return LockOutcome::Failed;
        }
    }
    MeetTrouble(RegistryTrouble::Locked, fileName);
    return LockOutcome::Failed;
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
// Called with the cache's mutex and the file's lock held.
bool WriteLocked(stStoreCache &cache, const QString &fileName, const QMap<QString, QVariant> &changes)
{
    if (!RefreshCache(cache))
        return false;
    QMap<QString, QVariant> values = cache.values;
    for (auto change = changes.cbegin(); change != changes.cend(); ++change)
        values.insert(change.key(), change.value());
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

// The values changed while another process held the file's lock, in the order of their
// changes, and the thread that writes them once it lets go; `waiting` while there are any.
struct stPendingWrites
{
    std::mutex mutex;
    std::condition_variable wake;
    QMap<QString, QVariant> values;
    int generation = -1; // the folder they belong to
    bool waiting = false;
    bool stop = false;
    std::thread writer;
};

stPendingWrites &Pending()
{
    // Never destroyed: a writer still waiting as the process ends is no fault.
    static auto *pending = new stPendingWrites;
    return *pending;
}

// The values read with those still waiting for the lock over them.
void OverlayPending(QMap<QString, QVariant> &values)
{
    stPendingWrites &pending = Pending();
    const std::lock_guard<std::mutex> lock(pending.mutex);
    for (auto change = pending.values.cbegin(); change != pending.values.cend(); ++change)
        values.insert(change.key(), change.value());
}

// One try, without waiting, to write the values that wait: false while the lock is still held.
bool TryWritePending()
{
    stStoreCache &cache = Cache();
    const std::lock_guard<std::recursive_mutex> guard(cache.mutex);
    stPendingWrites &pending = Pending();
    const QString fileName = SettingsStoreFileName();
    QLockFile lock(fileName + QStringLiteral(".lock"));
    const LockOutcome outcome =
        Trouble().usable && RefreshCache(cache) ? LockStoreFile(lock, fileName) : LockOutcome::Failed;
    if (outcome == LockOutcome::Held)
        return false;
    QMap<QString, QVariant> values;
    {
        const std::lock_guard<std::mutex> held(pending.mutex);
        values.swap(pending.values);
        if (pending.generation != FolderGeneration().load())
            return true;
    }
    // A failure has been told; the next change of a setting tries again.
    if (outcome == LockOutcome::Taken)
        WriteLocked(cache, fileName, values);
    return true;
}

// The writer's thread: tries the lock now and then until the values are written or it is asked to stop.
void WritePendingInTurns()
{
    stPendingWrites &pending = Pending();
    std::unique_lock<std::mutex> lock(pending.mutex);
    while (!pending.stop && !pending.values.isEmpty()) {
        lock.unlock();
        TryWritePending();
        lock.lock();
        if (!pending.values.isEmpty())
            pending.wake.wait_for(lock, kLockRetry, [&pending] { return pending.stop; });
    }
    pending.waiting = !pending.values.isEmpty();
}

// Keeps the values for the writer's thread, started when none runs.
void KeepForLater(const QList<std::pair<QString, QVariant>> &namedValues)
{
    stPendingWrites &pending = Pending();
    const std::lock_guard<std::mutex> lock(pending.mutex);
    for (const auto &[name, value] : namedValues)
        pending.values.insert(name, value);
    pending.generation = FolderGeneration().load();
    if (std::exchange(pending.waiting, true))
        return;
    if (pending.writer.joinable())
        pending.writer.join();
    pending.writer = std::thread(WritePendingInTurns);
}

// Keeps the values behind those that wait already, so that a later change is not written over
// by an earlier one; true when they were kept.
bool KeptBehindWaiting(const QList<std::pair<QString, QVariant>> &namedValues)
{
    {
        stPendingWrites &pending = Pending();
        const std::lock_guard<std::mutex> lock(pending.mutex);
        if (!pending.waiting)
            return false;
    }
    KeepForLater(namedValues);
    return true;
}

// Stops the writer's thread; the values that still wait stay.
void StopWriter()
{
    stPendingWrites &pending = Pending();
    std::unique_lock<std::mutex> lock(pending.mutex);
    pending.stop = true;
    pending.wake.notify_all();
    std::thread writer = std::move(pending.writer);
    lock.unlock();
    if (writer.joinable())
        writer.join();
    lock.lock();
    pending.stop = false;
}

// Writes the values at once when the file's lock is free; while another process holds it the
// values wait for a thread of their own, so that the caller never waits, and reads here give them.
bool Write(const QList<std::pair<QString, QVariant>> &namedValues)
{
    if (KeptBehindWaiting(namedValues))
        return Trouble().usable.load();
    stStoreCache &cache = Cache();
    const std::lock_guard<std::recursive_mutex> guard(cache.mutex);
    // Read first: a file it cannot read is never written over.
    if (!Trouble().usable || !RefreshCache(cache))
        return false;
    const QString fileName = SettingsStoreFileName();
    QLockFile lock(fileName + QStringLiteral(".lock"));
    switch (LockStoreFile(lock, fileName)) {
    case LockOutcome::Held:
        KeepForLater(namedValues);
        return true;
    case LockOutcome::Failed:
        return false;
    case LockOutcome::Taken:
        break;
    }
    QMap<QString, QVariant> changes;
    for (const auto &[name, value] : namedValues)
        changes.insert(name, value);
    return WriteLocked(cache, fileName, changes);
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
    QMap<QString, QVariant> stored = cache.values;
    OverlayPending(stored);
    for (qsizetype i = 0; i < valueNames.size(); ++i)
        values[i] = stored.value(valueNames.at(i));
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
    // Values that wait belong to the file of the folder left.
    StopWriter();
    {
        stPendingWrites &pending = Pending();
        const std::lock_guard<std::mutex> lock(pending.mutex);
        pending.values.clear();
        pending.waiting = false;
    }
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

bool FinishRegistryWrites()
{
    StopWriter();
    stPendingWrites &pending = Pending();
    {
        const std::lock_guard<std::mutex> lock(pending.mutex);
        if (pending.values.isEmpty())
            return true;
    }
    if (TryWritePending()) {
        const std::lock_guard<std::mutex> lock(pending.mutex);
        pending.waiting = false;
        return true;
    }
    {
        const std::lock_guard<std::mutex> lock(pending.mutex);
        pending.values.clear();
        pending.waiting = false;
    }
    MeetTrouble(RegistryTrouble::StillLocked, SettingsStoreFileName());
    return false;
}
