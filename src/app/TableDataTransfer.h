#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CDocumentData;
class QWidget;

// A table of cells (first line: column headings, first column: row headings)
// as unit functions and back. The import adds under the root a tree "ROW",
// one unit function per row holding that row's cells, and a tree "COLUMN",
// one per column holding its cells; a cell becomes two unit functions named
// "<row heading>-<column heading>" with the cell as their content.
namespace TableDataTransfer {

// A table holds data when it has a heading line, a row and two columns, and some
// cell, heading or not, holds text.
bool HasData(const QList<QStringList> &table);
// Builds both trees from a rectangular table; false, with nothing changed, when it
// holds no data.
// The parents get Fn lines for their new children and the document is
// marked modified. A table whose trees would carry the document past a tree
// limit is refused with the limit's message (false) and changes nothing.
bool ImportTable(CDocumentData &data, const QList<QStringList> &table);
// The table a document built by ImportTable gives back, its corner cell
// empty; nothing when the document has fewer than three unit functions.
std::optional<QList<QStringList>> ExportRows(CDocumentData &data);

// The rows of a CSV text, a comma that ends every line closing its last cell,
// when every row has as many cells as the first; else the 1-based number of
// the first line that differs.
struct stParsedTable
{
    QList<QStringList> rows;
    int raggedLine = 0;
};
stParsedTable ParseTable(const QString &text);

// The commands: a file dialog, then the import or export with its messages.
void OnImportTableData(QWidget *parent);
void OnExportTableData(QWidget *parent);

} // namespace TableDataTransfer
