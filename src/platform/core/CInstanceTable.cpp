#include "platform/core/CInstanceTable.h"

#include "platform/core/FileIdentity.h"
#include "platform/core/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Linux paths are at most 4,096 bytes, so 4,095 UTF-16 units hold every one
// whole; a longer path is not stored rather than stored cut.
constexpr qsizetype PathUnits = 4096;
constexpr qsizetype TitleUnits = 256;
constexpr qsizetype ServerNameUnits = 256;
constexpr quint32 LayoutMark = 0x5A555032; // "ZUP2"
// Only a leaving last instance removes the table's name: a few tries to open it are plenty.
constexpr int kOpenAttempts = 4;

// The byte layout in shared memory; every process of this build shares it.
struct stSharedEntry
{
    qint64 processId;
    quint64 startTime; // tells a reused process id from the process that joined
    qint32 openMode;
    qint32 pathLength;
    qint32 titleLength;
    qint32 serverNameLength;
    char16_t path[PathUnits];
    char16_t title[TitleUnits];
    char16_t serverName[ServerNameUnits];
};

struct stSharedTable
{
    quint32 mark;
    qint32 count;
    stSharedEntry entries[CInstanceTable::MaxInstances];
};

struct stProcessState
{
    bool running = false;
    quint64 startTime = 0; // 0 when the system does not tell
};

stProcessState InspectProcess(qint64 processId)
{
    if (processId <= 0 || (kill(pid_t(processId), 0) != 0 && errno != EPERM))
        return {};
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return {true, 0};
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold blanks; the fields after it
    // start with the state, and the start time is the 20th of them.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return {true, 0};
    if (fields[0] == "Z" || fields[0] == "X")
        return {};
    return {true, fields[19].toULongLong()};
}

bool IsRunning(const stSharedEntry &entry)
{
    const stProcessState state = InspectProcess(entry.processId);
    if (!state.running)
        return false;
    return entry.startTime == 0 || state.startTime == 0 || entry.startTime == state.startTime;
}

void StoreText(const QString &text, char16_t *units, qint32 &length, qsizetype capacity)
{
    length = qint32(std::min(text.size(), capacity - 1));
    std::memset(units, 0, size_t(capacity) * sizeof(char16_t));
    std::memcpy(units, text.utf16(), size_t(length) * sizeof(char16_t));
}

QString LoadText(const char16_t *units, qint32 length, qsizetype capacity)
{
    return QString::fromUtf16(units, std::clamp<qsizetype>(length, 0, capacity - 1));
}

void StoreEntry(stSharedEntry &shared, const stInstanceEntry &entry, quint64 startTime)
{
    shared.processId = entry.processId;
    shared.startTime = startTime;
    shared.openMode = entry.openMode >= 1 && entry.openMode <= 4 ? entry.openMode : 0;
    const QString path = CanonicalDocumentPath(entry.path);
    StoreText(path.size() < PathUnits ? path : QString(), shared.path, shared.pathLength, PathUnits);
    StoreText(entry.title, shared.title, shared.titleLength, TitleUnits);
    const bool nameFits = entry.serverName.size() < ServerNameUnits;
    StoreText(nameFits ? entry.serverName : QString(), shared.serverName, shared.serverNameLength,
              ServerNameUnits);
}

stInstanceEntry LoadEntry(const stSharedEntry &shared)
{
    return {shared.processId, LoadText(shared.path, shared.pathLength, PathUnits),
            LoadText(shared.title, shared.titleLength, TitleUnits), shared.openMode,
            LoadText(shared.serverName, shared.serverNameLength, ServerNameUnits)};
}

qint32 UsedCount(const stSharedTable &table)
{
    return std::clamp<qint32>(table.count, 0, CInstanceTable::MaxInstances);
}

void RemoveAt(stSharedTable &table, qint32 index)
{
    const qint32 count = UsedCount(table);
    std::memmove(&table.entries[index], &table.entries[index + 1],
                 size_t(count - index - 1) * sizeof(stSharedEntry));
    std::memset(&table.entries[count - 1], 0, sizeof(stSharedEntry));
    table.count = count - 1;
}

void PruneEndedProcesses(stSharedTable &table)
{
    table.count = UsedCount(table);
    for (qint32 i = table.count - 1; i >= 0; --i) {
        if (!IsRunning(table.entries[i]))
            RemoveAt(table, i);
    }
}

qint32 IndexOf(const stSharedTable &table, qint64 processId)
{
    for (qint32 i = 0; i < UsedCount(table); ++i) {
        if (table.entries[i].processId == processId)
            return i;
    }
    return -1;
}

bool HoldsFile(const stSharedEntry &entry)
{
    return entry.openMode >= 1 && entry.openMode <= 3;
}

// Memory that only this user can reach: a regular object of this user that
// nobody else may read or write.
bool IsPrivate(const struct stat &info)
{
    return S_ISREG(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// Holds the lock of the table's descriptor; the lock ends with the process too.
class CTableLock
{
  public:
    explicit CTableLock(int descriptor) : m_descriptor(descriptor)
    {
        int result;
        do {
            result = flock(m_descriptor, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        m_held = result == 0;
    }
    ~CTableLock()
    {
        if (m_held)
            flock(m_descriptor, LOCK_UN);
    }
    CTableLock(const CTableLock &) = delete;
    CTableLock &operator=(const CTableLock &) = delete;
    bool Held() const { return m_held; }

  private:
    int m_descriptor;
    bool m_held = false;
};

// The last process to leave removes the memory's name; one that opened it
// meanwhile finds, once it holds the lock, that it holds no name any more.
bool IsRemoved(int descriptor)
{
    struct stat info
    {
    };
    return fstat(descriptor, &info) != 0 || info.st_nlink == 0;
}

} // namespace

QString CanonicalDocumentPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return QDir(folder).filePath(file.fileName());
    return QDir::cleanPath(file.absoluteFilePath());
}

CInstanceTable::CInstanceTable() = default;

CInstanceTable::~CInstanceTable()
{
    if (!IsOpen())
        return;
    {
        // Removed under the lock when nobody runs in it any more, so that no
        // table outlives the instances of its user and folder.
        CTableLock lock(m_descriptor);
        if (lock.Held() && !IsRemoved(m_descriptor)) {
            auto &table = *static_cast<stSharedTable *>(m_mapping);
            PruneEndedProcesses(table);
            if (table.count == 0)
                shm_unlink(QFile::encodeName(m_name).constData());
        }
    }
    Detach();
}

QString CInstanceTable::SharedMemoryName()
{
    const QByteArray folder =
        QCryptographicHash::hash(QFile::encodeName(InstanceRuntimeFolder()), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return QStringLiteral("/zup-instances-%1-%2").arg(geteuid()).arg(QString::fromLatin1(folder));
}

bool CInstanceTable::Open()
{
    if (IsOpen())
        return true;
    m_name = SharedMemoryName();
    return Attach();
}

bool CInstanceTable::Attach() const
{
    const QByteArray name = QFile::encodeName(m_name);
    // A name removed between the opening and the lock is opened again.
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        const int descriptor = shm_open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0)
            return false;
        CTableLock lock(descriptor);
        struct stat info
        {
        };
        if (!lock.Held() || fstat(descriptor, &info) != 0 || !IsPrivate(info)) {
            close(descriptor);
            return false;
        }
        if (info.st_nlink == 0) {
            close(descriptor);
            continue;
        }
        // New memory is empty; memory of another layout is made anew.
        const bool fits = info.st_size == off_t(sizeof(stSharedTable));
        if (!fits && ftruncate(descriptor, off_t(sizeof(stSharedTable))) != 0) {
            close(descriptor);
            return false;
        }
        void *mapping =
            mmap(nullptr, sizeof(stSharedTable), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
        if (mapping == MAP_FAILED) {
            close(descriptor);
            return false;
        }
        auto &table = *static_cast<stSharedTable *>(mapping);
        if (!fits || table.mark != LayoutMark) {
            std::memset(mapping, 0, sizeof(stSharedTable));
            table.mark = LayoutMark;
        }
        m_descriptor = descriptor;
        m_mapping = mapping;
        return true;
    }
    return false;
}

void CInstanceTable::Detach() const
{
    if (m_mapping)
        munmap(m_mapping, sizeof(stSharedTable));
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_mapping = nullptr;
    m_descriptor = -1;
}

bool CInstanceTable::IsOpen() const
{
    return m_mapping != nullptr;
}

template <class Operation> auto CInstanceTable::Locked(Operation operation) const
{
    using Result = decltype(operation(std::declval<stSharedTable &>()));
    for (int attempt = 0; attempt < kOpenAttempts && IsOpen(); ++attempt) {
        {
            CTableLock lock(m_descriptor);
            if (!lock.Held())
                return Result{};
            if (!IsRemoved(m_descriptor)) {
                auto &table = *static_cast<stSharedTable *>(m_mapping);
                PruneEndedProcesses(table);
                return operation(table);
            }
        }
        // The last instance left and removed the name meanwhile: the table is
        // opened anew, as the next process to start finds it.
        Detach();
        Attach();
    }
    return Result{};
}

CInstanceTable::JoinOutcome CInstanceTable::Join(const stInstanceEntry &entry)
{
    if (!Open())
        return JoinOutcome::Unavailable;
    if (AppendInstanceEntry(entry))
        return JoinOutcome::Joined;
    // Only a table full of running instances refuses; one that failed otherwise is left alone.
    return Entries().size() >= MaxInstances ? JoinOutcome::Full : JoinOutcome::Unavailable;
}

bool CInstanceTable::AppendInstanceEntry(const stInstanceEntry &entry)
{
    return Locked([&](stSharedTable &table) {
        qint32 index = IndexOf(table, entry.processId);
        const bool othersRunning = table.count > (index >= 0 ? 1 : 0);
        if (index < 0) {
            if (table.count >= MaxInstances)
                return false;
            index = table.count++;
        }
        StoreEntry(table.entries[index], entry, InspectProcess(entry.processId).startTime);
        m_firstInstance = !othersRunning;
        return true;
    });
}

bool CInstanceTable::StoreInstanceEntry(qint64 processId, const stInstanceEntry &entry)
{
    return Locked([&](stSharedTable &table) {
        const qint32 index = IndexOf(table, processId);
        if (index < 0)
            return false;
        stSharedEntry &shared = table.entries[index];
        StoreEntry(shared, entry, shared.startTime);
        return true;
    });
}

bool CInstanceTable::RemoveInstanceEntry(qint64 processId)
{
    return Locked([&](stSharedTable &table) {
        const qint32 index = IndexOf(table, processId);
        if (index < 0)
            return false;
        RemoveAt(table, index);
        return true;
    });
}

std::optional<stInstanceEntry> CInstanceTable::FindInstanceHoldingFile(const QString &path) const
{
    const QString canonical = CanonicalDocumentPath(path);
    if (canonical.isEmpty())
        return std::nullopt;
    // A hard link has a canonical path of its own: the file's identity tells it.
    const std::optional<stFileIdentity> identity = FileIdentityOf(canonical);
    const QList<stInstanceEntry> entries = Locked([](stSharedTable &table) {
        QList<stInstanceEntry> holding;
        for (qint32 i = 0; i < table.count; ++i) {
            if (HoldsFile(table.entries[i]))
                holding.append(LoadEntry(table.entries[i]));
        }
        return holding;
    });
    for (const stInstanceEntry &entry : entries) {
        if (entry.path == canonical || (identity && FileIdentityOf(entry.path) == identity))
            return entry;
    }
    return std::nullopt;
}

QList<stInstanceEntry> CInstanceTable::Entries() const
{
    return Locked([](stSharedTable &table) {
        QList<stInstanceEntry> entries;
        for (qint32 i = 0; i < table.count; ++i)
            entries.append(LoadEntry(table.entries[i]));
        return entries;
    });
}
