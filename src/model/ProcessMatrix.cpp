/*
 * Writes the process matrix as CSV rows: the document's identity, the headings, then one row per
 * requirement id or unit function. The requested row kind decides the leading columns, and the
 * process names follow them as headings. The traceability matrix is collected first and supplies
 * both the ids and the function rows.
 */
#include "model/ProcessMatrix.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "model/CTraceabilityMatrix.h"
#include "model/ExchangeCsv.h"

// Replaces the whole list, so names already in it are lost.
void SetDefaultProcessNames(QStringList &names)
{
    names = {QStringLiteral("課題検討"),   QStringLiteral("要求定義"),   QStringLiteral("機能仕様作成"),
             QStringLiteral("詳細設計"),   QStringLiteral("実装"),       QStringLiteral("単体テスト"),
             QStringLiteral("結合テスト"), QStringLiteral("総合テスト"), QStringLiteral("妥当性確認")};
}

void BuildProcessMatrix(CDocumentData &data, ProcessMatrixRows rows, CCp932CsvWriter &out)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    CTraceabilityMatrix matrix(data);
    matrix.Collect();
    out.AddRow(DocumentIdentityCells(data));
    QStringList headings;
    switch (rows) {
    case ProcessMatrixRows::Requirements:
        headings = {catalog.RequirementPlural()};
        break;
    case ProcessMatrixRows::Functions:
        headings = {catalog.OutlineNumber(), catalog.FunctionName()};
        break;
    case ProcessMatrixRows::Both:
        headings = {catalog.OutlineNumber(), catalog.FunctionName(), catalog.RequirementPlural()};
        break;
    }
    // Process names add headings only; the rows below end before these columns, which leaves them
    // empty.
    for (const QString &name : data.processNames.names)
        headings.append(name);
    out.AddRow(headings);
    if (rows == ProcessMatrixRows::Requirements) {
        for (const QString &id : matrix.Ids())
            out.AddRow({id});
        return;
    }
    for (const stTraceabilityRow &row : matrix.Rows()) {
        QStringList cells{row.function->Name};
        if (rows == ProcessMatrixRows::Both) {
            QString ids;
            // Each id is followed by a blank, the last one too, so a function with two ids gets a
            // cell such as "A B " and one without ids an empty cell that keeps the columns
            // aligned.
            for (const QString &id : row.ownIds)
                ids += id + u' ';
            cells.append(ids);
        }
        // The label goes in apart from the other cells and stands for the outline number heading,
        // which is why cells starts with the name.
        out.AddLabelledRow(row.function->GetLabel(), cells);
    }
}
