#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Lets `write` fill a temporary file beside the target, and renames it over the
// target only when every write succeeded (`write` returns false when one
// failed); on any failure the target keeps its previous content and
// errorString says why, in the user's language. The new file takes over the
// mode, group and, where the system permits, the owner of the file it
// replaces, and the folder is synced after the rename, so that the new name
// survives a power loss. `beforeReplace`, when given, gets the new file's
// descriptor once everything is written and synced to the disk, just before
// the rename; false abandons the save with errno saying why.
bool SaveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write,
                        QString *errorString, const std::function<bool(int fd)> &beforeReplace = {});

// A new empty file beside the file at path (beside the file a symbolic link names), under
// a short name of its own and the rights new files get; empty, with errorString saying why,
// when none can be made.
QString CreateFileBeside(const QString &path, QString *errorString);
// Puts a file written to the end in place of the file at path: once isWhole, given the file
// open for reading, finds it whole, it is synced to the disk, given the attributes of the
// file it replaces and takes that file's name, and the folder is synced. On failure the
// written file is removed, the file at path is left as it was, and errorString says why
// (what isWhole put there when it refused the file).
bool ReplaceFileWith(const QString &written, const QString &path, QString *errorString,
                     const std::function<bool(int fd, QString *reason)> &isWhole);
