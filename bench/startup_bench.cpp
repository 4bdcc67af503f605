// Times the start of the program on the bundled sample up to its first paint
// against a bare main window with one text edit, both as child processes in
// the same run, and prints the medians and their ratio (goal: at most 1.5).

#include "BenchSummary.h"
#include "FirstPaintTiming.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kRuns = 7;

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
    std::vector<double> program;
    std::vector<double> reference;
    // One unmeasured start each fills the file cache for both.
    SecondsToFirstPaint(QStringLiteral(ZUP_PROGRAM), {sample}, "frame");
    SecondsToFirstPaint(QStringLiteral(ZUP_STARTUP_REFERENCE), {}, "frame");
    for (int run = 0; run < kRuns; ++run) {
        const auto zup = SecondsToFirstPaint(QStringLiteral(ZUP_PROGRAM), {sample}, "frame");
        const auto bare = SecondsToFirstPaint(QStringLiteral(ZUP_STARTUP_REFERENCE), {}, "frame");
        if (!zup || !bare) {
            std::fprintf(stderr, "a program did not report its first paint\n");
            return 1;
        }
        program.push_back(*zup);
        reference.push_back(*bare);
    }
    const double zup = Median(program);
    const double bare = Median(reference);
    std::printf("start-up to first paint, median of %d (platform %s)\n", kRuns,
                qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")).toUtf8().constData());
    std::printf("zup on the sample          %8.3f s\n", zup);
    std::printf("bare window with text edit %8.3f s   ratio %.2f (goal <= 1.5)\n", bare, zup / bare);
    PrintFigure("start-up to first paint / bare window", zup / bare, GoalKind::AtMost, 1.5);
    return 0;
}
