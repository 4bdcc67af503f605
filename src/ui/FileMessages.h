#pragma once

#include <QString>

// The messages that tell the user what became of a file the program wrote.
void ShowExportedToFileMessage(const QString &file, const QString &what);
void ShowPrintedToFileMessage(const QString &file);
void ShowCannotWriteFileMessage(const QString &file);
