// Times opening a generated document of 5,000 unit functions in the program,
// from its start to the first function window shown, against the document
// serializer reading the same file alone, in the same run.

#include "BenchSummary.h"
#include "DocumentGenerator.h"
#include "FirstPaintTiming.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kFunctions = 5000;
constexpr int kLinesPerFunction = 20;
constexpr int kRuns = 3;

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

// The reading runs in this process with the allocator's defaults, as it always
// has, so that the ratio compares with earlier runs; the program itself starts
// with large pages for a document this size.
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

// Opening may take this many times the serializer's reading of the same file.
constexpr double kGoal = 2.0;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("generated.zup"));
    if (!WriteDocument(path)) {
        std::fprintf(stderr, "cannot write the generated document\n");
        return 1;
    }
    std::vector<double> opened;
    std::vector<double> read;
    SecondsToFirstPaint(QStringLiteral(ZUP_PROGRAM), {path}, "function-window");
    for (int run = 0; run < kRuns; ++run) {
        const auto window = SecondsToFirstPaint(QStringLiteral(ZUP_PROGRAM), {path}, "function-window");
        const auto serializer = SecondsToRead(path);
        if (!window || !serializer) {
            std::fprintf(stderr, "the program showed no function window or the file did not read\n");
            return 1;
        }
        opened.push_back(*window);
        read.push_back(*serializer);
    }
    const double window = Median(opened);
    const double serializer = Median(read);
    std::printf("document: %d unit functions, %d lines each, %.1f MB; median of %d\n", kFunctions,
                kLinesPerFunction, double(QFile(path).size()) / 1e6, kRuns);
    std::printf("zup start to first function window %8.3f s\n", window);
    std::printf("serializer reading the file alone  %8.3f s   ratio %.2f\n", serializer, window / serializer);
    PrintFigure("open: start to first function window / reading alone", window / serializer, GoalKind::AtMost,
                kGoal);
    return 0;
}
