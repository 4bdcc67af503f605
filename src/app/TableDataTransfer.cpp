/*
 * Turns a table of cells into two trees of unit functions and such trees back into a table, with
 * the CSV commands around both. On import the cells become one flat list in reading order and a
 * second one sorted by column; matching cells get a common name, and BuildTree then walks each
 * list with a running index, telling headings from cells by isLeaf. Naming has to come before
 * building, since BuildTree takes the names as it finds them. Export lists the functions in
 * outline order, works out a row and a column for each, and reads the cells back from the first
 * tree.
 */
#include "app/TableDataTransfer.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "model/CFunctionHolder.h"
#include "model/CRootImportGuard.h"
#include "model/CZupFunction.h"
#include "model/ContentLineEnds.h"
#include "model/CoreServiceCalls.h"
#include "model/CsvUtilities.h"
#include "model/TextUtilities.h"
#include "settings/ExchangeDialogs.h"
#include "ui/DialogTexts.h"
#include "ui/FileMessages.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace TableDataTransfer {
namespace {

// One cell on its way into or out of the trees. Row 0 and column 0 mark the headings; export also
// uses -1 to keep a tree's top function out of the table.
struct stTableItem
{
    QString label;
    int column = 0;
    int row = 0;
    // On import this depends on the list: a column heading is a leaf among the row items but not
    // among the column items, and a row heading the reverse.
    bool isLeaf = false;
    QString name;
    QString content;
};
using TableItems = QList<stTableItem>;

// The items in reading order: a row heading starts each line, its cells follow.
TableItems RowItems(const QList<QStringList> &table)
{
    TableItems items;
    for (int r = 0; r < table.size(); ++r) {
        QString rowHeading;
        for (int c = 0; c < table[r].size(); ++c) {
            const QString &cell = table[r][c];
            if (c == 0) {
                rowHeading = cell;
                items.append({QString(), 0, r, false, cell, QString()});
            } else {
                items.append({QString(), c, r, true, rowHeading, cell});
            }
        }
    }
    return items;
}

// The same items column by column, each column's heading first.
TableItems ColumnItems(const TableItems &rowItems)
{
    TableItems items = rowItems;
    std::stable_sort(items.begin(), items.end(), [](const stTableItem &a, const stTableItem &b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    });
    // After the sort row 0 comes first in each column, so a heading is known before the cells that
    // take it. The items of column 0 have no content and so end up with an empty name; ImportTable
    // skips them, reusing the last one's place for COLUMN.
    QString columnHeading;
    for (stTableItem &item : items) {
        item.isLeaf = item.row > 0;
        if (item.isLeaf) {
            item.name = columnHeading;
        } else {
            item.name = item.content;
            columnHeading = item.name;
        }
    }
    return items;
}

// Gives the two items of one cell the same name: row heading "Idle" and column heading "Start"
// make "Idle-Start" in both lists. The map holds pointers into columnItems, so that list must not
// grow or shrink while the names are set.
void NameCells(TableItems &rowItems, TableItems &columnItems)
{
    std::map<std::pair<int, int>, stTableItem *> columnCells;
    for (stTableItem &columnItem : columnItems) {
        if (columnItem.isLeaf)
            columnCells.try_emplace({columnItem.column, columnItem.row}, &columnItem);
    }
    for (stTableItem &rowItem : rowItems) {
        if (!rowItem.isLeaf)
            continue;
        const auto found = columnCells.find({rowItem.column, rowItem.row});
        // A column heading is a leaf in the row list only, so it finds no partner and keeps its
        // name.
        if (found == columnCells.end())
            continue;
        stTableItem &columnItem = *found->second;
        rowItem.name = rowItem.name + u'-' + columnItem.name;
        columnItem.name = rowItem.name;
    }
}

// The placements of the two trees alone, the root's included: every cell
// becomes a unit function in each tree but the column headings in the row
// tree and the row headings in the column tree, which ROW and COLUMN replace.
uint64_t PlacementsMade(qsizetype width, qsizetype height)
{
    // For 3 columns and 3 rows: the row tree has 2 rows of a heading and 2 cells (6), the column
    // tree likewise 6, and the root, ROW and COLUMN add 3, which gives 15 = 18 - 3 - 3 + 3.
    // Widening before the multiplication keeps the product in 64 bits.
    return 2 * uint64_t(width) * uint64_t(height) - uint64_t(width) - uint64_t(height) + 3;
}

// A function can have several parents; the first one it is added to stays its primary parent.
void AddChild(CZupFunction &parent, CZupFunction &child)
{
    parent.Children.append(&child);
    if (!child.PrimaryParent)
        child.PrimaryParent = &parent;
}

// Creates the unit functions of the items from index i on under the parent; a
// heading takes the items after it, up to the next heading, as its children.
void BuildTree(CFunctionHolder &holder, const TableItems &items, qsizetype &i, CZupFunction &parent,
               std::set<CZupFunction *> &parents)
{
    parents.insert(&parent);
    while (i < items.size()) {
        const stTableItem &item = items[i];
        CZupFunction *function = holder.CreateFunction(item.name);
        AddChild(parent, *function);
        ++i;
        if (item.isLeaf) {
            function->Contents = WithContentLineEnds(item.content);
            // The last cell before a heading ends this level, so that the next heading becomes a
            // sibling of the current one instead of its child. A heading without cells would take
            // the next heading as its child, which a rectangular table of at least two rows and
            // two columns rules out.
            if (i >= items.size() || !items[i].isLeaf)
                return;
            continue;
        }
        // The index is shared by reference: on return it stands at the first item that the nested
        // call did not use.
        BuildTree(holder, items, i, *function, parents);
    }
}

} // namespace

bool HasData(const QList<QStringList> &table)
{
    if (table.size() < 2 || table.last().size() < 2)
        return false;
    return std::any_of(table.cbegin(), table.cend(), [](const QStringList &row) {
        return std::any_of(row.cbegin(), row.cend(), [](const QString &cell) { return !cell.isEmpty(); });
    });
}

stParsedTable ParseTable(const QString &text)
{
    stParsedTable parsed;
    parsed.rows = ParseCsvText(text);
    // The parser closes the text with one more row; it holds no cell.
    if (!parsed.rows.isEmpty() && parsed.rows.last() == QStringList{QString()})
        parsed.rows.removeLast();
    // Lines that each end with a comma: that comma closes the last cell and opens none.
    const bool closedByComma =
        !parsed.rows.isEmpty() &&
        std::all_of(parsed.rows.cbegin(), parsed.rows.cend(),
                    [](const QStringList &row) { return row.size() > 1 && row.last().isEmpty(); });
    // "A,B,\n1,2,\n" parses to rows of three cells with an empty last one and is cut to two. A
    // single row that ends with text leaves all rows as parsed, and a row of one cell is never
    // emptied.
    if (closedByComma) {
        for (QStringList &row : parsed.rows)
            row.removeLast();
    }
    for (int r = 1; r < parsed.rows.size(); ++r) {
        if (parsed.rows[r].size() != parsed.rows[0].size()) {
            // A quoted cell can span several lines, so the line number is looked up in the text
            // rather than taken from the row index.
            parsed.raggedLine = int(CsvRowFirstLine(text, r + 1));
            break;
        }
    }
    return parsed;
}

bool ImportTable(CDocumentData &data, const QList<QStringList> &table)
{
    if (!HasData(table))
        return false;
    // The last row stands for all of them here, which is why the table has to be rectangular.
    const qsizetype width = table.last().size();
    const qsizetype height = table.size();
    // A table too large for the tree is refused before a cell is looked at.
    if (PlacementsMade(width, height) > TreeLimits::Placements) {
        ShowErrorBox(TreeLimitMessage(TreeLimit::Placements));
        return false;
    }
    TableItems rowItems = RowItems(table);
    TableItems columnItems = ColumnItems(rowItems);
    NameCells(rowItems, columnItems);
    // Rows without cells could leave fewer items than rows, and columnItems[height - 1] is written
    // below. The index width - 1 needs no such test, as the last row alone gives that many items.
    if (height > columnItems.size())
        return false;
    CFunctionHolder &holder = data.functionHolder;
    CZupFunction *root = holder.GetRoot();
    if (!root)
        return false;
    // The guard has to stand before the first change, which is the root's name. When Keep()
    // refuses, the function leaves before Fn lines, views and the modified mark are touched.
    CRootImportGuard guard(holder);
    root->Name = QStringLiteral("ROOT");
    // The last column heading gives up its place to ROW and the last row heading to COLUMN. With 3
    // columns, building starts at index 2, passing over the corner and the first column heading,
    // so the first row heading at index 3 comes right below ROW.
    rowItems[width - 1] = {QString(), 0, 0, false, QStringLiteral("ROW"), QString()};
    columnItems[height - 1] = {QString(), 0, 0, false, QStringLiteral("COLUMN"), QString()};
    // A set, because the root is the parent in both calls and must get its lines only once.
    std::set<CZupFunction *> parents;
    qsizetype i = width - 1;
    BuildTree(holder, rowItems, i, *root, parents);
    i = height - 1;
    BuildTree(holder, columnItems, i, *root, parents);
    if (!guard.Keep())
        return false;
    // The logic of a parent names its children; without the lines its next edit would drop them.
    for (CZupFunction *parent : parents)
        parent->SyncFnLinesWithChildren();
    holder.Update();
    holder.UpdateViews();
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
    return true;
}

// Relies on the outline order: the root, the function of the first tree, then that tree up to
// label "2", where the second tree starts and runs up to label "3". What follows keeps row 0 and
// column 0 and so stays out of the table.
std::optional<QList<QStringList>> ExportRows(CDocumentData &data)
{
    CFunctionHolder::FunctionSet all;
    data.functionHolder.CollectAllFunctions(all);
    std::vector<CZupFunction *> ordered(all.begin(), all.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CZupFunction *a, const CZupFunction *b) { return a->PrecedesInOutline(*b); });
    TableItems items;
    for (const CZupFunction *function : ordered)
        items.append(
            {function->GetLabel(), 0, 0, function->Children.isEmpty(), function->Name, function->Contents});
    const qsizetype n = items.size();
    if (n < 3)
        return std::nullopt;
    const auto labelled = [&items, n](const QString &label, qsizetype from) {
        for (qsizetype j = from; j < n; ++j) {
            if (items[j].label == label)
                return j;
        }
        // Without such a label the end of the list serves as the bound, so the loops below need no
        // special case.
        return n;
    };
    // The first tree gives the rows, each heading followed by its cells.
    items[1].column = -1;
    const qsizetype k = labelled(QStringLiteral("2"), 2);
    qsizetype i = 2;
    // With headings at 2 and 5 and k = 8, items 2 to 4 get row 1 and items 5 to 7 row 2. The inner
    // loop moves i on at least once, so the outer one always ends.
    for (int row = 1; i < k; ++row) {
        items[i].row = row;
        for (int column = 1; ++i < k && items[i].isLeaf; ++column) {
            items[i].column = column;
            items[i].row = row;
        }
    }
    // The second tree gives the columns, each heading followed by its cells.
    if (k < n) {
        items[k].row = -1;
        const qsizetype end = labelled(QStringLiteral("3"), k + 1);
        i = k + 1;
        for (int column = 1; i < end; ++column) {
            items[i].column = column;
            for (int row = 1; ++i < end && items[i].isLeaf; ++row) {
                items[i].column = column;
                items[i].row = row;
            }
        }
    }
    QList<QStringList> rows{{QString()}};
    for (const stTableItem &item : items) {
        if (item.column > 0 && item.row == 0)
            rows[0].append(item.name);
    }
    // Only the first tree supplies cells; the second one has given its column headings above, and
    // its cell contents are not read.
    for (qsizetype j = 0; j < k; ++j) {
        const stTableItem &item = items[j];
        if (item.row <= 0)
            continue;
        if (!item.isLeaf)
            rows.append(QStringList());
        // The writer gives every line feed its CR.
        QString text = item.isLeaf ? item.content : item.name;
        rows.last().append(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    return rows;
}

void OnImportTableData(QWidget *parent)
{
    const QString path = ExchangeDialogs::ChooseCsvFile(parent, true, QString());
    QString text;
    if (path.isEmpty() || !ExchangeDialogs::ReadCsv(path, text))
        return;
    const stParsedTable table = ParseTable(text);
    // This comes before the import because ImportTable takes the width from the last row alone.
    if (table.raggedLine > 0) {
        ExchangeDialogs::RefuseRaggedLine(path, table.raggedLine);
        return;
    }
    if (!HasData(table.rows)) {
        ExchangeDialogs::Inform(FillPlaceholders(
            LanguageText(u"ファイル \"%s\" には表のデータがないため、何も読み込みませんでした。",
                         u"The file \"%s\" holds no table data; nothing was imported."),
            {path}));
        return;
    }
    ImportTable(GetDocumentData(), table.rows);
}

void OnExportTableData(QWidget *parent)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // The rows are built before a file is asked for, so a document that is too small never gets to
    // the dialog.
    const std::optional<QList<QStringList>> rows = ExportRows(GetDocumentData());
    if (!rows) {
        ExchangeDialogs::Inform(catalog.TooFewFunctionsToOutput());
        return;
    }
    const QString path = ExchangeDialogs::ChooseCsvFile(parent, false, QString());
    if (path.isEmpty() || !ConfirmReplacingFile(path))
        return;
    CCp932CsvWriter writer;
    for (const QStringList &row : *rows)
        writer.AddRow(row);
    if (ExchangeDialogs::WriteCsv(writer, path, QString()))
        ExchangeDialogs::Inform(catalog.Exported());
}

} // namespace TableDataTransfer
