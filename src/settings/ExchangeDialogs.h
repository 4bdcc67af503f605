#pragma once

#include "model/CCp932CsvWriter.h"

#include <QString>

class QAbstractButton;
class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the vocabulary, attribute, traceability and process-matrix dialogs share:
// messages through the core services, the CSV file choosers, the documents
// folder, the checked writing and reading of their CSV files, and the rows of
// the matrices' export and import controls.
namespace ExchangeDialogs {

void Inform(const QString &text);
void Warn(const QString &text);
bool AskOkCancel(const QString &text);
bool AskYesNo(const QString &text, bool warning = false);

// The documents folder, without a trailing separator.
QString DocumentsFolder();
// The title the main window shows for the document.
QString DocumentTitle();
// The default export path: documents folder, "/", title, "_", name, ".csv".
QString DefaultExportPath(const QString &name);

// A save (open false) or open dialog for CSV files; empty when cancelled.
QString ChooseCsvFile(QWidget *parent, bool open, const QString &initial);

// The path in the field beside an import or read button. A blank field asks for the file
// through the row's own chooser (browse), which fills the field; empty when none was chosen.
QString PathOrChosenFile(QLineEdit *field, QAbstractButton *browse);

// Keeps the name of a file that the document stores; a new name marks the document
// changed, so that closing it asks to save.
void StoreFileName(QString &stored, const QString &name);

// Writes the CSV text through a temporary file; a failure is shown and gives
// false. Characters CP932 lacks are counted, with the first rows that hold them,
// in the completion message, which names what was exported when the name is not empty.
bool WriteCsv(const CCp932CsvWriter &writer, const QString &path, const QString &exported,
              CCp932CsvWriter::Encoding encoding = CCp932CsvWriter::Encoding::Cp932);
// The decoded text of a CSV file to import; false after a message when it
// cannot be opened, is too large or is in an encoding the program does not read.
bool ReadCsv(const QString &path, QString &text);
// Tells that what was read from the file is now the document's.
void InformImported(const QString &what, const QString &path);
// The refusal of a file whose header or cells do not fit what is imported.
void RefuseLayout(const QString &path, const QString &kind);
void RefuseRaggedLine(const QString &path, int line);

// The ids of a matrix dialog's export and import controls.
struct stExchangeControlIds
{
    int help;
    int exportPath;
    int browseExport;
    int exportButton;
    int importPath;
    int browseImport;
    int importButton;
    int list;
};
struct stExchangeRows
{
    QLabel *help;
    QLineEdit *exportPath;
    QLineEdit *importPath;
    QPushButton *exportButton;
    QPushButton *importButton;
    QPushButton *list;
};
// Lays out rows 0 to 3 of the dialog's grid: the wrapped help text, the export
// path with its browse and export buttons, the import path with its browse and
// import buttons, and the list button. Browsing puts the chosen CSV file into the path.
stExchangeRows AddExchangeRows(QDialog *dialog, QGridLayout *grid, const stExchangeControlIds &ids);
// The close button, which rejects the dialog, in the last column of the row.
void AddCloseButton(QDialog *dialog, QGridLayout *grid, int row);

} // namespace ExchangeDialogs
