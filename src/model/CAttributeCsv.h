#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class CCp932CsvWriter;
class CDocumentData;
class CZupFunction;

// Every unit function of the document: placed ones in outline order, then the
// unplaced ones by their number.
std::vector<CZupFunction *> FunctionsInOutlineOrder(CDocumentData &data);

// The function-attribute matrix: unit functions against the document's
// attribute definitions, exported, imported back and listed. Questions,
// refusals and the change log go through the core services.
class CAttributeCsv
{
  public:
    explicit CAttributeCsv(CDocumentData &data);

    void BuildExport(CCp932CsvWriter &out);
    // Validates the records of a file (ParseCsvRecords), then applies them;
    // false, with the document unchanged, when the file is refused. A row
    // whose label names no unit function, or one named before, is reported.
    bool Import(const QList<QStringList> &records);
    // The unit functions grouped by attribute, in the results pane.
    void List();

  private:
    bool Validate(const QList<QStringList> &records);
    void Apply(const QList<QStringList> &records);

    CDocumentData &m_data;
    QStringList m_symbols;
    QStringList m_explanations;
};
