#pragma once

#include <QString>

class QWidget;

// What the export dialogs share besides the exchange dialogs' messages.
namespace ExportDialogs {

// The length of a path field: it keeps any path the system opens whole, so that a chosen
// path is never cut; RefuseTooLongPath judges it when the path is used.
inline constexpr int kPathFieldLength = 32767;

// A save dialog with the catalogue's filter text and default suffix; empty when cancelled.
QString ChooseSaveFile(QWidget *parent, const QString &filter, const QString &suffix, const QString &initial);
// The name of the document file without its folder and extension, so that
// default export names carry neither ".zup" nor the read-only mark; for a new
// document the catalogue's "New".
QString DocumentBaseName();
// documents folder, "/", the text; its characters made fit for a file name.
QString InDocumentsFolder(const QString &name);
// Tells the application that the document changed.
void MarkDocumentModified();

} // namespace ExportDialogs
