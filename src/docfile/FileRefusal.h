#pragma once

#include "platform/core/RegularFile.h"

#include <QString>

// The message for a file refused for what it is (not a regular file) or for
// its size, the cap it was read under; empty for any other outcome.
QString FileRefusalMessage(const QString &path, FileReadStatus status, int64_t maxBytes = kMaxWholeFileBytes);
