// What a user waits for when a large document goes out, through the real main window and
// the real commands, each size in a child process of its own:
// 1. File > Print preview of the unit functions, from the command to the paint of the preview's
//    last page, gone to from its first page (2,500 and 5,000 unit functions; "preview-limit": 40,000 and
//    80,000); likewise the print preview of the hierarchical index of such a tree (40,000 and 80,000) and of
//    chains of unit functions each calling the next (500 and 1,000 deep, the deepest a tree may be);
// 2. the RTF export of every unit function with all its items, from the click on OK in the
//    export dialog to the box that says where the file went (10,000 and 20,000);
// 3. the indented index text export of a chain of unit functions as deep as a tree may be,
//    from the click on OK in its dialog to the box that says where the file went, at the
//    indent widths 8 and 16 (twice the text).
// Each prints the time, the longest stretch in which the interface handled no event and the
// peak memory, the median of three runs, with their goals.
//
// "output_wait_bench small" runs the first two at a tenth of the sizes (for sanitizer builds);
// "preview", "preview-limit", "hierarchy", "hierarchy-chain", "rtf" or "indent" runs the
// commands named alone.
//
// Run with QT_QPA_PLATFORM=offscreen where there is no display. Sanitizer builds inflate
// every figure; measure in a release build.

#include "DocumentGenerator.h"
#include "ProgramStart.h"
#include "RunHome.h"
#include "WatchedRun.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "model/TreeLimits.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CExportIndentDlg.h"
#include "settings/CZup2RtfDlg.h"
#include "settings/ExportIds.h"
#include "ui/CPreviewPageView.h"
#include "ui/CPrintPreviewWindow.h"
#include "ui/CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

namespace {

// The wait with the progress window up; what matters most are the stretch and the growth.
constexpr double kSecondsGoal = 20.0;

// A tree of unit functions, each with its logic and a content of two lines; the unit-function
// print takes every unit function, placed or not, when asked.
bool WriteOutputDocument(const QString &path, int functions, DocumentShape shape = {},
                         bool printEvery = false)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    if (printEvery) {
        stPrintTargetSettings &single = data.printSettings.targets[stPrintSettings::Single];
        single.Scope = 0;
        single.NonEmbodiment = 1;
    }
    shape.functions = functions;
    DocumentGenerator(shape).Generate(data);
    data.documentExists = 1;
    data.functionHolder.Update();
    for (auto &[id, function] : data.functionHolder.Functions())
        function.Contents =
            QStringLiteral("この単位機能は%1の内容を説明する。\n二行目の説明。").arg(function.Name);
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

// The root and below it a chain of unit functions, each calling the next, whose last has the
// longest outline number a tree may have (or the depth given).
bool WriteChainDocument(const QString &path, int depth = int(TreeLimits::Depth))
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = depth;
    shape.linesPerFunction = 6;
    shape.sharedFraction = 0;
    shape.branching = 1;
    DocumentGenerator(shape).Generate(data);
    data.documentExists = 1;
    data.functionHolder.Update();
    const bool written = data.functionHolder.ExceededTreeLimit() == TreeLimit::None &&
                         CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

// Notes the first paint of a print preview's pages, then goes to the last page and notes its
// paint, and closes the preview.
class CPreviewPaintWatch : public QObject
{
  public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || painted)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *view = widget ? qobject_cast<CPreviewPageView *>(widget->parentWidget()) : nullptr;
        auto *preview = view ? qobject_cast<CPrintPreviewWindow *>(view->window()) : nullptr;
        if (!preview || widget != view->viewport())
            return false;
        if (!shownFirst) {
            shownFirst = true;
            QTimer::singleShot(0, preview,
                               [preview] { preview->Command(QStringLiteral("lastPageAction"))->trigger(); });
            return false;
        }
        if (view->PagesInView().second != view->PageCount())
            return false;
        painted = true;
        pages = view->PageCount();
        QTimer::singleShot(0, preview, [preview, this] {
            drawn = preview->View().Cache().DrawnPages();
            preview->reject();
        });
        return false;
    }

    bool shownFirst = false;
    bool painted = false;
    int pages = 0;
    int drawn = 0;
};

double Preview(const QString &path, int command, CEventStretch &stretch)
{
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    CPreviewPaintWatch watch;
    QElapsedTimer clock;
    double seconds = -1;
    qApp->installEventFilter(&watch);
    QTimer stamp;
    QObject::connect(&stamp, &QTimer::timeout, [&] {
        if (watch.painted && seconds < 0) {
            seconds = SecondsSince(clock);
            stretch.Stop();
        }
    });
    stamp.start(1);
    stretch.Start();
    clock.start();
    app.MainFrame()->OnCommand(command);
    qApp->removeEventFilter(&watch);
    app.m_bModified = 0;
    std::fprintf(stderr, "  preview: %d pages, %d drawn\n", watch.pages, watch.drawn);
    return seconds;
}

double ExportRtf(const QString &path, const QString &rtf, CEventStretch &stretch)
{
    // No question about the file of the run before.
    QFile::remove(rtf);
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    QElapsedTimer clock;
    double seconds = -1;
    bool clicked = false;
    bool told = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<CZup2RtfDlg *>(modal); dialog && !clicked) {
            clicked = true;
            qobject_cast<QLineEdit *>(FindControl(dialog, DocumentRtfControl::Path))->setText(rtf);
            for (int id : {DocumentRtfControl::TableOfContents, DocumentRtfControl::Header,
                           DocumentRtfControl::Content, DocumentRtfControl::Logic, DocumentRtfControl::All})
                qobject_cast<QAbstractButton *>(FindControl(dialog, id))->setChecked(true);
            // Clicked from the event loop: the boxes the click brings are answered by this timer.
            auto *ok = qobject_cast<QAbstractButton *>(FindControl(dialog, StandardControl::Ok));
            QMetaObject::invokeMethod(
                ok,
                [&, ok] {
                    stretch.Start();
                    clock.start();
                    ok->click();
                },
                Qt::QueuedConnection);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && clock.isValid()) {
            if (!told) {
                seconds = SecondsSince(clock);
                stretch.Stop();
            }
            told = true;
            box->accept();
        }
    });
    answer.start(1);
    app.MainFrame()->OnCommand(MainCommand::ExportDocumentAsRtf);
    app.m_bModified = 0;
    return told && QFile::exists(rtf) ? seconds : -1;
}

double ExportIndentedIndex(const QString &path, const QString &text, int indent, CEventStretch &stretch)
{
    // No question about the file of the run before.
    QFile::remove(text);
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    QElapsedTimer clock;
    double seconds = -1;
    bool clicked = false;
    bool told = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<CExportIndentDlg *>(modal); dialog && !clicked) {
            clicked = true;
            qobject_cast<QSpinBox *>(FindControl(dialog, ExportIndentControl::IndentSpin))->setValue(indent);
            qobject_cast<QLineEdit *>(FindControl(dialog, ExportIndentControl::Path))->setText(text);
            // Clicked from the event loop: the box the click brings is answered by this timer.
            auto *ok = qobject_cast<QAbstractButton *>(FindControl(dialog, StandardControl::Ok));
            QMetaObject::invokeMethod(
                ok,
                [&, ok] {
                    stretch.Start();
                    clock.start();
                    ok->click();
                },
                Qt::QueuedConnection);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && clock.isValid()) {
            if (!told) {
                seconds = SecondsSince(clock);
                stretch.Stop();
            }
            told = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(1);
    app.MainFrame()->OnCommand(MainCommand::ExportIndentToc);
    app.m_bModified = 0;
    return told && QFile::exists(text) ? seconds : -1;
}

// The indented index text of the chain at two indent widths, the second twice the first.
void WatchIndentWidths(const QTemporaryDir &home, int argc, char **argv)
{
    const char *name = "indented index text of the deepest chain";
    const QString document = home.filePath(QStringLiteral("chain.zup"));
    const QString text = home.filePath(QStringLiteral("index.txt"));
    // Written in a child, so that the measuring children keep none of its memory.
    const stWatchedRun written = RunWatchedInChild([&](CEventStretch &) {
        QCoreApplication application(argc, argv);
        return WriteChainDocument(document) ? 0.0 : -1.0;
    });
    if (written.seconds < 0) {
        std::printf("%s: the chain could not be made\n", name);
        return;
    }
    const std::array<int, 2> widths{8, 16};
    std::array<stWatchedRun, 2> runs;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        runs[k] = MedianOfThreeRuns([&] {
            return RunWatchedInChild([&](CEventStretch &stretch) {
                QApplication application(argc, argv);
                return ExportIndentedIndex(document, text, widths[k], stretch);
            });
        });
        std::printf("%-50s indent %2d: %9.4f s, longest stretch %7.1f ms, peak %6.0f MB\n", name, widths[k],
                    runs[k].seconds, runs[k].longestStretchMs, runs[k].peakMb);
        std::fflush(stdout);
    }
    PrintWatchedFigures(name, runs[0], runs[1], kSecondsGoal);
}

double PreviewFunctions(const QString &path, CEventStretch &stretch)
{
    return Preview(path, MainCommand::PreviewFunctions, stretch);
}

double PreviewHierarchy(const QString &path, CEventStretch &stretch)
{
    return Preview(path, MainCommand::PreviewHierarchicalIndex, stretch);
}

// The documents at the limit of unit functions: half of them placed in the tree, half not, so
// that 80,000 stay within the placements a tree may have, six lines each; every one of them is
// printed.
bool LimitDocument(const QString &path, int functions)
{
    DocumentShape shape;
    shape.linesPerFunction = 6;
    shape.sharedFraction = 0;
    shape.unplacedFraction = 0.5;
    return WriteOutputDocument(path, functions, shape, true);
}

struct stOutputCase
{
    QByteArray key;
    const char *name;
    int sizes[2];
    std::function<double(const QString &document, CEventStretch &stretch)> measure;
    // Writes the document of a size; the tree of unit functions when empty.
    std::function<bool(const QString &path, int size)> write;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);
    const QByteArrayList options(argv + 1, argv + argc);
    const int scale = options.contains("small") ? 10 : 1;
    const QString rtf = home.filePath(QStringLiteral("export.rtf"));
    const stOutputCase cases[] = {
        {"preview",
         "print preview of the unit functions",
         {2500 / scale, 5000 / scale},
         PreviewFunctions,
         {}},
        {"preview-limit",
         "print preview of the unit functions at the limit",
         {40000 / scale, 80000 / scale},
         PreviewFunctions,
         LimitDocument},
        {"hierarchy",
         "print preview of the hierarchical index",
         {40000 / scale, 80000 / scale},
         PreviewHierarchy,
         LimitDocument},
        {"hierarchy-chain",
         "print preview of the hierarchical index of a chain",
         {500 / scale, 1000 / scale},
         PreviewHierarchy,
         [](const QString &path, int depth) { return WriteChainDocument(path, depth); }},
        {"rtf",
         "RTF export of every unit function",
         {10000 / scale, 20000 / scale},
         [&rtf](const QString &document, CEventStretch &stretch) {
             return ExportRtf(document, rtf, stretch);
         },
         {}},
    };
    // With no command named, every one runs.
    const QByteArrayList commands{"preview",         "preview-limit", "hierarchy",
                                  "hierarchy-chain", "rtf",           "indent"};
    const bool named = std::any_of(commands.begin(), commands.end(),
                                   [&](const QByteArray &key) { return options.contains(key); });
    const auto runs = [&](const QByteArray &key) { return !named || options.contains(key); };
    std::printf("Outputs of a large document (each run in a child process, median of three)\n");
    for (const stOutputCase &test : cases) {
        if (!runs(test.key))
            continue;
        WatchAtTwoSizes(
            {test.name,
             "unit functions",
             {test.sizes[0], test.sizes[1]},
             [&](long long functions) {
                 const QString document = home.filePath(
                     QStringLiteral("%1-%2.zup").arg(QString::fromLatin1(test.key)).arg(functions));
                 if (QFile::exists(document))
                     return document;
                 // Written in a child, so that the measuring children keep none of its memory.
                 const stWatchedRun written = RunWatchedInChild([&](CEventStretch &) {
                     QCoreApplication application(argc, argv);
                     const bool made = test.write ? test.write(document, int(functions))
                                                  : WriteOutputDocument(document, int(functions));
                     return made ? 0.0 : -1.0;
                 });
                 return written.seconds < 0 ? QString() : document;
             },
             [&](const QString &document, CEventStretch &stretch) {
                 QApplication application(argc, argv);
                 return test.measure(document, stretch);
             },
             kSecondsGoal});
    }
    if (runs("indent"))
        WatchIndentWidths(home, argc, argv);
    return 0;
}
