/*
 * Holds the checks before a walk and the file writing after it. RefuseStart looks for a loop of Fn
 * lines, then for broken blocks, then for excessive nesting, each check relying on the ones before
 * it. During the walk, ReportTableMakerProgress turns a refusal to go on into an exception.
 * WriteTableMakerFile reports a stop through its outcome instead, and DescribeRefusal words the
 * refusals that name a function.
 */
#include "analysis/decision/TableMakerSteps.h"

#include "analysis/ExpansionLimit.h"
#include "analysis/NestingLimit.h"
#include "analysis/decision/BlockStructure.h"
#include "analysis/decision/CTableMakerError.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/SaveFileAway.h"
#include "model/CCp932CsvWriter.h"
#include "model/CFunctionHolder.h"

#include <QIODevice>

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <vector>

namespace {

// Bytes written between two reports of the progress.
constexpr qsizetype kTableMakerWriteSlice = 1 << 20;

// The deepest nesting a walk from the start meets, a callee's blocks counted inside the
// blocks around its Fn lines. The Fn lines must form no loop.
int NestingOfWalk(const CFunctionHolder &holder, const CZupFunction &start, bool followFn)
{
    // Holds the finished depth of each function, so one called from many places is measured once.
    // The explicit stack replaces recursion, and a function stays on it until its callees have
    // their entries.
    std::unordered_map<const CZupFunction *, int> reached;
    std::vector<const CZupFunction *> pending{&start};
    const auto calleeOf = [&holder, followFn](const stLogicLine &line) -> const CZupFunction * {
        return followFn && line.ConstNo == LineKind::Fn ? holder.FindById(line.FunctionDescriptor) : nullptr;
    };
    while (!pending.empty()) {
        const CZupFunction *function = pending.back();
        // A function can be pushed again while it is still waiting, for example by two Fn lines
        // naming it; the spare entries are dropped here.
        if (reached.contains(function)) {
            pending.pop_back();
            continue;
        }
        // The callees come first; the function is measured once all of them are.
        const std::size_t waiting = pending.size();
        for (const stLogicLine &line : function->Lines) {
            const CZupFunction *callee = calleeOf(line);
            if (callee && !reached.contains(callee))
                pending.push_back(callee);
        }
        // Something was pushed, so the callees are measured first and this function is looked at
        // again later. With a loop of Fn lines this would go on forever.
        if (pending.size() != waiting)
            continue;
        pending.pop_back();
        // A callee's depth is added to the depth at its Fn line. If a callee nests 2 deep and is
        // called inside one If, the result is 1 + 2 = 3. The lookup with at() relies on the pass
        // above having measured each callee.
        int depth = 0;
        int deepest = 0;
        for (const stLogicLine &line : function->Lines) {
            if (OpensBlockKind(line.ConstNo))
                deepest = std::max(deepest, ++depth);
            else if (ClosesBlockKind(line.ConstNo))
                depth = std::max(depth - 1, 0);
            else if (const CZupFunction *callee = calleeOf(line))
                deepest = std::max(deepest, depth + reached.at(callee));
        }
        reached.emplace(function, deepest);
    }
    return reached.at(&start);
}

} // namespace

std::optional<stTableMakerOutcome> RefuseStart(const CFunctionHolder &holder, const CZupFunction &start,
                                               bool followFn)
{
    stTableMakerOutcome outcome;
    // The loop check comes first because the nesting measurement below would not end on a loop. It
    // runs whether or not the callees are to be followed.
    if (holder.DetectFnCycle(&start, {})) {
        outcome.status = TableMakerStatus::FnLoop;
        return outcome;
    }
    const std::optional<stBlockFault> fault = FindBlockFault(holder, start, followFn);
    if (!fault) {
        // A depth equal to MaxLogicNesting is still accepted. The depth is measured only once the
        // blocks are known to be whole, since it is counted from opening and closing lines.
        if (NestingOfWalk(holder, start, followFn) <= MaxLogicNesting)
            return std::nullopt;
        outcome.status = TableMakerStatus::TooDeep;
        outcome.function = &start;
        return outcome;
    }
    outcome.status = TableMakerStatus::BadStructure;
    outcome.function = fault->function;
    outcome.line = int(fault->line + 1);
    return outcome;
}

void ReportTableMakerProgress(const TableMakerProgress &progress, qint64 done, qint64 total)
{
    // An empty progress function means the run cannot be stopped from here. The exception unwinds
    // any depth of recursion without each level having to test a result.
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

stTableMakerOutcome WriteTableMakerFile(CCp932CsvWriter &&writer, const QString &typedName,
                                        const TableMakerProgress &progress,
                                        const TableMakerStageBegun &stageBegun)
{
    const auto begin = [&stageBegun](TableMakerStage stage) {
        if (stageBegun)
            stageBegun(stage);
    };
    begin(TableMakerStage::Encode);
    // An empty result means the progress asked to stop during the encoding; no file has been
    // opened yet.
    std::optional<CCp932CsvWriter::stWriteResult> result = writer.EncodedInSteps(progress);
    if (!result)
        return CancelledOutcome();
    stTableMakerOutcome outcome;
    outcome.fileName = EnsureCsvExtension(typedName);
    outcome.replaced = result->replaced;
    outcome.lossWarning = result->lossWarning;
    begin(TableMakerStage::Write);
    // The worker owns the bytes and the text from here on and lets them go once written.
    QByteArray bytes = std::move(result->bytes);
    // The replacement count and the warning were copied into the outcome above and the bytes moved
    // out, so nothing is read from the result after this.
    result.reset();
    // Atomic because the worker stores the figure while the progress callback reads it.
    std::atomic<qint64> written = 0;
    // Read before the save starts, because the worker empties the bytes when it is done and the
    // progress still needs the total.
    const qint64 total = bytes.size();
    // The closure refers to locals of this function and to the caller's writer, so they must
    // outlive the save. It empties what it uses and can therefore run only once.
    const auto write = [&bytes, &writer, &written](QIODevice &file, const std::atomic<bool> &stopAsked) {
        // Assigning an empty writer frees the text on the worker; the encoded bytes are all that
        // is needed now.
        writer = CCp932CsvWriter();
        // Slices let a stop be noticed and the progress move between writes. A file of 2.5 MiB
        // goes out as 1, 1 and 0.5 MiB.
        for (qsizetype from = 0; from < bytes.size(); from += kTableMakerWriteSlice) {
            if (stopAsked)
                return false;
            const qsizetype size = std::min(kTableMakerWriteSlice, bytes.size() - from);
            // A short write counts as a failure too, so a truncated file is not taken for a
            // complete one.
            if (file.write(bytes.constData() + from, size) != size)
                return false;
            written = from + size;
        }
        bytes = QByteArray();
        return true;
    };
    // The dialog tells a failure once its progress window is gone (CannotWriteFileMessage).
    const SaveAwayResult saved = SaveFileAway(
        outcome.fileName, write,
        [&progress, &written, total] { return !progress || progress(written, total); }, &outcome.error);
    // The write step answers false both for a stop and for a failure; the save result tells them
    // apart. A failed save keeps the file name and the error text in its outcome.
    if (saved == SaveAwayResult::Stopped)
        return CancelledOutcome();
    outcome.status =
        saved == SaveAwayResult::Written ? TableMakerStatus::Written : TableMakerStatus::CannotWrite;
    return outcome;
}

QString DescribeRefusal(const stTableMakerOutcome &outcome)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Loop, cancelled and file outcomes set no function, so this returns before the cases below
    // dereference it.
    if (!outcome.function)
        return QString();
    switch (outcome.status) {
    case TableMakerStatus::BadStructure:
        return catalog.BlockStructureBroken(outcome.function->Name, outcome.function->GetLabel(),
                                            outcome.line);
    case TableMakerStatus::TooLarge:
        return catalog.ExpandedLogicTooLarge(outcome.function->Name, qsizetype(MaxExpandedLines));
    case TableMakerStatus::TooDeep:
        return catalog.LogicNestedTooDeep(outcome.function->Name, MaxLogicNesting);
    default:
        return QString();
    }
}
