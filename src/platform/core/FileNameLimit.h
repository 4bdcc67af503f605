#pragma once

#include <QString>

// The longest file name, in bytes of the file system's encoding, that the
// folder's file system takes; the system's own figure where it can be asked.
qsizetype FileNameLimit(const QString &folder);
// Whether a file of that name can be made in the folder.
bool FitsFileNameLimit(const QString &folder, const QString &name);
