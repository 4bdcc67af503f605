#pragma once

#include <QString>

class QWidget;

// Commands of the main frame that write the whole document somewhere else.
namespace DocumentCommands {

// Asks for a file and writes the document there in the older format. The held
// file, the caption and the modified flag stay as they are.
void OnExportOlderFormat(QWidget *parent);
// Writes the older format through a temporary file; a failure is shown and
// leaves an existing file as it was.
bool ExportOlderFormat(const QString &path);

} // namespace DocumentCommands
