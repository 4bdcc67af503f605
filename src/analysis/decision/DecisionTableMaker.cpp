#include "analysis/decision/DecisionTableMaker.h"

#include "analysis/decision/CTableMakerError.h"
#include "analysis/decision/TableMakerSteps.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"

namespace {

const CZupFunction *StartFunction(const CDocumentData &data, const stDecisionTableRequest &request)
{
    const CZupFunction *root = data.functionHolder.GetRoot();
    if (request.scopeMask & DecisionTableScope::AllFunctions)
        return root;
    return request.current ? request.current : root;
}

bool ExpandsFn(int scopeMask)
{
    return (scopeMask & (DecisionTableScope::AllFunctions | DecisionTableScope::CurrentAndDescendants)) != 0;
}

stDecisionTableLayout LayoutOf(const stDecisionTableRequest &request)
{
    stDecisionTableLayout layout;
    layout.consequentOrder = request.consequentOrder;
    layout.antecedentOrder = request.antecedentOrder;
    layout.conclusionsLast = request.conclusionsFirst == 0;
    layout.traceability = request.traceability != 0;
    layout.ifOnly = request.optionIfOnly != 0;
    return layout;
}

// Reduces every group of rules; the progress counts the rules passed in all groups.
void ReduceGrouping(DecisionTableGrouping &grouping, qint64 total, const TableMakerProgress &progress)
{
    qint64 passed = 0;
    for (auto &[member, states] : grouping) {
        for (auto &[state, rules] : states) {
            const auto group = qint64(rules.size());
            OmitRedundancy(rules, [&progress, passed, total](std::size_t reached) {
                ReportTableMakerProgress(progress, passed + qint64(reached), total);
            });
            passed += group;
        }
    }
}

// The tables of the rules collected from the start, in the writer; throws CTableMakerError.
void MakeTables(const CDocumentData &data, const stDecisionTableRequest &request, const CZupFunction &start,
                CCp932CsvWriter &writer)
{
    CDecisionTableRawTable raw(data.functionHolder, data.quantifiers, ExpandsFn(request.scopeMask),
                               request.progress);
    qsizetype index = 0;
    AntecedentSet antecedents;
    raw.CollectRules(start, index, antecedents);
    const auto rules = qint64(raw.Rules().size());
    DecisionTableGrouping grouping =
        GroupRawRules(raw.Rules(), request.optionIfOnly != 0, [&request, rules](std::size_t reached) {
            ReportTableMakerProgress(request.progress, qint64(reached), rules);
        });
    if (request.optionOptimize)
        ReduceGrouping(grouping, rules, request.progress);
    qint64 rows = 0;
    std::vector<DecisionTableCells> tables =
        CDecisionTableMakerPhase3(grouping, LayoutOf(request), [&request, &rows, rules] {
            ReportTableMakerProgress(request.progress, ++rows, rules);
        }).tables;
    if (request.direction == DecisionTableDirection::Column) {
        for (DecisionTableCells &table : tables)
            table = TransposeTable(table);
    }
    WriteCsvTables(tables, writer);
}

} // namespace

stTableMakerOutcome MakeDecisionTable(const CDocumentData &data, const stDecisionTableRequest &request)
{
    CCp932CsvWriter writer;
    if (const CZupFunction *start = StartFunction(data, request)) {
        if (std::optional<stTableMakerOutcome> refusal =
                RefuseStart(data.functionHolder, *start, ExpandsFn(request.scopeMask)))
            return *refusal;
        try {
            MakeTables(data, request, *start, writer);
        } catch (const CTableMakerError &error) {
            return error.code == CTableMakerError::Cancelled ? CancelledOutcome() : TooLargeOutcome(*start);
        }
    }
    return WriteTableMakerFile(writer, request.fileName);
}

void WriteCsvTables(const std::vector<DecisionTableCells> &tables, CCp932CsvWriter &writer)
{
    for (const DecisionTableCells &table : tables) {
        for (const QStringList &row : table)
            writer.AddRow(row);
        writer.AddEmptyLine();
    }
}
