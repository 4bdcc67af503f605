#include "platform/core/CInstanceTable.h"

#include "platform/core/FileIdentity.h"
#include "platform/core/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSharedMemory>
#include <QSystemSemaphore>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <signal.h>
#include <unistd.h>

namespace {

// Linux paths are at most 4,096 bytes, so 4,095 UTF-16 units hold every one
// whole; a longer path is not stored rather than stored cut.
constexpr qsizetype PathUnits = 4096;
constexpr qsizetype TitleUnits = 256;
constexpr qsizetype ServerNameUnits = 256;
constexpr quint32 LayoutMark = 0x5A555032; // "ZUP2"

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

// The keys of the user's table: instances that share the runtime folder (and
// so can reach each other's sockets) share the table.
QString Scope()
{
    return QStringLiteral(" %1 %2").arg(geteuid()).arg(InstanceRuntimeFolder());
}

class CSemaphoreHold
{
  public:
    explicit CSemaphoreHold(QSystemSemaphore &semaphore) : m_semaphore(semaphore), m_held(semaphore.acquire())
    {
    }
    ~CSemaphoreHold()
    {
        if (m_held)
            m_semaphore.release();
    }
    bool Held() const { return m_held; }

  private:
    QSystemSemaphore &m_semaphore;
    bool m_held;
};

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
    // Detached under the semaphore, so a process that starts meanwhile finds
    // the memory either whole or gone.
    CSemaphoreHold hold(*m_semaphore);
    m_memory.reset();
}

bool CInstanceTable::Open()
{
    if (IsOpen())
        return true;
    const QString scope = Scope();
    auto semaphore = std::make_unique<QSystemSemaphore>(QStringLiteral("Zup Mutex Object 2.0") + scope, 1,
                                                        QSystemSemaphore::Open);
    if (semaphore->error() != QSystemSemaphore::NoError)
        return false;
    auto memory = std::make_unique<QSharedMemory>(QStringLiteral("Zup Shared 2.0") + scope);
    {
        CSemaphoreHold hold(*semaphore);
        if (!hold.Held())
            return false;
        bool attached = memory->attach();
        if (!attached && memory->create(qsizetype(sizeof(stSharedTable)))) {
            std::memset(memory->data(), 0, sizeof(stSharedTable));
            static_cast<stSharedTable *>(memory->data())->mark = LayoutMark;
            attached = true;
        }
        if (!attached || memory->size() < qsizetype(sizeof(stSharedTable)) ||
            static_cast<const stSharedTable *>(memory->constData())->mark != LayoutMark) {
            memory.reset();
            return false;
        }
    }
    m_semaphore = std::move(semaphore);
    m_memory = std::move(memory);
    return true;
}

bool CInstanceTable::IsOpen() const
{
    return m_memory && m_memory->isAttached();
}

template <class Operation> auto CInstanceTable::Locked(Operation operation) const
{
    using Result = decltype(operation(std::declval<stSharedTable &>()));
    if (!IsOpen())
        return Result{};
    CSemaphoreHold hold(*m_semaphore);
    if (!hold.Held())
        return Result{};
    auto &table = *static_cast<stSharedTable *>(m_memory->data());
    PruneEndedProcesses(table);
    return operation(table);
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
