// Times reading and writing a generated document against pugixml's own parse
// and save of the same bytes, measured in the same run, and prints the ratios
// and the peak memory over the file size.

#include "DocumentGenerator.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/ContentCompression.h"
#include "model/CDocumentData.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <pugixml.hpp>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int kFunctions = 5000;
constexpr int kLinesPerFunction = 20;
constexpr int kRepeats = 3;

struct NullWriter : pugi::xml_writer
{
    size_t written = 0;
    void write(const void *, size_t size) override { written += size; }
};

template <typename F> double BestSeconds(F &&run)
{
    double best = 1e30;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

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

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CDocumentData source;
    source.ResetToDefaults();
    DocumentShape shape;
    shape.functions = kFunctions;
    shape.linesPerFunction = kLinesPerFunction;
    DocumentGenerator(shape).Generate(source);
    source.functionHolder.Update();
    AddContent(source);

    QByteArray text;
    const double write = BestSeconds([&] { text = CXmlSerializer(source).DocumentText(); });
    const double pugiParse = BestSeconds([&] {
        pugi::xml_document document;
        document.load_buffer(text.constData(), size_t(text.size()),
                             pugi::parse_default | pugi::parse_ws_pcdata);
    });
    pugi::xml_document parsed;
    parsed.load_buffer(text.constData(), size_t(text.size()), pugi::parse_default | pugi::parse_ws_pcdata);
    const double pugiSave = BestSeconds([&] {
        NullWriter writer;
        parsed.save(writer, "", pugi::format_raw);
    });
    parsed.reset();
    const double read = BestSeconds([&] {
        CDocumentData target;
        target.ResetToDefaults();
        CXmlSerializer(target).ReadDocumentText(text, 0);
    });

    std::printf("document: %d unit functions, %d lines each, %.1f MB\n", kFunctions, kLinesPerFunction,
                double(text.size()) / 1e6);
    std::printf("pugixml parse  %8.3f s\n", pugiParse);
    std::printf("read document  %8.3f s   ratio %.2f\n", read, read / pugiParse);
    std::printf("pugixml save   %8.3f s\n", pugiSave);
    std::printf("write document %8.3f s   ratio %.2f\n", write, write / pugiSave);
    std::printf("peak memory    %8.1f MB   %.1f x the file size\n", double(PeakKilobytes()) / 1e3,
                double(PeakKilobytes()) * 1e3 / double(text.size()));
    return 0;
}
