#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// The one door for every file the program writes. `write` fills a new file in the target's
// folder: an unnamed one where the file system has them, so that a killed process leaves
// nothing behind, else one under the program's own name for such files (".~zup" and 16
// hexadecimal digits), which the next write there removes as a leftover; never a name of
// another pattern. Every write, the flush and the file's final size are checked (`write`
// returns false when one of its writes failed, and a failed write it ignored is caught all
// the same), the file is synced to the disk and only then renamed over the target. On any
// failure the target keeps its previous content, the new file is gone, and errorString says
// why, in the user's language (a full disk as such). The new file takes over the mode, group
// and, where the system permits, the owner of the file it replaces, and the folder is synced
// after the rename, so that the new name survives a power loss. A symbolic link at the path
// is followed to the file it names, also one still missing (FileAWriteReplaces).
// `beforeReplace`, when given, gets the new file's descriptor once everything is written and
// synced to the disk, just before the rename; false abandons the save with errno saying why.
// The program's own files left beside the target by a write that never ended (a killed save
// or print) are removed first (RemoveLeftoversBeside).
bool SaveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write,
                        QString *errorString, const std::function<bool(int fd)> &beforeReplace = {});

// The door for a writer that has the whole content: writes the bytes through
// SaveFileAtomically and, when that fails, tells the user once, in the interface language,
// with the file's name, the reason and that a file there before is left as it was; false then.
bool WriteWholeFile(const QString &path, const QByteArray &bytes);
// The same for a writer that writes into the device; `write` returns false when a write failed.
bool WriteWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write);

// The same without telling, for a writer off the interface thread or under a progress
// window: on failure message gets what WriteWholeFile would show, for the caller to show.
bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *message);

// The message WriteWholeFile shows when it fails; a folder at the name is said as such.
QString CannotWriteFileMessage(const QString &path, const QString &reason);

// The file a write to path replaces, the one rule of every writer and print: a symbolic
// link is followed, link after link, to the file it names, also when that file is missing;
// a loop of links leaves the path as it is. An absolute path.
QString FileAWriteReplaces(const QString &path);
// Whether saves may make their new file without a name where the file system has such files
// (the default); off, every save writes as on a file system without them.
void UseUnnamedNewFiles(bool use);

// A new empty file beside the file at path (beside the file a symbolic link names), under
// the program's own name for such files and the rights new files get; empty, with
// errorString saying why, when none can be made. With lock given the file stays open and
// locked under the descriptor put there, which the caller closes once the file has taken
// the target's name or is removed: no later write there takes it for a leftover meanwhile.
QString CreateFileBeside(const QString &path, QString *errorString, int *lock = nullptr);
// Puts a file written to the end in place of the file at path: once isWhole, given the file
// open for reading, finds it whole, it is synced to the disk, given the attributes of the
// file it replaces and takes that file's name, and the folder is synced. On failure the
// written file is removed, the file at path is left as it was, and errorString says why
// (what isWhole put there when it refused the file).
bool ReplaceFileWith(const QString &written, const QString &path, QString *errorString,
                     const std::function<bool(int fd, QString *reason)> &isWhole);

// Removes the files of the program's own name pattern beside the file at path that a
// write left behind when its process was killed: regular files of this user, unlocked, and
// untouched for a few minutes. Another program's files, and a file a live write of this or
// another instance holds, are never touched.
void RemoveLeftoversBeside(const QString &path);
// Whether the file name is of the program's own pattern for the files it writes beside a target.
bool IsOwnFileBesideName(const QString &name);
