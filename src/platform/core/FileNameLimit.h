#pragma once

#include <QString>

// The longest file name, in bytes of the file system's encoding, that the
// folder's file system takes; the system's own figure where it can be asked.
qsizetype FileNameLimit(const QString &folder);
// Whether a file of that name can be made in the folder.
bool FitsFileNameLimit(const QString &folder, const QString &name);
// The longest path the system opens, in bytes of the file system's encoding.
inline constexpr qsizetype kPathByteLimit = 4095;
// Whether the system can open a file at that path as it is written: the whole path within
// kPathByteLimit bytes and each folder and file name within the file system's name limit.
bool FitsPathLimits(const QString &path);
