#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <unordered_map>

class QFile;

// The text as a spreadsheet must read it: a text that a spreadsheet would take as a
// formula (it begins with "=", "+", "-", "@", a tab or a CR) gets a leading apostrophe, so a
// name planted in a received document cannot run as a formula; so does a text it would
// turn into a value shown otherwise (1.10, 001, +3, 1/2, 1E3, 10%, 12:30, true, full-width
// digits), so that ids and names come back as they were. Numbers a spreadsheet shows as
// written (-5, 12, 0.5), hyphens alone and other texts stay as they are; a text that begins
// with apostrophes before a guarded text gets one more, so that UnguardCsvCell gives every
// text back.
QString GuardCsvCell(const QString &text);
// The text of a cell that GuardCsvCell wrote; any other cell as it stands.
QString UnguardCsvCell(const QString &cell);
// A line of unquoted cells (none holds a comma) with each cell guarded (GuardCsvCell).
QString GuardCsvLine(const QString &line);
// The CSV cell of a text: guarded (GuardCsvCell), quoted, inner quotes doubled, followed by
// a comma. Every cell the program writes ends with a comma, the last of a row included.
QString QuoteCsvField(const QString &text);
// The CSV cell of a label such as 1.10 that always carries one leading apostrophe, the
// spreadsheet's mark for text, whether or not the guard gives it; the readers take off the
// guard's, and the label readers the one that remains. The text begins with no apostrophe.
QString QuoteCsvTextCell(const QString &text);
// 0 when every quote of the text closes; otherwise the line (from 1) where the damage shows:
// where the quoted field opens that runs over the line ends up to the end of the text, as a
// quote left open takes the following rows into one field.
qsizetype UnclosedQuoteLine(const QString &text);
// Appends the fields of one CSV line. A doubled quote inside quotes gives one quote and
// every field is unguarded, so the fields of cells written by QuoteCsvField come back
// unchanged; a line that ends with a comma gives no final empty field.
void SplitCsvLine(QStringList &fields, const QString &line);
// The rows of a CSV text whose lines end in LF or CR LF (quoted fields may span lines; a
// CR LF inside quotes reads as LF, a CR alone stays in its field), each field unguarded
// (UnguardCsvCell). The table always ends with one more row, a single empty field when the
// text ended with a line end.
QList<QStringList> ParseCsvText(QString text);
// The line of the text (from 1) on which row `row` (from 1) of ParseCsvText begins: rows
// after a quoted field with line ends begin further down than their number.
qsizetype CsvRowFirstLine(const QString &text, qsizetype row);
// The records of an exchange file as SplitCsvLine gives its lines, but a quoted field keeps
// its line feeds: an empty last field (the comma that ends every written row) is dropped,
// and the line end after the last record adds no record.
QList<QStringList> ParseCsvRecords(const QString &text);
// Replaces the table by the rows of the whole file (UTF-8; quoted fields may span lines)
// and closes the file. The table always ends with one more row, a single empty field
// when the file ended with a line end.
void ReadCsvFile(QFile &file, QList<QStringList> &table);
// Appends every line of the file from its start, without line ends, and closes the file.
void ReadAllLines(QFile &file, QStringList &lines);
// Writes every text unchanged and in order; the texts carry their own line ends.
void WriteAllLines(QFile &file, const QStringList &lines);

// The document's own forms of the texts an exchange file carries. CP932 writes some
// characters as codes that read back as others ("¥" as a backslash, "〜" as "～", "¬" as "￢",
// CodePage::Cp932ReadBack), so a text of the document comes back from its CP932 file changed;
// the forms give each text read back as the one document text it stands for.
struct stCp932Forms
{
    // The document text by its reading, as it stands in a cell (guarded) and unguarded; an
    // empty text where two document texts read back alike.
    std::unordered_map<QString, QString> byReading;
};
void AddCp932Form(stCp932Forms &forms, const QString &documentText);
// The document text that reads back as the text of the cell; the text itself where no
// document text, or more than one, does.
QString DocumentForm(const stCp932Forms &forms, const QString &read);
