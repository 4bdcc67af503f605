// Times the traceability and function-attribute CSV imports per row.
//
// A generated document of 2,000 and one of 16,000 unit functions is exported
// as each CSV; then every unit function loses its requirement ids and its
// attribute, and the import of the exported file gives them back, so that
// every row is looked up and changed. The figure is the fastest import's time
// per row (the best of a few runs, each from the same stripped document, the
// two sizes taking turns).
// An import that looks each row up by walking the unit functions grows with
// the document; one that scales keeps the time per row level, so the goal is
// the ratio of the larger document's time per row to the smaller's.

#include "BenchSummary.h"
#include "BestTime.h"
#include "DocumentGenerator.h"
#include "model/CAttributeCsv.h"
#include "model/CCp932CsvWriter.h"
#include "model/CTraceabilityMatrix.h"
#include "model/CsvUtilities.h"
#include "model/ExchangeCsv.h"

#include <QCoreApplication>

#include <cstdio>
#include <tuple>

namespace {

constexpr int kSmall = 2000;
constexpr int kLarge = 16000;
// Distinct requirement ids over the document: the matrix has one column each.
constexpr int kIds = 40;
constexpr double kRatioGoal = 1.5;
constexpr int kRuns = 7;

void Prepare(CDocumentData &data, int functions)
{
    // The default attribute definitions FS and SE.
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = functions;
    shape.linesPerFunction = 2;
    DocumentGenerator(shape).Generate(data);
    int index = 0;
    for (auto &[id, function] : data.functionHolder.Functions()) {
        function.Requirements = {QStringLiteral("R%1").arg(index % kIds),
                                 QStringLiteral("R%1").arg((index * 7 + 3) % kIds)};
        function.WorkNum.TypeNo = data.functionTypes[index % data.functionTypes.size()].ID;
        function.WorkNum.Type = data.functionTypes[index % data.functionTypes.size()].mark;
        ++index;
    }
    data.functionHolder.Update();
}

void StripRequirements(CDocumentData &data)
{
    for (auto &[id, function] : data.functionHolder.Functions())
        function.Requirements.clear();
}

void StripAttributes(CDocumentData &data)
{
    for (auto &[id, function] : data.functionHolder.Functions()) {
        function.WorkNum.TypeNo = 0;
        function.WorkNum.Type.clear();
    }
}

// A generated document with its two exported files.
struct stDocument
{
    explicit stDocument(int size) : functions(size)
    {
        Prepare(data, functions);
        CCp932CsvWriter traceability;
        CTraceabilityMatrix(data).BuildExport(traceability);
        CCp932CsvWriter attributes;
        CAttributeCsv(data).BuildExport(attributes);
        traceabilityRecords = ParseCsvRecords(traceability.Text());
        attributeRecords = ParseCsvRecords(attributes.Text());
    }

    // The seconds per row of one import into the stripped document; a refused import counts.
    double TraceabilityImport()
    {
        StripRequirements(data);
        return Seconds([this] { refused += CTraceabilityMatrix(data).Import(traceabilityRecords) ? 0 : 1; }) /
               functions;
    }
    double AttributeImport()
    {
        StripAttributes(data);
        return Seconds([this] { refused += CAttributeCsv(data).Import(attributeRecords) ? 0 : 1; }) /
               functions;
    }

    int functions;
    CDocumentData data;
    QList<QStringList> traceabilityRecords;
    QList<QStringList> attributeRecords;
    int refused = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("CSV imports: time per row of a traceability and an attribute import\n");
    // The two sizes take turns, so that a busy spell of the machine falls on both alike.
    stDocument small(kSmall);
    stDocument large(kLarge);
    const auto [smallTrace, largeTrace] =
        BestSecondsInTurns([&small] { return small.TraceabilityImport(); },
                           [&large] { return large.TraceabilityImport(); }, kRuns);
    const auto [smallAttr, largeAttr] = BestSecondsInTurns(
        [&small] { return small.AttributeImport(); }, [&large] { return large.AttributeImport(); }, kRuns);
    if (small.refused + large.refused > 0)
        std::printf("  %d imports were refused\n", small.refused + large.refused);
    for (const auto &[size, trace, attr] :
         {std::tuple{kSmall, smallTrace, smallAttr}, std::tuple{kLarge, largeTrace, largeAttr}})
        std::printf("%6d unit functions: traceability %.2f us/row, attributes %.2f us/row\n", size,
                    trace * 1e6, attr * 1e6);
    PrintFigure("traceability import per row, 16,000 / 2,000 functions", largeTrace / smallTrace,
                GoalKind::AtMost, kRatioGoal);
    PrintFigure("attribute import per row, 16,000 / 2,000 functions", largeAttr / smallAttr, GoalKind::AtMost,
                kRatioGoal);
    return 0;
}
