#include "analysis/decision/TableMakerSteps.h"

#include "analysis/ExpansionLimit.h"
#include "analysis/decision/BlockStructure.h"
#include "analysis/decision/CTableMakerError.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCp932CsvWriter.h"
#include "model/CFunctionHolder.h"

std::optional<stTableMakerOutcome> RefuseStart(const CFunctionHolder &holder, const CZupFunction &start,
                                               bool followFn)
{
    stTableMakerOutcome outcome;
    if (holder.DetectFnCycle(&start, {})) {
        outcome.status = TableMakerStatus::FnLoop;
        return outcome;
    }
    const std::optional<stBlockFault> fault = FindBlockFault(holder, start, followFn);
    if (!fault)
        return std::nullopt;
    outcome.status = TableMakerStatus::BadStructure;
    outcome.function = fault->function;
    outcome.line = int(fault->line + 1);
    return outcome;
}

void ReportTableMakerProgress(const TableMakerProgress &progress, qint64 done, qint64 total)
{
    if (progress && !progress(done, total))
        throw CTableMakerError{CTableMakerError::Cancelled};
}

stTableMakerOutcome CancelledOutcome()
{
    stTableMakerOutcome outcome;
    outcome.status = TableMakerStatus::Cancelled;
    return outcome;
}

stTableMakerOutcome TooLargeOutcome(const CZupFunction &start)
{
    stTableMakerOutcome outcome;
    outcome.status = TableMakerStatus::TooLarge;
    outcome.function = &start;
    return outcome;
}

stTableMakerOutcome WriteTableMakerFile(const CCp932CsvWriter &writer, const QString &typedName)
{
    stTableMakerOutcome outcome;
    outcome.fileName = EnsureCsvExtension(typedName);
    const CCp932CsvWriter::stWriteResult result = writer.WriteTo(outcome.fileName);
    outcome.replaced = result.replaced;
    outcome.lossWarning = result.lossWarning;
    outcome.error = result.error;
    outcome.status = result.written ? TableMakerStatus::Written : TableMakerStatus::CannotWrite;
    return outcome;
}

QString DescribeRefusal(const stTableMakerOutcome &outcome)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (!outcome.function)
        return QString();
    switch (outcome.status) {
    case TableMakerStatus::BadStructure:
        return catalog.BlockStructureBroken(outcome.function->Name, outcome.function->GetLabel(),
                                            outcome.line);
    case TableMakerStatus::TooLarge:
        return catalog.ExpandedLogicTooLarge(outcome.function->Name, qsizetype(MaxExpandedLines));
    default:
        return QString();
    }
}
