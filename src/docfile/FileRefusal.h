#pragma once

#include "platform/core/RegularFile.h"

#include <QString>

// The message for a file refused for what it is (not a regular file) or for
// its size, the cap it was read under; empty for any other outcome.
QString FileRefusalMessage(const QString &path, FileReadStatus status, int64_t maxBytes = kMaxWholeFileBytes);
// Why the file cannot be read as a whole, naming it: not there, a loop of links, no
// permission, not a regular file; empty when it can be read.
QString FileOpenRefusal(const QString &path);
