// Inspection benchmark: every all-functions inspection of generated documents
// run on a worker into a pane that counts lines, the latency of Cancel, the
// growth of the path enumeration, and the cap on shared callees. It prints
// figures and never fails.

#include "BenchSummary.h"
#include "DocumentGenerator.h"
#include "analysis/CInspectionLineParser.h"
#include "analysis/CInspectionProgress.h"
#include "analysis/CInspectionResult.h"
#include "analysis/InspectionDriver.h"
#include "analysis/InspectionLines.h"
#include "panes/CWorkerThread.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "panes/CResultSinkInspectionOutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sys/resource.h>
#include <thread>

namespace {

// The figure is the highest the process has reached so far, so it never falls between runs: a
// later line can carry the peak of an earlier, larger one. Linux gives ru_maxrss in kilobytes,
// hence the division by 1024.
double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The pane: counts the lines and keeps the count lines of the report.
class CCountingSink : public CResultLineSink
{
  public:
    // Resets the count only; the last path count stays in paths.
    void Clear() override { lines = 0; }
    void AddLine(const QString &text, uint64_t, int64_t) override
    {
        ++lines;
        // The prefix is English text, so main sets the catalogue's language before any run. mid(7)
        // drops the seven characters of "Paths: ", and a later such line replaces the earlier one.
        if (text.startsWith(QStringLiteral("Paths: ")))
            paths = text.mid(7);
    }
    void AddSearchHitLine(const QString &, const stSearchHit &) override { ++lines; }
    void InsertLineAt(int64_t, const QString &) override { ++lines; }
    void MarkSearchResults() override {}
    void MarkWordUsageResults() override {}
    void AddFunctionLine(const QString &, uint64_t) override { ++lines; }
    void AddRuleProposalLine(const QString &, const QString &, const QString &, const QString &) override
    {
        ++lines;
    }

    qint64 lines = 0;
    QString paths;
};

// Records when each major step began, on the worker's clock.
class CStepClock : public CInspectionProgressDisplay
{
  public:
    void ShowMajorProgress(int position, const QString &) override
    {
        // Position 350 falls in slot 3. The array has 11 slots, so a position must stay within 0
        // to 1099.
        starts[position / 100] = clock.nsecsElapsed();
    }
    void ShowMinorProgress(int, const QString &) override {}

    QElapsedTimer clock;
    // Zero stands for a step that was never shown; PrintSteps and CancelLatency both rely on that.
    qint64 starts[11] = {};
};

// The worker's output, noting when "Interrupted." is written.
class CTimedOutput : public CResultSinkInspectionOutput
{
  public:
    CTimedOutput(CResultLineSink &sink, const QElapsedTimer &clock)
        : CResultSinkInspectionOutput(sink), m_clock(clock)
    {
    }
    void AddTextLine(const QString &text) override
    {
        // The text is compared with the catalogue's own, so this test holds in whatever language
        // is set. The time is taken before the line is passed on, which keeps the cost of delivery
        // out of the latency.
        if (text == GetMessageCatalog().InspectionInterrupted())
            interruptedAt = m_clock.nsecsElapsed();
        CResultSinkInspectionOutput::AddTextLine(text);
    }
    std::atomic<qint64> interruptedAt{-1};

  private:
    const QElapsedTimer &m_clock;
};

// What RunOnWorker keeps of a run once its clock, sink and output are gone. Times in steps and
// interruptedAt are nanoseconds on the run's clock; interruptedAt stays -1 if the inspection was
// not interrupted.
struct stRun
{
    double seconds = 0;
    qint64 lines = 0;
    QString paths;
    qint64 steps[11] = {};
    uint64_t pairs = 0;
    qint64 interruptedAt = -1;
};

// One inspection as the application runs it: a worker thread, its lines
// delivered to the interface thread in order. A cancel time >= 0 asks for a stop then.
stRun RunOnWorker(int command, qint64 cancelAfterNs = -1, qint64 *cancelledAt = nullptr)
{
    // One progress object serves the whole process, so two runs must not overlap.
    CInspectionProgress &progress = GetInspectionProgress();
    CStepClock steps;
    CCountingSink sink;
    stRun run;
    progress.SetDisplay(&steps);
    steps.clock.start();
    CTimedOutput *output = nullptr;
    CWorkerThread worker([&](CResultLineSink &workerSink) {
        CTimedOutput timed(workerSink, steps.clock);
        output = &timed;
        progress.Arm();
        RunWholeInspection(command, 0, *GetDocumentData().functionHolder.GetRoot(), timed);
        // Both values are copied out here, on the worker, because timed ends with this function.
        // The caller reads them only after worker.wait().
        run.pairs = progress.PairsExamined();
        run.interruptedAt = timed.interruptedAt;
    });
    // The QThread object belongs to the thread that created it, so with a queued connection the
    // batches are replayed there, inside loop.exec(). The sink is thus touched by one thread and
    // needs no lock.
    QObject::connect(
        &worker, &CWorkerThread::ResultsDelivered, &worker,
        [&sink](const stResultBatch &batch) { batch.Replay(sink); }, Qt::QueuedConnection);
    QEventLoop loop;
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    std::thread canceller;
    if (cancelAfterNs >= 0) {
        // A thread of its own asks for the stop, since this one is busy in the event loop. It
        // checks the clock about every 200 microseconds. cancelledAt must not be null when a
        // cancel time is given.
        canceller = std::thread([&] {
            while (steps.clock.nsecsElapsed() < cancelAfterNs)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            *cancelledAt = steps.clock.nsecsElapsed();
            // The time is noted just before the request, so the latency includes the request
            // itself.
            progress.RequestCancel();
        });
    }
    worker.start();
    loop.exec();
    worker.wait();
    // The canceller uses locals of this function by reference and must end before they do;
    // destroying a joinable std::thread would also terminate the program. If the inspection ends
    // before the cancel time, this waits until that time has come.
    if (canceller.joinable())
        canceller.join();
    // Delivers batches that may still be queued after the loop has quit, so that the line count
    // below is complete. The run's seconds include this delivery.
    QCoreApplication::processEvents();
    run.seconds = double(steps.clock.nsecsElapsed()) / 1e9;
    std::copy(std::begin(steps.starts), std::end(steps.starts), run.steps);
    run.lines = sink.lines;
    run.paths = sink.paths;
    // The display is a local of this function, so the shared progress object must let go of it
    // before the return.
    progress.SetDisplay(nullptr);
    (void)output;
    return run;
}

// A step lasts until the next recorded start, or until the end of the run. Starts of 0, 0.2, none
// and 0.5 s in a run of 0.9 s print 0:0.200, 1:0.300 and 3:0.400. The last step therefore also
// holds the delivery of the remaining lines.
void PrintSteps(const stRun &run)
{
    std::printf("      steps (s):");
    for (int k = 0; k < 10; ++k) {
        if (k > 0 && run.steps[k] == 0)
            continue; // the step did not run
        qint64 end = qint64(run.seconds * 1e9);
        for (int next = k + 1; next <= 10; ++next) {
            if (run.steps[next] > 0) {
                end = run.steps[next];
                break;
            }
        }
        std::printf(" %d:%.3f", k, double(end - run.steps[k]) / 1e9);
    }
    std::printf("\n");
}

void DocumentRuns(int functions, QTemporaryDir &dir)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    // The fixed seed is the same for each size and each start of the program, so figures can be
    // compared between builds.
    InspectionDocumentGenerator(functions, 20261214).Generate(data);
    data.functionHolder.Update();
    const QString path = dir.filePath(QStringLiteral("inspection-%1.zup").arg(functions));
    CXmlSerializer(data).WriteDocument(path);
    QElapsedTimer timer;
    timer.start();
    // The time to read the file back is the yardstick for the inspections below, which print their
    // own time as a multiple of it.
    CXmlSerializer(data).ReadDocument(path, 0);
    const double readSeconds = double(timer.nsecsElapsed()) / 1e9;

    qsizetype lines = 0;
    qsizetype actions = 0;
    for (const auto &[id, function] : data.functionHolder.Functions()) {
        lines += function.Lines.size();
        for (const stLogicLine &line : function.Lines)
            actions += line.ConstNo == LineKind::Do ? 1 : 0;
    }
    ExpandedLines expanded;
    // Collected only for its size, which shows how far the rows grow beyond the stored lines once
    // calls are expanded.
    CollectInspectionLines(expanded, *data.functionHolder.GetRoot(), data.functionHolder);
    std::printf("\n%d unit functions: %lld lines (%.0f %% Do), %zu expanded rows; reading the .zup: %.3f s\n",
                functions, qlonglong(lines), 100.0 * double(actions) / double(lines), expanded.size(),
                readSeconds);

    const int commands[] = {32795, 32881, 32882, 32883, 33212, 33214, 33215};
    for (int command : commands) {
        const stRun run = RunOnWorker(command);
        std::printf(
            "  %d: %.3f s (%.1f x reading), %lld pane lines, paths %s, pairs %llu, peak RSS %.0f MB\n",
            command, run.seconds, run.seconds / readSeconds, qlonglong(run.lines),
            qPrintable(run.paths.isEmpty() ? QStringLiteral("-") : run.paths),
            static_cast<unsigned long long>(run.pairs), PeakRssMb());
        PrintSteps(run);
    }
}

void CancelLatency()
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    InspectionDocumentGenerator(4000, 20261214).Generate(data);
    data.functionHolder.Update();
    // An uncancelled run supplies the step times from which the cancel points are chosen.
    const stRun reference = RunOnWorker(32795);
    // One point inside each major step that runs, the rest spread over the whole run.
    std::vector<qint64> points;
    for (int k = 0; k < 10; ++k) {
        const qint64 end =
            reference.steps[k + 1] > 0 ? reference.steps[k + 1] : qint64(reference.seconds * 1e9);
        // The point is the middle of the step: one lasting from 0.4 to 1.0 s is cancelled at 0.7
        // s.
        if (end > reference.steps[k])
            points.push_back((reference.steps[k] + end) / 2);
    }
    const qint64 total = qint64(reference.seconds * 1e9);
    // Fills up to ten points. With seven there already, the other three lie at 1/11, 2/11 and 3/11
    // of the run.
    for (int i = 1; points.size() < 10; ++i)
        points.push_back(total * i / 11);
    std::vector<double> latencies;
    std::printf("\nCancel latency, 4000 unit functions, 32795 (%.3f s uncancelled):\n", reference.seconds);
    for (qint64 point : points) {
        qint64 cancelledAt = -1;
        const stRun run = RunOnWorker(32795, point, &cancelledAt);
        // The step is looked up in the reference run, so it is approximate for the cancelled one.
        // With starts at 0, 0.2 and 0.6 s, a point at 0.4 s counts as step 1.
        int step = 0;
        while (step < 10 && reference.steps[step + 1] > 0 && reference.steps[step + 1] <= point)
            ++step;
        // Without an "Interrupted." line there is no latency to measure, and the point is left out
        // of the median and maximum.
        if (run.interruptedAt < 0) {
            std::printf("  at %.3f s (step %d): finished before the stop\n", double(point) / 1e9, step);
            continue;
        }
        const double latency = double(run.interruptedAt - cancelledAt) / 1e9;
        latencies.push_back(latency);
        std::printf("  at %.3f s (step %d): %.4f s\n", double(point) / 1e9, step, latency);
    }
    if (latencies.empty())
        return;
    std::sort(latencies.begin(), latencies.end());
    // With an even number of values this takes the upper of the middle two: the sixth of ten.
    std::printf("  median %.4f s, maximum %.4f s (target under 0.2 s)\n", latencies[latencies.size() / 2],
                latencies.back());
    PrintFigure("inspection: slowest Cancel", latencies.back(), GoalKind::AtMost, 0.2, " s");
}

// One unit function of n lines: runs of actions and nested if/else blocks.
void FillFunction(CZupFunction &function, int n)
{
    const auto line = [](uint8_t kind, int i) {
        stLogicLine record;
        record.ConstNo = kind;
        if (kind == LineKind::Do || kind == LineKind::If) {
            record.DataNum = 4;
            // 300 is a multiple of 6, so a member comes back with the same state each time: i =
            // 310 gives member10 and state4, just as i = 10 does.
            record.Parts[0].Text = QStringLiteral("member%1").arg(i % 300);
            record.Parts[2].Text = QStringLiteral("state%1").arg(i % 6);
        }
        return record;
    };
    static const uint8_t pattern[] = {LineKind::Do,   LineKind::If,   LineKind::Do,    LineKind::If,
                                      LineKind::Do,   LineKind::Else, LineKind::Do,    LineKind::EndIf,
                                      LineKind::Else, LineKind::Do,   LineKind::EndIf, LineKind::Do};
    function.Lines.clear();
    // Only whole patterns are added, which leaves each If closed by its EndIf. For 1000 lines that
    // is 83 patterns of 12, or 996 lines; the loop below adds four plain actions.
    for (int i = 0; function.Lines.size() + std::ssize(pattern) <= n;)
        for (uint8_t kind : pattern)
            function.Lines.append(line(kind, i++));
    for (int i = 0; function.Lines.size() < n; ++i)
        function.Lines.append(line(LineKind::Do, i));
}

// Adds up the lengths of the visited paths. That sum is the work the enumeration delivers, and the
// time per step is worked out from it.
class CCountingFunctor : public CInspectionConstructPathFunctor
{
  public:
    void Visit(const CInspectionPath &path) override { steps += path.steps.Size(); }
    uint64_t steps = 0;
};

// Drops what the inspection writes, so the "checked" time holds no cost of storing or showing
// lines.
class CNullOutput : public CInspectionOutput
{
  public:
    void AddTextLine(const QString &) override {}
    void AddLogicLine(const QString &, const CZupFunction &, uint32_t) override {}
    void AddFunctionLine(const QString &, const CZupFunction &) override {}
};

void EnumerationGrowth()
{
    std::printf("\nEnumeration of one unit function (flat and nested Do, if/else):\n");
    std::printf("  %7s %9s %14s %10s %12s %8s %12s\n", "lines", "paths", "steps", "time s", "ns/step",
                "ratio", "checked s");
    double previous = 0;
    // Each row doubles the lines of the one before, so a ratio near 2 means time growing in line
    // with size, and near 4 with its square. The first row has nothing to compare with and prints
    // 0.
    for (int n = 1000; n <= 64000; n *= 2) {
        CDocumentData &data = GetDocumentData();
        data.ResetToDefaults();
        CZupFunction &root = *data.functionHolder.GetRoot();
        FillFunction(root, n);
        ExpandedLines lines;
        CollectOwnLines(lines, root);
        const SequencePointer tree = CInspectionLineParser(std::move(lines), false).ParseAll();
        CCountingFunctor functor;
        QElapsedTimer timer;
        timer.start();
        CInspectionPathSteps steps;
        PathStepVector effects;
        tree->EnumeratePaths(steps, effects, functor);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        CNullOutput output;
        CInspectionResult result(output);
        timer.restart();
        // Timed apart from the bare enumeration, on the same tree, to show what the checks add.
        InspectPathsWithConclusions(result, tree, true, true, true);
        const double checked = double(timer.nsecsElapsed()) / 1e9;
        std::printf("  %7d %9d %14llu %10.4f %12.3f %8.2f %12.4f\n", n, functor.pathsSeen,
                    static_cast<unsigned long long>(functor.steps), seconds,
                    functor.steps ? seconds * 1e9 / double(functor.steps) : 0.0,
                    previous > 0 ? seconds / previous : 0.0, checked);
        previous = seconds;
    }
}

// Each unit function calls the next one twice, so the number of ways to reach a level doubles: 2
// for D0, 4 for D1 and 1,048,576 for D19, though only 20 are created.
void DiamondChain()
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CFunctionHolder &holder = data.functionHolder;
    CZupFunction *caller = holder.GetRoot();
    for (int level = 0; level < 20; ++level) {
        CZupFunction *next = holder.CreateRawFunction(QStringLiteral("D%1").arg(level));
        for (int call = 0; call < 2; ++call) {
            stLogicLine line;
            line.ConstNo = LineKind::Fn;
            line.DataNum = 1;
            line.FunctionDescriptor = next->InternalID;
            caller->Lines.append(line);
        }
        // The callee is listed once as a child, although two lines call it.
        caller->Children.append(next);
        caller = next;
    }
    // The last unit function gets the chain's only action line.
    stLogicLine action;
    action.ConstNo = LineKind::Do;
    action.DataNum = 4;
    action.Parts[0].Text = QStringLiteral("m");
    action.Parts[2].Text = QStringLiteral("s");
    caller->Lines.append(action);
    holder.Update();
    const stRun run = RunOnWorker(32882);
    std::printf(
        "\nFn diamond chain 20 deep: the cap message after %.3f s, %lld pane lines, peak RSS %.0f MB\n",
        run.seconds, qlonglong(run.lines), PeakRssMb());
}

} // namespace

// The application object must exist before the runs, whose results arrive through its event queue.
// The sizes go upwards so that a larger document's memory peak does not hide that of a smaller
// one.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GetMessageCatalog().SetLanguage(0);
    QTemporaryDir dir;
    std::printf("Inspection benchmark (counts in English)\n");
    for (int functions : {250, 1000, 4000})
        DocumentRuns(functions, dir);
    CancelLatency();
    EnumerationGrowth();
    DiamondChain();
    return 0;
}
