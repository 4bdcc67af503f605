#pragma once

#include "platform/core/FileStamp.h"

#include <QString>

#include <optional>

// The mark that one process edits a document: an exclusive advisory lock on
// the owner file "~$" + file name beside the document, which holds the login
// name of the editor as UTF-16LE. The owner file exists exactly while the lock
// is held; one left behind by a process that died is taken over. The document
// is named by its canonical path, so a symbolic link leads to the owner file
// beside the file itself; and the document file itself is locked too, so that
// a hard link, which has an owner file of its own, finds the file taken.
class COwnerFileLock
{
  public:
    enum class Status {
        Acquired,
        // Another process holds the document; see holder, "Unknown" when it
        // holds the file under another name.
        HeldElsewhere,
        Error, // the owner file cannot be created or locked
    };
    struct stResult
    {
        Status status = Status::Error;
        QString holder; // the holder's name when held elsewhere
        int error = 0;  // the system's error number of an Error, when it gave one
    };

    COwnerFileLock() = default;
    ~COwnerFileLock();
    COwnerFileLock(const COwnerFileLock &) = delete;
    COwnerFileLock &operator=(const COwnerFileLock &) = delete;
    COwnerFileLock(COwnerFileLock &&other) noexcept;
    COwnerFileLock &operator=(COwnerFileLock &&other) noexcept;

    // Takes the lock of the document at that path, releasing any lock held so
    // far only when the new one was had. Asked again for the path it holds, it
    // follows the file that the path names now.
    stResult TryAcquire(const QString &documentPath);
    // Deletes the owner file and drops the lock; nothing when none is held.
    void Release();

    // A save writes a new file and renames it over the document: the new file
    // is locked, through its descriptor, before the rename ends the old one's
    // cover, and the lock moves to it once the rename is done. False when it
    // cannot be locked. The stamp of what was written is taken here too, while
    // no other program can know the new file.
    bool LockReplacement(int fd);
    void AdoptReplacement();
    void DropReplacement();
    // The stamp of the document file this lock covers; nothing without one.
    // After a save it is the stamp of what the save wrote, so that a change
    // another program makes right after the rename is not taken as the save's.
    std::optional<stFileStamp> DocumentStamp() const;

    bool IsHeld() const { return m_fd >= 0; }
    QString DocumentPath() const { return m_documentPath; }

    // "~$" + file name in the folder of the document, links resolved. Where
    // that name would pass the file system's limit, the name is cut and ends
    // in "~" and a hash of the whole name, the same for every instance.
    static QString OwnerFilePath(const QString &documentPath);
    // The name written in the document's owner file; "Unknown" without one.
    static QString HolderName(const QString &documentPath);

  private:
    // The lock of the file the held path names now, taken anew when another file took its place.
    stResult FollowDocument(const QString &documentPath);

    int m_fd = -1;
    int m_documentFd = -1;    // the document file's own lock; -1 while the file does not exist
    int m_replacementFd = -1; // the lock of a file that is about to replace the document
    std::optional<stFileStamp> m_replacementStamp;
    // What the last save wrote into the file of m_documentFd; nothing before a save.
    std::optional<stFileStamp> m_writtenStamp;
    QString m_documentPath;
    QString m_ownerPath;
};
