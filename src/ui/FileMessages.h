#pragma once

#include <QString>

// The messages that tell the user what became of a file the program wrote.
void ShowExportedToFileMessage(const QString &file, const QString &what);
void ShowPrintedToFileMessage(const QString &file);
void ShowCannotPrintToFileMessage(const QString &file, const QString &reason);
// Tells the user and answers true when the system cannot open a file at the path as it is
// written (FitsPathLimits), so that nothing is written at a shortened path in its place.
bool RefuseTooLongPath(const QString &file);
// Tells the user and answers true when the name given for a file to write is a folder's,
// where a symbolic link leads too (FileAWriteReplaces): nothing is written there.
bool RefuseFolderName(const QString &file);
// Asks before a write replaces the file at the path; true when it may be written. A folder
// at the name is refused as such (RefuseFolderName), without asking.
bool ConfirmReplacingFile(const QString &file);
