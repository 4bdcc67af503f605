#pragma once

#include <QString>

class CZupFunction;

// How a run of the decision-table maker or the test-specification generator ended. The
// makers show no boxes; the dialogs turn the outcome into messages.
enum class TableMakerStatus {
    Written,
    FnLoop,       // the Fn lines reachable from the start form a loop; nothing was touched
    BadStructure, // a block lacks its middle or closing line; nothing was touched
    TooLarge,     // the walk passed the expansion cap; nothing was touched
    TooDeep,      // the walk would nest deeper than MaxLogicNesting; nothing was touched
    CannotWrite,  // the file could not be written; an existing file is unchanged
    Cancelled,    // the user stopped the run; nothing was touched
};

struct stTableMakerOutcome
{
    TableMakerStatus status = TableMakerStatus::Written;
    // The name the file was written or meant to be written under (".csv" appended).
    QString fileName;
    // Characters the code page lacks, each written as "?", and the warning that names them.
    int replaced = 0;
    QString lossWarning;
    // The system's reason when the file could not be written.
    QString error;
    // BadStructure: the unit function and its 1-based line; TooLarge and TooDeep: the start.
    const CZupFunction *function = nullptr;
    int line = 0;
};

// The message of a BadStructure, TooLarge or TooDeep outcome in the catalogue's language; empty
// for the other outcomes, whose messages differ between the two makers.
QString DescribeRefusal(const stTableMakerOutcome &outcome);
