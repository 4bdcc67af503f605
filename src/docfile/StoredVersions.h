#pragma once

#include "model/stDocumentFileSettings.h"
#include "model/stDocumentHeader.h"

#include <QString>

#include <cstdint>

// The major and minor number of a stored version.
struct stVersionNumbers
{
    int32_t major = 0;
    int32_t minor = 0;

    bool operator==(const stVersionNumbers &other) const = default;
};

// The numbers the next stored version proposes, from the newest label and the
// document's version-management flags. Only a proposal: the user may change it.
stVersionNumbers ComputeNextVersionNumbers(const stVersionHistory &history,
                                           const stVersionControlSettings &settings);

// True, after telling the user, when the history already holds as many stored
// versions as a file keeps.
bool RefuseWhenVersionHistoryFull(const stVersionHistory &history);

// Removes one stored version; the later ones move up and the next number stays,
// so numbers are never given twice. The file changes at the next save.
void DeleteStoredVersion(stVersionHistory &history, int index);

// Starts another process of the program that opens the stored version of the
// document file read-only; false when the index is not in use or the process
// could not be started.
bool OpenStoredVersion(const stVersionHistory &history, int index, const QString &documentPath);
