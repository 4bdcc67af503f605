#pragma once

#include "platform/core/RegularFile.h"

#include <QString>

// The message for a file refused for what it is (not a regular file) or for
// its size; empty for any other outcome.
QString FileRefusalMessage(const QString &path, FileReadStatus status);
