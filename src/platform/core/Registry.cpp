#include "platform/core/Registry.h"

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

struct stTroubleState
{
    std::mutex mutex;
    std::function<void(RegistryTrouble, const QString &)> handler;
    std::optional<std::pair<RegistryTrouble, QString>> met; // the first trouble
    bool told = false;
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
    if (!state.met || state.told || !state.handler)
        return;
    state.told = true;
    const auto [trouble, fileName] = *state.met;
    const std::function<void(RegistryTrouble, const QString &)> handler = state.handler;
    lock.unlock();
    handler(trouble, fileName);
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

// QSettings waits for its lock without end: the lock is tried here for a
// bounded time first. A holder that takes it in between lets go within moments.
bool CanLockStore(const QSettings &store)
{
    const QString fileName = store.fileName();
    const QString lockName = fileName + QStringLiteral(".lock");
    QLockFile lock(lockName);
    if (IsSettingsFileRegularOrMissing(lockName) && QDir().mkpath(QFileInfo(fileName).absolutePath()) &&
        lock.tryLock(kLockWaitMs))
        return true;
    MeetTrouble(RegistryTrouble::Locked, fileName);
    return false;
}

QString &LastDocumentFolder()
{
    static QString folder;
    return folder;
}

bool Write(const QList<std::pair<QString, QVariant>> &namedValues)
{
    // Opened first: a file it cannot read is never written over.
    QSettings *store = Store();
    if (!store || !Trouble().usable || !CanLockStore(*store))
        return false;
    for (const auto &[name, value] : namedValues)
        store->setValue(name, value);
    store->sync();
    return store->status() == QSettings::NoError;
}

QVariant ReadStored(const QString &valueName)
{
    QSettings *store = Store();
    if (!store || !Trouble().readable)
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

void SetRegistryTroubleHandler(std::function<void(RegistryTrouble trouble, const QString &fileName)> handler)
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
