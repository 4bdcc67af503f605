// Times the start of the program on the bundled sample up to the frame's first
// paint and up to the first function window's, against a bare main window with
// one text edit, all as child processes in the same run, and prints the medians
// and their ratios (goals: the frame at most 1.5 times the bare window, the
// function window at most 2 times).

#include "BenchSummary.h"
#include "FirstPaintTiming.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kRuns = 7;
constexpr double kFrameGoal = 1.5;
constexpr double kFunctionWindowGoal = 2.0;

struct stSamples
{
    std::vector<double> frame;
    std::vector<double> functionWindow;
    std::vector<double> bare;
};

bool MeasureOnce(const QString &sample, stSamples &samples)
{
    const auto frame = SecondsToFirstPaint(QStringLiteral(ZUP_PROGRAM), {sample}, "frame");
    const auto window = SecondsToFirstPaint(QStringLiteral(ZUP_PROGRAM), {sample}, "function-window");
    const auto bare = SecondsToFirstPaint(QStringLiteral(ZUP_STARTUP_REFERENCE), {}, "frame");
    if (!frame || !window || !bare)
        return false;
    samples.frame.push_back(*frame);
    samples.functionWindow.push_back(*window);
    samples.bare.push_back(*bare);
    return true;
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
    // One unmeasured start each fills the file cache for both.
    SecondsToFirstPaint(QStringLiteral(ZUP_PROGRAM), {sample}, "function-window");
    SecondsToFirstPaint(QStringLiteral(ZUP_STARTUP_REFERENCE), {}, "frame");
    stSamples samples;
    for (int run = 0; run < kRuns; ++run) {
        if (!MeasureOnce(sample, samples)) {
            std::fprintf(stderr, "a program did not report its first paint\n");
            return 1;
        }
    }
    const double frame = Median(samples.frame);
    const double window = Median(samples.functionWindow);
    const double bare = Median(samples.bare);
    std::printf("start-up on the sample, median of %d (platform %s)\n", kRuns,
                qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")).toUtf8().constData());
    std::printf("zup to the frame's first paint          %8.3f s   ratio %.2f (goal <= %.1f)\n", frame,
                frame / bare, kFrameGoal);
    std::printf("zup to the first function window's paint %8.3f s   ratio %.2f (goal <= %.1f)\n", window,
                window / bare, kFunctionWindowGoal);
    std::printf("bare window with text edit               %8.3f s\n", bare);
    PrintFigure("start-up to first paint / bare window", frame / bare, GoalKind::AtMost, kFrameGoal);
    PrintFigure("start-up to first function window / bare window", window / bare, GoalKind::AtMost,
                kFunctionWindowGoal);
    return 0;
}
