#pragma once

#include <QList>
#include <QString>

#include <optional>

// One running process of the program as the instance table knows it.
struct stInstanceEntry
{
    qint64 processId = 0;
    QString path;       // the open document, empty without one; stored canonical
    QString title;      // at most 255 characters are kept
    int openMode = 0;   // 0 none, 1 editable, 2 read-only, 3 notify, 4 stored version
    QString serverName; // the instance's local server (CInstanceChannel)
};

// The table of the running instances of one user in one runtime folder, in
// POSIX shared memory named after both and locked with flock for every access.
// Every access first drops the entries of processes that no longer run, so a
// crashed instance blocks nothing.
class CInstanceTable
{
  public:
    static constexpr int MaxInstances = 16;

    // The table of this user in the runtime folder the process sees.
    CInstanceTable();
    ~CInstanceTable();
    CInstanceTable(const CInstanceTable &) = delete;
    CInstanceTable &operator=(const CInstanceTable &) = delete;

    // Creates or attaches the shared memory; false when it cannot be had or
    // cannot be trusted (not this user's alone), and then every other
    // operation does nothing and returns false or nothing. A table of another
    // layout is made anew.
    bool Open();
    bool IsOpen() const;

    enum class JoinOutcome { Joined, Full, Unavailable };
    // Appends the entry of a starting process. Full only when the table holds
    // MaxInstances running instances; a table that cannot be had or trusted
    // gives Unavailable, and the process runs without it.
    JoinOutcome Join(const stInstanceEntry &entry);
    // Appends the entry; false when the table is full or unavailable.
    bool AppendInstanceEntry(const stInstanceEntry &entry);
    // True when no other running instance was found at the append.
    bool IsFirstInstance() const { return m_firstInstance; }
    // Overwrites the entry of that process; false when it has none.
    bool StoreInstanceEntry(qint64 processId, const stInstanceEntry &entry);
    // Removes the entry of that process; the later ones keep their order.
    bool RemoveInstanceEntry(qint64 processId);

    // The first entry in the editable, read-only or notify mode whose path is
    // the same file: the same full canonical path, compared case-sensitively,
    // or another name (a hard link) of the same device and inode.
    // This process's own entry can match.
    std::optional<stInstanceEntry> FindInstanceHoldingFile(const QString &path) const;
    // The running instances in the order they joined.
    QList<stInstanceEntry> Entries() const;

    // The shared memory's name for this user and the runtime folder the
    // process sees: tables of other users or folders never meet.
    static QString SharedMemoryName();

  private:
    template <class Operation> auto Locked(Operation operation) const;
    // Maps the named memory, made anew when it is new or of another layout.
    bool Attach() const;
    void Detach() const;

    QString m_name;
    mutable int m_descriptor = -1;
    mutable void *m_mapping = nullptr;
    bool m_firstInstance = false;
};

// The full path of a document with links resolved, as the table compares it;
// the cleaned absolute path when the file does not exist (yet).
QString CanonicalDocumentPath(const QString &path);
