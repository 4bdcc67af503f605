#pragma once

#include "analysis/decision/stTableMakerOutcome.h"

#include <QtGlobal>

#include <functional>
#include <optional>

class CCp932CsvWriter;
class CFunctionHolder;
class CZupFunction;

// The steps the decision-table maker and the test-specification generator share.

// Refuses a start whose Fn lines form a loop, or whose lines (with followFn, the lines
// of every unit function reached too) break the block structure; nothing when the walk
// may run.
std::optional<stTableMakerOutcome> RefuseStart(const CFunctionHolder &holder, const CZupFunction &start,
                                               bool followFn);
// How far a run got in its present stage, done of total (total 0 while it is not known).
// The answer tells whether the run may go on: false stops it, and nothing is written.
using TableMakerProgress = std::function<bool(qint64 done, qint64 total)>;
// Runs a step that cannot report, off the interface thread while the progress goes on being
// told; the step only reads the document. False when the user stopped the run meanwhile. An
// empty one runs the step in place.
using TableMakerAway = std::function<bool(const std::function<void()> &step)>;
// Hands the figures to the progress; throws CTableMakerError Cancelled when the run must stop.
void ReportTableMakerProgress(const TableMakerProgress &progress, qint64 done, qint64 total);
// The stages of a run, in order; each tells the progress how far it got, from 0 again.
enum class TableMakerStage { Collect, Group, Reduce, Layout, Encode, Write };
// Told as each stage begins.
using TableMakerStageBegun = std::function<void(TableMakerStage)>;

// The outcome of a walk stopped at the expansion cap.
stTableMakerOutcome TooLargeOutcome(const CZupFunction &start);
// The outcome of a run the user stopped.
stTableMakerOutcome CancelledOutcome();
// Writes the text under the typed name with ".csv" appended as needed. The progress hears
// of the characters encoded, then of the bytes written; a stop leaves an existing file as
// it was (Cancelled). The bytes are written, synced to the disk and let go, with the text,
// on a worker thread while the progress goes on being told.
stTableMakerOutcome WriteTableMakerFile(CCp932CsvWriter &&writer, const QString &typedName,
                                        const TableMakerProgress &progress = {},
                                        const TableMakerStageBegun &stageBegun = {});
