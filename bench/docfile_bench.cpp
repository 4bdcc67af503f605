// Times reading and writing a generated document against pugixml's own parse
// and save of the same bytes, measured in the same run, and prints both times
// and their ratios, and the peak memory of reading the file beside that of
// pugixml's own parse of it. Both sides are measured alike: one untimed run
// each, so that both meet memory already paged in, then turns of the two, the
// best of each kept; setting up and tearing down a document stay untimed.
//
// "docfile_bench --profile read" (or "write") only reads (or writes) the
// document a few times: the run to hand a profiler.

#include "BenchSummary.h"
#include "BestTime.h"
#include "DocumentGenerator.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/ContentCompression.h"
#include "model/CDocumentData.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <pugixml.hpp>
#include <string>

namespace {

constexpr int kFunctions = 5000;
constexpr int kLinesPerFunction = 20;
constexpr int kRepeats = 7;
// How many times pugixml's own parse and save of the same bytes reading and writing may take.
constexpr double kReadGoal = 2.0;
constexpr double kWriteGoal = 3.0;

// Takes the bytes and keeps none, so that both writers are timed without the cost of a sink.
class NullDevice : public QIODevice
{
  public:
    NullDevice() { open(QIODevice::WriteOnly); }

  protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override { return size; }
};

struct NullWriter : pugi::xml_writer
{
    size_t written = 0;
    void write(const void *, size_t size) override { written += size; }
};

void AddContent(CDocumentData &data)
{
    const QString paragraph = QStringLiteral("この単位機能は入力を検査し、結果を記録する。\n"
                                             "条件が満たされないときは何もしない。\n");
    const QByteArray richText = QByteArray("{\\rtf1\\ansi ") + paragraph.toUtf8() + "}";
    const QByteArray compressed = CompressContent(richText);
    for (auto &[id, function] : data.functionHolder.Functions()) {
        function.Contents = function.Name + QLatin1Char('\n') + paragraph;
        function.CompressedContents = compressed;
        function.OriginalSize = richText.size();
    }
}

// The process's peak resident memory in kilobytes; unlike the resource usage,
// it starts anew in a child process.
long PeakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// What a child process measures.
constexpr const char *kReadMode = "--read";
constexpr const char *kPugixmlMode = "--pugixml";
constexpr const char *kProfileMode = "--profile";

// Run as a child process: reads the file once, with the document reader or
// with pugixml alone, and prints the peak memory of the process before and
// after, in kilobytes, so that the generated document of the parent does not
// count and both readers start from the same state.
int MeasureReading(const std::string &mode, const QString &path)
{
    const long before = PeakKilobytes();
    if (mode == kReadMode) {
        CDocumentData data;
        data.ResetToDefaults();
        CXmlSerializer(data).ReadDocument(path, 0);
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray text = file.readAll();
        pugi::xml_document document;
        document.load_buffer(text.constData(), size_t(text.size()), CXmlSerializer::kParseOptions,
                             pugi::encoding_utf8);
    }
    std::printf("%ld %ld\n", before, PeakKilobytes());
    return 0;
}

// The growth of the peak memory of a child that reads the file, in bytes; 0 when it could not be measured.
double ReadingGrowth(const char *mode, const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), path});
    child.waitForFinished(-1);
    long before = 0;
    long after = 0;
    if (std::sscanf(child.readAllStandardOutput().constData(), "%ld %ld", &before, &after) != 2)
        return 0;
    return double(after - before) * 1e3;
}

// The peak memory of reading the text, and of pugixml's own parse of it, over the text's size.
void PrintReadingMemory(const QByteArray &text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.zup"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return;
    file.close();
    const double reading = ReadingGrowth(kReadMode, path);
    const double pugixml = ReadingGrowth(kPugixmlMode, path);
    const double size = double(text.size());
    std::printf("pugixml memory %8.1f MB   %.1f x the file size\n", pugixml / 1e6, pugixml / size);
    std::printf("reading memory %8.1f MB   %.1f x the file size   ratio %.2f\n", reading / 1e6,
                reading / size, pugixml > 0 ? reading / pugixml : 0.0);
}

// Reads or writes the document (the argument says which) a few times and does
// nothing else: the run to hand a profiler.
int RepeatForProfiler(CDocumentData &source, const QByteArray &text, const std::string &what)
{
    constexpr int kProfiledRuns = 5;
    for (int i = 0; i < kProfiledRuns; ++i) {
        if (what == "read") {
            CDocumentData target;
            target.ResetToDefaults();
            CXmlSerializer(target).ReadDocumentText(text, 0);
        } else {
            NullDevice device;
            CXmlSerializer(source).WriteDocumentTo(device);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && (std::string(argv[1]) == kReadMode || std::string(argv[1]) == kPugixmlMode))
        return MeasureReading(argv[1], QString::fromLocal8Bit(argv[2]));
    CDocumentData source;
    source.ResetToDefaults();
    DocumentShape shape;
    shape.functions = kFunctions;
    shape.linesPerFunction = kLinesPerFunction;
    DocumentGenerator(shape).Generate(source);
    source.functionHolder.Update();
    AddContent(source);

    const QByteArray text = CXmlSerializer(source).DocumentText();
    if (argc == 3 && std::string(argv[1]) == kProfileMode)
        return RepeatForProfiler(source, text, argv[2]);
    const auto [pugiParse, read] = BestSecondsInTurns(
        [&] {
            pugi::xml_document document;
            return Seconds([&] {
                document.load_buffer(text.constData(), size_t(text.size()), CXmlSerializer::kParseOptions);
            });
        },
        [&] {
            CDocumentData target;
            target.ResetToDefaults();
            return Seconds([&] { CXmlSerializer(target).ReadDocumentText(text, 0); });
        },
        kRepeats);
    pugi::xml_document parsed;
    parsed.load_buffer(text.constData(), size_t(text.size()), CXmlSerializer::kParseOptions);
    const auto [pugiSave, write] = BestSecondsInTurns(
        [&] {
            NullWriter writer;
            return Seconds([&] { parsed.save(writer, "", pugi::format_raw); });
        },
        [&] {
            NullDevice device;
            return Seconds([&] { CXmlSerializer(source).WriteDocumentTo(device); });
        },
        kRepeats);
    parsed.reset();

    std::printf(
        "document: %d unit functions, %d lines each, %.1f MB; best of %d turns after one untimed run\n",
        kFunctions, kLinesPerFunction, double(text.size()) / 1e6, kRepeats);
    std::printf("pugixml parse  %8.4f s\n", pugiParse);
    std::printf("read document  %8.4f s   ratio %.2f\n", read, read / pugiParse);
    std::printf("pugixml save   %8.4f s\n", pugiSave);
    std::printf("write document %8.4f s   ratio %.2f\n", write, write / pugiSave);
    PrintFigure("docfile: reading / pugixml parse", read / pugiParse, GoalKind::AtMost, kReadGoal);
    PrintFigure("docfile: writing / pugixml save", write / pugiSave, GoalKind::AtMost, kWriteGoal);
    PrintReadingMemory(text);
    return 0;
}
