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

} // namespace

stTableMakerOutcome MakeDecisionTable(const CDocumentData &data, const stDecisionTableRequest &request)
{
    CCp932CsvWriter writer;
    const CZupFunction *start = StartFunction(data, request);
    if (start) {
        const bool expandFn = ExpandsFn(request.scopeMask);
        if (std::optional<stTableMakerOutcome> refusal = RefuseStart(data.functionHolder, *start, expandFn))
            return *refusal;
        CDecisionTableRawTable raw(data.functionHolder, data.quantifiers, expandFn);
        try {
            qsizetype index = 0;
            AntecedentSet antecedents;
            raw.CollectRules(*start, index, antecedents);
        } catch (const CTableMakerError &) {
            return TooLargeOutcome(*start);
        }
        DecisionTableGrouping grouping = GroupRawRules(raw.Rules(), request.optionIfOnly != 0);
        if (request.optionOptimize) {
            for (auto &[member, states] : grouping) {
                for (auto &[state, rules] : states)
                    OmitRedundancy(rules);
            }
        }
        std::vector<DecisionTableCells> tables =
            CDecisionTableMakerPhase3(grouping, LayoutOf(request)).tables;
        if (request.direction == DecisionTableDirection::Column) {
            for (DecisionTableCells &table : tables)
                table = TransposeTable(table);
        }
        WriteCsvTables(tables, writer);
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
