// The views and prints of a large document, each at two sizes in one run and each size in a
// child process of its own, with the time and the peak memory of the child:
// 1. the first paint of the program on a document whose root calls every other unit function
//    (its window holds one Fn line per callee), from the start to the first paint of its
//    function window;
// 2. Replace all through the real dialog on such a document, from the click to the end of
//    the refresh after the completion box;
// 3. the structure diagram pane of the main window on a tree of unit functions: its first
//    paint once shown, a zoom step and a scroll of a page (the median of many in one run),
//    each to the end of its paint, the medians of three runs with the longest stretch
//    without an event handled;
// 4. printing the hierarchical index of such a tree to a PDF file;
// 5. opening a document whose logic nests deeper than the program shows, to the first paint
//    of its function window or to the box that refuses it.
// Doubling the size should at most a little more than double the time and the memory: the
// goal is 2.5. It prints figures and never fails.
//
// "large_document_bench --write flat|tree|nested <path> <size>" only writes such a document,
// to be tried in the program itself; "large_document_bench small" runs at a tenth of the sizes,
// "large_document_bench diagram" only the structure diagram's figures.
//
// Run with QT_QPA_PLATFORM=offscreen where there is no display. Sanitizer builds inflate
// every figure; measure in a release build.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "BenchSummary.h"
#include "ChildRun.h"
#include "docfile/CXmlSerializer.h"
#include "DocumentGenerator.h"
#include "model/CDocumentData.h"
#include "panes/CHierarchicalPrintJob.h"
#include "panes/CStructureDiagram.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "platform/ui/WidgetIds.h"
#include "RunHome.h"
#include "ui/CommandIds.h"
#include "WatchedRun.h"
#include "WindowPaintWatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

namespace {

constexpr double kGoal = 2.5;
constexpr int kFindField = 1459, kReplaceField = 1468, kNamesTarget = 1080, kReplaceAllButton = 2782;

double Since(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}

// A document of the given unit functions: the root calls all the others (branching 0), or
// a tree of four children per unit function.
void Generate(int functions, bool flat)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = functions;
    shape.linesPerFunction = 10;
    shape.sharedFraction = 0.1;
    if (flat)
        shape.branching = functions;
    DocumentGenerator(shape).Generate(data);
    data.documentExists = 1;
    data.functionHolder.Update();
}

// One unit function whose logic is depth loops nested in each other around one action.
void GenerateNested(int depth)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CZupFunction &root = *data.functionHolder.GetRoot();
    root.Name = QStringLiteral("nested");
    stLogicLine loop;
    loop.ConstNo = LineKind::Loop;
    stLogicLine end;
    end.ConstNo = LineKind::EndLp;
    stLogicLine action;
    action.ConstNo = LineKind::Do;
    action.DataNum = 4;
    action.Parts[0].Text = QStringLiteral("member");
    action.Parts[1].Text = QStringLiteral("を");
    action.Parts[2].Text = QStringLiteral("state");
    action.Parts[3].Text = QStringLiteral("とせよ");
    for (int i = 0; i < depth; ++i)
        root.Lines.append(loop);
    root.Lines.append(action);
    for (int i = 0; i < depth; ++i)
        root.Lines.append(end);
    root.LineCount = root.Lines.size();
    data.documentExists = 1;
    data.functionHolder.Update();
}

bool WriteTo(const QString &path)
{
    CDocumentData &data = GetDocumentData();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

// While alive, answers every message box the program shows and notes that one came.
struct CBoxAnswer
{
    CBoxAnswer()
    {
        QObject::connect(&watch, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                told = true;
                box->accept();
            }
        });
        watch.start(1);
    }

    QTimer watch;
    bool told = false;
};

// The program started on the document, to the first paint of the function window it opens;
// a box it shows meanwhile is answered and ends the wait. Seconds, or -1 when it neither
// painted nor told anything.
double OpenInProgram(CZUPApp &app, const QString &path)
{
    CBoxAnswer answer;
    CWindowPaintWatch watch;
    qApp->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    const bool started = app.InitInstance({QStringLiteral("zup"), path});
    while (started && !(app.IsStartedUp() && watch.painted) && !answer.told)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = Since(clock);
    qApp->removeEventFilter(&watch);
    if (CMainFrame *frame = app.MainFrame())
        frame->show();
    return started || answer.told ? seconds : -1;
}

double FirstPaint(const QString &path)
{
    CZUPApp app;
    const double seconds = OpenInProgram(app, path);
    app.m_bModified = 0;
    return seconds;
}

// From the click on Replace all to the end of the refresh after the completion box.
double ReplaceAll(const QString &path)
{
    CZUPApp app;
    if (OpenInProgram(app, path) < 0 || !app.IsStartedUp())
        return -1;
    CMainFrame *frame = app.MainFrame();
    frame->OnCommand(MainCommand::Replace);
    auto *dialog = frame->findChild<CAllReplaceDlg *>();
    if (!dialog)
        return -1;
    qobject_cast<QLineEdit *>(FindControl(dialog, kFindField))->setText(QStringLiteral("0"));
    qobject_cast<QLineEdit *>(FindControl(dialog, kReplaceField))->setText(QStringLiteral("o"));
    qobject_cast<QAbstractButton *>(FindControl(dialog, kNamesTarget))->setChecked(true);
    dialog->UpdateControls();
    CBoxAnswer answer;
    QElapsedTimer clock;
    clock.start();
    qobject_cast<QAbstractButton *>(FindControl(dialog, kReplaceAllButton))->click();
    QApplication::processEvents();
    const double seconds = Since(clock);
    for (const auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
        if (function.Name.contains(u'0'))
            return -1;
    }
    app.m_bModified = 0;
    frame->close();
    return answer.told ? seconds : -1;
}

// Counts the paints of a widget.
struct CPaintCount : QObject
{
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }

    int count = 0;
};

enum class DiagramStep { FirstPaint, Zoom, PageScroll };
// The page scrolls of one run, each timed to its paint.
constexpr int kPageScrolls = 41;

// Handles the events until the drawing area has painted once more, from `before`; false
// when it did not within a minute.
bool WaitForDiagramPaint(const CPaintCount &paints, int before)
{
    QElapsedTimer limit;
    limit.start();
    while (paints.count == before && limit.elapsed() < 60000)
        QApplication::processEvents();
    QApplication::processEvents();
    return paints.count > before;
}

// The structure diagram pane of the program on the document: from the pane shown (its
// drawing allowed) to its first paint, or from the next zoom entry chosen to the paint that
// follows, or the median of many pages scrolled down, each to the paint that follows.
double DiagramInProgram(const QString &path, DiagramStep step, CEventStretch &stretch)
{
    CZUPApp app;
    if (OpenInProgram(app, path) < 0 || !app.IsStartedUp())
        return -1;
    CMainFrame *frame = app.MainFrame();
    app.m_bPaintStructureDiagram = 1;
    QDockWidget *pane = frame->DockPane(CMainFrame::StructureDiagramPane);
    auto *diagram = qobject_cast<CStructureDiagram *>(frame->PaneWidget(CMainFrame::StructureDiagramPane));
    if (!pane || !diagram)
        return -1;
    CPaintCount paints;
    diagram->DrawingArea()->installEventFilter(&paints);
    QElapsedTimer clock;
    const auto startStretch = [&] {
        stretch.Start();
        clock.start();
    };
    if (step == DiagramStep::FirstPaint)
        startStretch();
    pane->show();
    pane->raise();
    if (!WaitForDiagramPaint(paints, 0))
        return -1;
    if (step == DiagramStep::Zoom) {
        QComboBox *zoom = diagram->ZoomCombo();
        const int before = paints.count;
        startStretch();
        // As the user chooses it: the pane follows the choice, not a change of the index.
        const int next = (zoom->currentIndex() + 1) % zoom->count();
        zoom->setCurrentIndex(next);
        Q_EMIT zoom->activated(next);
        if (!WaitForDiagramPaint(paints, before))
            return -1;
    } else if (step == DiagramStep::PageScroll) {
        auto *bar = qobject_cast<QScrollBar *>(FindControl(diagram, CStructureDiagram::kVerticalBarId));
        if (!bar || bar->maximum() <= kPageScrolls * bar->pageStep())
            return -1;
        // One scroll takes a few milliseconds: the median of many tells it.
        std::vector<double> scrolls;
        stretch.Start();
        for (int i = 0; i < kPageScrolls; ++i) {
            const int before = paints.count;
            clock.start();
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            if (!WaitForDiagramPaint(paints, before))
                return -1;
            scrolls.push_back(Since(clock));
        }
        std::nth_element(scrolls.begin(), scrolls.begin() + kPageScrolls / 2, scrolls.end());
        stretch.Stop();
        app.m_bModified = 0;
        frame->close();
        return scrolls[kPageScrolls / 2];
    }
    const double seconds = Since(clock);
    stretch.Stop();
    app.m_bModified = 0;
    frame->close();
    return seconds;
}

double PrintIndex(int functions)
{
    Generate(functions, false);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("index.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QElapsedTimer clock;
    clock.start();
    if (!PrintHierarchicalIndex(GetDocumentData(), printer, nullptr))
        return -1;
    return Since(clock);
}

struct stCase
{
    const char *name;
    const char *unit;
    int sizes[2];
    std::function<double(int)> measure;
};

void Measure(const stCase &test)
{
    stChildRun runs[2];
    for (int k = 0; k < 2; ++k) {
        runs[k] = RunMeasuredInChild([&test, k] { return test.measure(test.sizes[k]); });
        std::printf("%-50s %6d %s: %8.3f s, peak %5.0f MB\n", test.name, test.sizes[k], test.unit,
                    runs[k].seconds, runs[k].peakMb);
    }
    const bool ran = runs[0].seconds > 0 && runs[1].seconds > 0;
    const QByteArray name = QByteArray(test.name) + ", size x2: ";
    PrintFigure(QByteArray(name + "time").constData(), ran ? runs[1].seconds / runs[0].seconds : 1e9,
                GoalKind::AtMost, kGoal, "x");
    PrintFigure(QByteArray(name + "memory").constData(), ran ? runs[1].peakMb / runs[0].peakMb : 1e9,
                GoalKind::AtMost, kGoal, "x");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);
    if (argc == 5 && QByteArray(argv[1]) == "--write") {
        QCoreApplication application(argc, argv);
        const QByteArray shape = argv[2];
        const int size = QByteArray(argv[4]).toInt();
        if (shape == "nested")
            GenerateNested(size);
        else
            Generate(size, shape == "flat");
        return WriteTo(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    const int scale = std::find(argv + 1, argv + argc, std::string_view("small")) != argv + argc ? 10 : 1;
    // The documents are written once in the parent; each child starts its own application.
    const auto written = [&home](const QString &name, int size, const std::function<void()> &generate) {
        const QString path = home.filePath(QStringLiteral("%1-%2.zup").arg(name).arg(size));
        if (!QFile::exists(path)) {
            // Written in a child, so that the measuring child keeps none of its memory.
            RunInChild([&] {
                int count = 1;
                char name[] = "bench";
                char *arguments[] = {name, nullptr};
                QCoreApplication application(count, arguments);
                generate();
                WriteTo(path);
            });
        }
        return path;
    };
    const auto flat = [&](int functions) {
        return written("flat", functions, [=] { Generate(functions, true); });
    };
    const auto nested = [&](int depth) { return written("nested", depth, [=] { GenerateNested(depth); }); };
    const auto inApplication = [&argc, argv](const std::function<double()> &measure) {
        QApplication application(argc, argv);
        return measure();
    };
    std::printf("Views and prints of a large document (each size in a child process)\n");
    const stCase cases[] = {
        {"window first paint, root with Fn lines",
         "Fn lines",
         {5000 / scale, 10000 / scale},
         [&](int n) {
             const QString path = flat(n + 1);
             return inApplication([&] { return FirstPaint(path); });
         }},
        {"replace all and its refresh, root with Fn lines",
         "Fn lines",
         {4000 / scale, 8000 / scale},
         [&](int n) {
             const QString path = flat(n + 1);
             return inApplication([&] { return ReplaceAll(path); });
         }},
        {"hierarchical index printing",
         "functions",
         {2000 / scale, 4000 / scale},
         [&](int n) { return inApplication([&] { return PrintIndex(n); }); }},
        {"open logic nested deeper than shown",
         "levels",
         {8000 / scale, 16000 / scale},
         [&](int n) {
             const QString path = nested(n);
             return inApplication([&] { return FirstPaint(path); });
         }},
    };
    const bool diagramOnly = std::find(argv + 1, argv + argc, std::string_view("diagram")) != argv + argc;
    for (const stCase &test : cases) {
        if (!diagramOnly)
            Measure(test);
    }
    const auto tree = [&](int functions) {
        return written("tree", functions, [=] { Generate(functions, false); });
    };
    const struct
    {
        const char *name;
        DiagramStep step;
    } diagramSteps[] = {{"structure diagram pane, first paint", DiagramStep::FirstPaint},
                        {"structure diagram pane, zoom step", DiagramStep::Zoom},
                        {"structure diagram pane, page scroll", DiagramStep::PageScroll}};
    for (const auto &diagramStep : diagramSteps) {
        WatchAtTwoSizes({diagramStep.name,
                         "functions",
                         {8000 / scale, 16000 / scale},
                         tree,
                         [&](const QString &path, CEventStretch &stretch) {
                             return inApplication(
                                 [&] { return DiagramInProgram(path, diagramStep.step, stretch); });
                         },
                         0.5});
    }
    return 0;
}
