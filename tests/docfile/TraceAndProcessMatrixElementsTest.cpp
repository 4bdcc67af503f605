/*
 * Checks the trace table and flowchart table readers against the cases of an XML file, as a full
 * read and as an import. Each read goes into a record that already holds values, so a comparison
 * of the whole record shows both what was replaced and what was left alone.
 */
#include "docfile/settings/TraceAndProcessMatrixElements.h"

#include "SettingsCases.h"

#include <gtest/gtest.h>

namespace {

// Joins both records so that one == covers all that the two readers may touch.
struct FileNamesAndProcesses
{
    stTraceFileNames names;
    stProcessNames processes;

    bool operator==(const FileNamesAndProcesses &other) const = default;
};

FileNamesAndProcesses Before()
{
    FileNamesAndProcesses before;
    before.names = {"old out", "old in", "attribute out", "attribute in", "old matrix", 1};
    before.processes.names.back() = QStringLiteral("kept");
    return before;
}

// The two attribute names repeat those of Before, since these reads must leave them as they were.
stTraceFileNames Names(const QString &traceOut, const QString &traceIn, const QString &matrix, int32_t rows)
{
    return {traceOut, traceIn, "attribute out", "attribute in", matrix, rows};
}

FileNamesAndProcesses Expected(const stTraceFileNames &names, const QStringList &firstProcesses)
{
    FileNamesAndProcesses expected{names, Before().processes};
    // Fills from the front and leaves later names as Before set them; an empty list therefore
    // expects the last name to stay "kept".
    for (qsizetype i = 0; i < firstProcesses.size(); ++i)
        expected.processes.names[size_t(i)] = firstProcesses[i];
    return expected;
}

QStringList ValuesProcesses()
{
    // Sixteen names in all: one of 64 letters, then p1 to p15.
    QStringList names{QString(64, u'n')};
    for (int i = 1; i <= 15; ++i)
        names.append(QStringLiteral("p%1").arg(i));
    return names;
}

void ReadBoth(pugi::xml_node environment, FileNamesAndProcesses &record, bool fullRead)
{
    ReadTraceTable(environment, "TraceTable", record.names, fullRead);
    ReadFlowchartTable(environment, record.names, record.processes, fullRead);
}

} // namespace

TEST(TraceAndProcessMatrixElementsTest, FullReadCases)
{
    const SettingsCases cases("trace-and-process-matrix.xml");
    const FileNamesAndProcesses before = Before();
    const auto read = [](pugi::xml_node environment, FileNamesAndProcesses &record) {
        ReadBoth(environment, record, true);
    };
    ExpectReadCases(
        cases, before, read,
        std::vector<ReadCase<FileNamesAndProcesses>>{
            {"absent", before},
            {"empty", Expected(Names("", "", "", 0), {})},
            {"missing", Expected(Names("trace-out.csv", "", "", 0), {"一", "", "三"})},
            {"values", Expected(Names("出力.csv", "入力.csv", "matrix.csv", 1), ValuesProcesses())},
        });
}

// Taking over another document's settings keeps this document's file names
// but takes the rows choice and the process names.
TEST(TraceAndProcessMatrixElementsTest, ImportKeepsTheFileNames)
{
    const SettingsCases cases("trace-and-process-matrix.xml");
    FileNamesAndProcesses record = Before();
    ReadBoth(cases.Environment("values"), record, false);
    EXPECT_TRUE(record == Expected(Names("old out", "old in", "old matrix", 1), ValuesProcesses()));
}
