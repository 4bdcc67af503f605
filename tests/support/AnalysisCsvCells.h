#pragma once

#include "model/CCp932CsvWriter.h"

// The cells of an analysis CSV file as a user sees them in a spreadsheet: every cell
// is written followed by ",", so the empty field after the last comma of a row is
// dropped.
inline QList<QStringList> AnalysisCsvCells(const QString &path)
{
    QList<QStringList> rows = ReadCp932CsvFile(path).table;
    for (QStringList &row : rows) {
        if (row.size() > 1 && row.last().isEmpty())
            row.removeLast();
    }
    return rows;
}
