#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CCp932CsvWriter;
class CDocumentData;
class CZupFunction;

// One unit function's row of the traceability matrix.
struct stTraceabilityRow
{
    CZupFunction *function = nullptr;
    QStringList ownIds;
    QStringList effectiveIds;
};

// Requirement ids against unit functions: exported as CSV, listed in the
// results pane, and imported back, which replaces the own ids of every unit
// function the file names. Questions and logs go through the core services.
class CTraceabilityMatrix
{
  public:
    explicit CTraceabilityMatrix(CDocumentData &data);

    // The rows of every unit function in outline order and the own ids, each once, as first met.
    void Collect();
    const std::vector<stTraceabilityRow> &Rows() const { return m_rows; }
    const QStringList &Ids() const { return m_ids; }

    void BuildExport(CCp932CsvWriter &out);
    void List();
    // False, with nothing changed, when the file is empty, declined or has no requirement header.
    bool Import(const QStringList &lines);

  private:
    void Apply(const QStringList &lines, const QStringList &header);

    CDocumentData &m_data;
    std::vector<stTraceabilityRow> m_rows;
    QStringList m_ids;
};
