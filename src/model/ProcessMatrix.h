#pragma once

#include <QString>
#include <QStringList>

class CCp932CsvWriter;
class CDocumentData;

// The process matrix: rows of unit functions, requirement ids or both against
// the document's sixteen process names, cells left for a spreadsheet.
enum class ProcessMatrixRows {
    Requirements = 0, // one row per requirement id
    Functions = 1,    // one row per unit function
    Both = 2,         // one row per unit function with its requirement ids
};

// The nine default process names.
void SetDefaultProcessNames(QStringList &names);
void BuildProcessMatrix(CDocumentData &data, ProcessMatrixRows rows, CCp932CsvWriter &out);
