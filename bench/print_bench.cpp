// Prints the generated document of 5,000 unit functions (content, logic,
// antecedent and consequent columns, line numbers) with every print target
// to a PDF file, and beside it, in the same run, the same texts laid out by
// QTextDocument::print on the same page size. Prints pages, seconds per page,
// the ratio of the two per-page times and the peak memory.
//
// Run with QT_QPA_PLATFORM=offscreen where there is no display. Sanitizer
// builds inflate every figure; measure in a release build.

#include "BenchSummary.h"
#include "DocumentGenerator.h"
#include "model/CDocumentData.h"
#include "output/CPrintEngine.h"
#include "panes/CDocumentPrintRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

constexpr int kFunctions = 5000;
constexpr int kAllTargets = 0x3F;
constexpr int kResultLines = 2000;

void PreparePrinter(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The texts the printout shows, as plain paragraphs.
QString DocumentText(const CDocumentData &data, const QStringList &results)
{
    QString text = data.header.Title + u'\n';
    for (const auto &[id, function] : data.functionHolder.Functions()) {
        text += function.GetLabel() + u' ' + function.Name + u'\n' + function.Contents + u'\n';
        for (const stLogicLine &line : function.Lines)
            text += line.Parts[0].Text + line.Parts[1].Text + line.Parts[2].Text + line.Parts[3].Text + u'\n';
    }
    text += results.join(u'\n') + u'\n' + data.memoText;
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    // A smaller document for slow (sanitizer) builds: print_bench 500.
    const int functions = argc > 1 ? std::max(2, std::atoi(argv[1])) : kFunctions;
    DocumentShape shape;
    shape.functions = functions;
    DocumentGenerator(shape).Generate(data);
    data.documentExists = 1;
    data.functionHolder.Update();
    for (auto &[id, function] : data.functionHolder.Functions())
        function.Contents =
            QStringLiteral("この単位機能は%1の内容を説明する。\n二行目の説明。").arg(function.Name);
    data.header.Title = QStringLiteral("Print benchmark");
    data.memoText = QStringLiteral("note\r\n").repeated(200);
    QStringList results;
    for (int i = 0; i < kResultLines; ++i)
        results.append(QStringLiteral("result line %1 of the inspection").arg(i));
    stPrintTargetSettings &single = data.printSettings.targets[stPrintSettings::Single];
    single.Object = 0x0003 | 0x0008 | 0x0400 | 0x0800 | 0x1000 | 0x2000 | 0x4000;

    QTemporaryDir dir;
    CPrintEngine engine(data);
    engine.SetResultsSource([&results] { return results; });
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer, dir.filePath(QStringLiteral("zup.pdf")));
    QElapsedTimer timer;
    timer.start();
    CDocumentPrintRun run(data, engine, printer, kAllTargets, nullptr);
    const int pages = run.CountPages();
    const double countSeconds = timer.nsecsElapsed() / 1e9;
    run.Print();
    const double zupSeconds = timer.nsecsElapsed() / 1e9;
    const long zupPeak = PeakKilobytes();

    QPrinter reference(QPrinter::HighResolution);
    PreparePrinter(reference, dir.filePath(QStringLiteral("reference.pdf")));
    timer.restart();
    QTextDocument document;
    document.setPlainText(DocumentText(data, results));
    // The page count of the layout print() makes: the printer's page in points.
    document.setPageSize(reference.pageLayout().paintRectPoints().size());
    document.print(&reference);
    const double referenceSeconds = timer.nsecsElapsed() / 1e9;
    const int referencePages = document.pageCount();

    const double zupPerPage = pages ? zupSeconds / pages : 0;
    const double referencePerPage = referencePages ? referenceSeconds / referencePages : 0;
    std::printf("print_bench: %d unit functions, every target, A4 PDF\n", functions);
    std::printf("  zup:            %d pages in %.2f s (counting %.2f s), %.4f s per page\n", pages,
                zupSeconds, countSeconds, zupPerPage);
    std::printf("  QTextDocument:  %d pages in %.2f s, %.4f s per page\n", referencePages, referenceSeconds,
                referencePerPage);
    std::printf("  ratio per page: %.2f\n", referencePerPage > 0 ? zupPerPage / referencePerPage : 0.0);
    PrintFigure("print: time per page / QTextDocument::print",
                referencePerPage > 0 ? zupPerPage / referencePerPage : 1e9, GoalKind::AtMost, 1.5);
    std::printf("  peak memory:    %.1f MiB after the zup run, %.1f MiB at the end\n", zupPeak / 1024.0,
                PeakKilobytes() / 1024.0);
    return 0;
}
