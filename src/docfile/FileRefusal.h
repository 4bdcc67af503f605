#pragma once

#include "platform/core/RegularFile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The message for a file refused for what it is (not a regular file) or for
// its size, the cap it was read under; empty for any other outcome.
QString FileRefusalMessage(const QString &path, FileReadStatus status, int64_t maxBytes = kMaxWholeFileBytes);

// Why a file that should hold CP932 text does not, without the file's name: the
// line of its first byte that is no CP932 character, or, for a file written in
// UTF-8 (which CP932 would read as other characters), its first line beyond
// ASCII. Empty when the bytes are CP932 text; decoded is CodePage::FromCp932(bytes).
QString NotCp932Reason(QByteArrayView bytes, QStringView decoded);
