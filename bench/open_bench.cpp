// Times opening a generated document of 5,000 unit functions in the program,
// from its start to the first function window shown, and the same for the
// bundled sample, in the same run: what the large document costs beyond the
// sample is set against the document serializer reading the same file alone,
// in a process of its own that does nothing else and starts cold, as the
// program does (open_bench --read-only FILE is that process). The reading in
// this warm process is shown beside it.

#include "BenchSummary.h"
#include "DocumentGenerator.h"
#include "FirstPaintTiming.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "platform/core/LargeMemoryPages.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kFunctions = 5000;
constexpr int kLinesPerFunction = 20;
constexpr int kRuns = 5;

bool WriteDocument(const QString &path)
{
    CDocumentData source;
    source.ResetToDefaults();
    DocumentShape shape;
    shape.functions = kFunctions;
    shape.linesPerFunction = kLinesPerFunction;
    DocumentGenerator(shape).Generate(source);
    source.functionHolder.Update();
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(CXmlSerializer(source).DocumentText()) > 0;
}

constexpr char kReadOnlyArgument[] = "--read-only";

std::optional<double> SecondsToRead(const QString &path)
{
    CDocumentData target;
    target.ResetToDefaults();
    QElapsedTimer timer;
    timer.start();
    if (CXmlSerializer(target).ReadDocument(path, 0) != CXmlSerializer::Read)
        return std::nullopt;
    return double(timer.nsecsElapsed()) / 1e9;
}

// The reading in a fresh process of this program that only reads, started as
// the program starts (one heap, large pages asked for by the reading).
std::optional<double> SecondsToReadInChild(const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kReadOnlyArgument), path});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    bool number = false;
    const double seconds = child.readAllStandardOutput().trimmed().toDouble(&number);
    return number ? std::optional<double>(seconds) : std::nullopt;
}

int ReadOnly(const QString &path)
{
    const std::optional<double> seconds = SecondsToRead(path);
    if (!seconds)
        return 1;
    std::printf("%.6f\n", *seconds);
    return 0;
}

// The open beyond the sample's may take this many times the serializer's reading of the same file.
constexpr double kGoal = 2.0;

} // namespace

int main(int argc, char **argv)
{
    const bool readOnly = argc == 3 && std::strcmp(argv[1], kReadOnlyArgument) == 0;
    if (readOnly)
        CLargeMemoryPages::ShareOneHeap();
    QCoreApplication app(argc, argv);
    if (readOnly)
        return ReadOnly(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("generated.zup"));
    const QString sample = folder.filePath(QStringLiteral("vending-machine.zup"));
    if (!WriteDocument(path) ||
        !QFile::copy(QStringLiteral(ZUP_SAMPLES_DIR "/vending-machine.zup"), sample)) {
        std::fprintf(stderr, "cannot write the generated document or copy the sample\n");
        return 1;
    }
    std::vector<double> opened;
    std::vector<double> sampleOpened;
    std::vector<double> read;
    std::vector<double> readWarm;
    SecondsToFirstPaint(QStringLiteral(ZUP_PROGRAM), {path}, "function-window");
    SecondsToFirstPaint(QStringLiteral(ZUP_PROGRAM), {sample}, "function-window");
    for (int run = 0; run < kRuns; ++run) {
        const auto window = SecondsToFirstPaint(QStringLiteral(ZUP_PROGRAM), {path}, "function-window");
        const auto sampleWindow =
            SecondsToFirstPaint(QStringLiteral(ZUP_PROGRAM), {sample}, "function-window");
        const auto serializer = SecondsToReadInChild(path);
        const auto warm = SecondsToRead(path);
        if (!window || !sampleWindow || !serializer || !warm) {
            std::fprintf(stderr, "the program showed no function window or the file did not read\n");
            return 1;
        }
        opened.push_back(*window);
        sampleOpened.push_back(*sampleWindow);
        read.push_back(*serializer);
        readWarm.push_back(*warm);
    }
    const double window = Median(opened);
    const double sampleWindow = Median(sampleOpened);
    const double serializer = Median(read);
    const double beyond = window - sampleWindow;
    std::printf("document: %d unit functions, %d lines each, %.1f MB; median of %d\n", kFunctions,
                kLinesPerFunction, double(QFile(path).size()) / 1e6, kRuns);
    std::printf("zup start to first function window %8.3f s   ratio to reading %.2f\n", window,
                window / serializer);
    std::printf("the same on the sample             %8.3f s\n", sampleWindow);
    std::printf("the document beyond the sample     %8.3f s   ratio to reading %.2f (goal <= %.1f)\n", beyond,
                beyond / serializer, kGoal);
    std::printf("serializer reading the file alone  %8.3f s   (a process that only reads, started cold)\n",
                serializer);
    const double warm = Median(readWarm);
    std::printf("the same in this warm process      %8.3f s   ratio of the document beyond the sample %.2f\n", warm,
                beyond / warm);
    PrintFigure("open beyond the sample's / reading alone", beyond / serializer, GoalKind::AtMost, kGoal);
    return 0;
}
