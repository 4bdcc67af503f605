// Times the start of the program on the bundled sample up to the frame's first
// paint and up to the first function window's, against a bare main window with
// one text edit, all as child processes in the same run, and prints the medians
// and their ratios (goals: the frame at most 1.5 times the bare window, the
// function window at most 2 times). Given the paths of other builds of the
// program (older ones), it times them in turns with this one in the same run and
// prints their ratios beside, so that a change is measured on one machine under
// one load.

#include "BenchSummary.h"
#include "FirstPaintTiming.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kRuns = 7;
constexpr double kFrameGoal = 1.5;
constexpr double kFunctionWindowGoal = 2.0;

struct stProgramSamples
{
    QString program;
    std::vector<double> frame;
    std::vector<double> functionWindow;
};

bool MeasureProgram(const QString &sample, stProgramSamples &samples)
{
    const auto frame = SecondsToFirstPaint(samples.program, {sample}, "frame");
    const auto window = SecondsToFirstPaint(samples.program, {sample}, "function-window");
    if (!frame || !window)
        return false;
    samples.frame.push_back(*frame);
    samples.functionWindow.push_back(*window);
    return true;
}

bool MeasureOnce(const QString &sample, std::vector<stProgramSamples> &programs, std::vector<double> &bare)
{
    for (stProgramSamples &samples : programs) {
        if (!MeasureProgram(sample, samples))
            return false;
    }
    const auto reference = SecondsToFirstPaint(QStringLiteral(ZUP_STARTUP_REFERENCE), {}, "frame");
    if (!reference)
        return false;
    bare.push_back(*reference);
    return true;
}

void PrintProgram(const stProgramSamples &samples, double bare)
{
    const double frame = Median(samples.frame);
    const double window = Median(samples.functionWindow);
    std::printf("%s\n", qPrintable(samples.program));
    std::printf("  to the frame's first paint             %8.3f s   ratio %.2f (goal <= %.1f)\n", frame,
                frame / bare, kFrameGoal);
    std::printf("  to the first function window's paint   %8.3f s   ratio %.2f (goal <= %.1f)\n", window,
                window / bare, kFunctionWindowGoal);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString sample = folder.filePath(QStringLiteral("vending-machine.zup"));
    if (!QFile::copy(QStringLiteral(ZUP_SAMPLES_DIR "/vending-machine.zup"), sample)) {
        std::fprintf(stderr, "cannot copy the sample\n");
        return 1;
    }
    std::vector<stProgramSamples> programs{{QStringLiteral(ZUP_PROGRAM), {}, {}}};
    for (int i = 1; i < argc; ++i)
        programs.push_back({QString::fromLocal8Bit(argv[i]), {}, {}});
    // One unmeasured start each fills the file cache for all.
    for (const stProgramSamples &samples : programs)
        SecondsToFirstPaint(samples.program, {sample}, "function-window");
    SecondsToFirstPaint(QStringLiteral(ZUP_STARTUP_REFERENCE), {}, "frame");
    std::vector<double> bareSamples;
    for (int run = 0; run < kRuns; ++run) {
        if (!MeasureOnce(sample, programs, bareSamples)) {
            std::fprintf(stderr, "a program did not report its first paint\n");
            return 1;
        }
    }
    const double bare = Median(bareSamples);
    std::printf("start-up on the sample, median of %d (platform %s)\n", kRuns,
                qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")).toUtf8().constData());
    for (const stProgramSamples &samples : programs)
        PrintProgram(samples, bare);
    std::printf("bare window with text edit               %8.3f s\n", bare);
    const double frame = Median(programs.front().frame);
    const double window = Median(programs.front().functionWindow);
    PrintFigure("start-up to first paint / bare window", frame / bare, GoalKind::AtMost, kFrameGoal);
    PrintFigure("start-up to first function window / bare window", window / bare, GoalKind::AtMost,
                kFunctionWindowGoal);
    return 0;
}
