#pragma once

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
    // Validates the lines of a file, then applies them; false, with the
    // document unchanged, when the file is refused.
    bool Import(const QStringList &lines);
    // The unit functions grouped by attribute, in the results pane.
    void List();

  private:
    bool Validate(const QStringList &lines);
    void Apply(const QStringList &lines);

    CDocumentData &m_data;
    QStringList m_symbols;
    QStringList m_explanations;
};
