#pragma once

#include "analysis/decision/CDecisionTableMakerPhase3.h"
#include "analysis/decision/TableMakerSteps.h"
#include "analysis/decision/stTableMakerOutcome.h"

#include <QString>

#include <functional>
#include <span>
#include <vector>

class CCp932CsvWriter;
class CDocumentData;
class CZupFunction;

// Bits of the scope mask; neither bit: the current unit function alone, without its callees.
namespace DecisionTableScope {
inline constexpr int AllFunctions = 1;
inline constexpr int CurrentAndDescendants = 16;
} // namespace DecisionTableScope

namespace DecisionTableDirection {
inline constexpr int Column = 0;
inline constexpr int Row = 1;
} // namespace DecisionTableDirection

struct stDecisionTableRequest
{
    int scopeMask = DecisionTableScope::AllFunctions;
    // The unit function of the active function window; null: the root.
    const CZupFunction *current = nullptr;
    QString fileName;
    int direction = DecisionTableDirection::Row;
    int conclusionsFirst = 1;
    int optionOptimize = 1;
    int optionIfOnly = 0;
    int consequentOrder = DecisionTableOrder::Positional;
    int antecedentOrder = DecisionTableOrder::Positional;
    int traceability = 0;
    // Told the lines walked while the rules are collected (no total), then, of all rules,
    // the rules filed by their conclusions and passed by the reduction, then twice the rules
    // left as their tables are laid out and written, then the characters encoded and the
    // bytes written; false stops the run.
    TableMakerProgress progress;
    // Told as each stage of the run begins.
    TableMakerStageBegun stageBegun;
};

// Collects the rules from the start, groups and reduces them, lays the tables out and
// writes them into one CSV file. The file is touched only when everything before
// succeeded, and replaced as a whole; a run the progress stops touches nothing.
stTableMakerOutcome MakeDecisionTable(const CDocumentData &data, const stDecisionTableRequest &request);

// Every table row by row, each followed by an empty line; rowWritten is called after each row.
void WriteCsvTables(std::span<const DecisionTableCells> tables, CCp932CsvWriter &writer,
                    const std::function<void()> &rowWritten = {});
