#pragma once

#include <QList>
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
    // Takes the records of a file (ParseCsvRecords); false, with nothing changed, when
    // the file is empty, declined or has no requirement header. A row whose label names
    // no unit function, or one named before, is reported.
    bool Import(const QList<QStringList> &records);

  private:
    void Apply(const QList<QStringList> &records, const QStringList &header);

    CDocumentData &m_data;
    std::vector<stTraceabilityRow> m_rows;
    QStringList m_ids;
};
