/*
 * Runs a decision-table request from the choice of a start function to the finished CSV file.
 * MakeDecisionTable refuses an unfit start, then MakeTables collects the raw rules, files them by
 * conclusion, reduces them if asked and lays out one table at a time into the writer.
 * WriteTableMakerFile comes last, so a refused, stopped or oversized walk ends before the output
 * file is opened. The steps inside MakeTables stop by throwing CTableMakerError, which is caught
 * only in MakeDecisionTable.
 */
#include "analysis/decision/DecisionTableMaker.h"

#include "analysis/decision/CTableMakerError.h"
#include "analysis/decision/TableMakerSteps.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"

namespace {

const CZupFunction *StartFunction(const CDocumentData &data, const stDecisionTableRequest &request)
{
    const CZupFunction *root = data.functionHolder.GetRoot();
    // AllFunctions wins over the current function: a mask of 17 (1 and 16) starts at the root even
    // when current is set.
    if (request.scopeMask & DecisionTableScope::AllFunctions)
        return root;
    return request.current ? request.current : root;
}

bool ExpandsFn(int scopeMask)
{
    // RefuseStart and the raw table must both get this answer, so that the lines checked are the
    // lines walked. A mask of 0 leaves the callees out.
    return (scopeMask & (DecisionTableScope::AllFunctions | DecisionTableScope::CurrentAndDescendants)) != 0;
}

stDecisionTableLayout LayoutOf(const stDecisionTableRequest &request)
{
    stDecisionTableLayout layout;
    layout.consequentOrder = request.consequentOrder;
    layout.antecedentOrder = request.antecedentOrder;
    // The request says "first" and the layout says "last", so the flag is inverted: the default 1
    // gives false.
    layout.conclusionsLast = request.conclusionsFirst == 0;
    layout.traceability = request.traceability != 0;
    layout.ifOnly = request.optionIfOnly != 0;
    return layout;
}

void BeginDecisionTableStage(const stDecisionTableRequest &request, TableMakerStage stage)
{
    if (request.stageBegun)
        request.stageBegun(stage);
}

// Reduces every group of rules; the progress counts the rules passed in all groups.
void ReduceGrouping(DecisionTableGrouping &grouping, qint64 total, const TableMakerProgress &progress)
{
    qint64 passed = 0;
    for (auto &[member, states] : grouping) {
        for (auto &[state, rules] : states) {
            // The size is taken before the reduction, which works on the list in place. The total
            // counts unreduced rules, so adding the size afterwards would leave the progress
            // short.
            const auto group = qint64(rules.size());
            // The closure copies passed, the rules of the groups already done. With groups of 3
            // and 5 rules, the second group reports figures from 3 up to 8.
            OmitRedundancy(rules, [&progress, passed, total](std::size_t reached) {
                ReportTableMakerProgress(progress, passed + qint64(reached), total);
            });
            passed += group;
        }
    }
}

// The rules collected from the start, filed by their conclusions; throws CTableMakerError.
// The raw rules go as they are filed.
DecisionTableGrouping CollectDecisionTableGrouping(const CDocumentData &data,
                                                   const stDecisionTableRequest &request,
                                                   const CZupFunction &start, qint64 &rules)
{
    BeginDecisionTableStage(request, TableMakerStage::Collect);
    CDecisionTableRawTable raw(data.functionHolder, data.quantifiers, ExpandsFn(request.scopeMask),
                               request.progress);
    qsizetype index = 0;
    AntecedentSet antecedents;
    raw.CollectRules(start, index, antecedents);
    // The count is set before the rules are taken out of the raw table, and before the closure
    // below copies it as its total.
    rules = qint64(raw.Rules().size());
    BeginDecisionTableStage(request, TableMakerStage::Group);
    return GroupRawRules(raw.TakeRules(), request.optionIfOnly != 0, [&request, rules](std::size_t reached) {
        ReportTableMakerProgress(request.progress, qint64(reached), rules);
    });
}

qint64 CountGroupedRules(const DecisionTableGrouping &grouping)
{
    // Called after the optional reduction, so the count is of the rules the layout will really
    // visit. Groups of 3 and 4 remaining rules give 7, and so 14 visits.
    qint64 rules = 0;
    for (const auto &[member, states] : grouping) {
        for (const auto &[state, stateRules] : states)
            rules += qint64(stateRules.size());
    }
    return rules;
}

// The tables of the rules collected from the start, in the writer, one table at a time;
// throws CTableMakerError.
void MakeTables(const CDocumentData &data, const stDecisionTableRequest &request, const CZupFunction &start,
                CCp932CsvWriter &writer)
{
    qint64 rules = 0;
    DecisionTableGrouping grouping = CollectDecisionTableGrouping(data, request, start, rules);
    // Without the option the Reduce stage is not announced, and the layout gets the groups as they
    // were filed.
    if (request.optionOptimize) {
        BeginDecisionTableStage(request, TableMakerStage::Reduce);
        ReduceGrouping(grouping, rules, request.progress);
    }
    BeginDecisionTableStage(request, TableMakerStage::Layout);
    // Each rule is met twice, as its table's columns are gathered and as its row is made;
    // the rows written are told at the figure reached.
    const qint64 visits = 2 * CountGroupedRules(grouping);
    // Both closures below hold this counter by reference. Only the phase's callback advances it; a
    // written row repeats the current figure, which still gives the user a chance to stop the run.
    qint64 visited = 0;
    const auto report = [&request, &visited, visits] {
        ReportTableMakerProgress(request.progress, visited, visits);
    };
    const CDecisionTableMakerPhase3 phase(LayoutOf(request), [&visited, &report] {
        ++visited;
        report();
    });
    phase.MakeTables(grouping, [&request, &writer, &report](DecisionTableCells &&table) {
        // The layout makes a row for each rule, so only the Column direction needs transposing.
        if (request.direction == DecisionTableDirection::Column)
            table = TransposeTable(table);
        // The single table is passed as a span of one and is gone when the callback returns, so
        // the cells of all tables are not held at once.
        WriteCsvTables({&table, 1}, writer, report);
    });
}

} // namespace

stTableMakerOutcome MakeDecisionTable(const CDocumentData &data, const stDecisionTableRequest &request)
{
    CCp932CsvWriter writer;
    // With neither a current function nor a root there is nothing to walk, and the writer goes on
    // to the file step without rows.
    if (const CZupFunction *start = StartFunction(data, request)) {
        // This has to precede the walk, which follows Fn lines by recursion and relies on their
        // forming no loop.
        if (std::optional<stTableMakerOutcome> refusal =
                RefuseStart(data.functionHolder, *start, ExpandsFn(request.scopeMask)))
            return *refusal;
        try {
            MakeTables(data, request, *start, writer);
        } catch (const CTableMakerError &error) {
            // Any code but Cancelled becomes TooLarge; a loop was already refused above.
            return error.code == CTableMakerError::Cancelled ? CancelledOutcome() : TooLargeOutcome(*start);
        }
    }
    return WriteTableMakerFile(std::move(writer), request.fileName, request.progress, request.stageBegun);
}

void WriteCsvTables(std::span<const DecisionTableCells> tables, CCp932CsvWriter &writer,
                    const std::function<void()> &rowWritten)
{
    // The empty line also follows the last table, so tables written by separate calls stay apart.
    for (const DecisionTableCells &table : tables) {
        for (const QStringList &row : table) {
            writer.AddRow(row);
            if (rowWritten)
                rowWritten();
        }
        writer.AddEmptyLine();
    }
}
