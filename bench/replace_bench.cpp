// Replace all through the real dialog of the real program, on generated documents of 40,000
// and 80,000 unit functions (the most a document may hold) of six logic lines each, half of
// them called from nowhere: every unit function's name and many logic parts change, with the
// root's window and a few others open. Timed from the click on Replace all to the end of the
// command (the box that says the pass is complete answered at once, the refresh after it
// included), each size in a child process of its own: the time, the longest
// stretch in which the interface handled no event and the peak memory (median of three). A
// pass linear in the document takes about twice as long for twice the size; the goal allows
// 2.5, and the stretch half a second. "replace_bench small" runs at a tenth of the sizes.
//
// "replace_bench --write <path> <functions>" only writes such a document, for a pass
// (and its Cancel) tried in the program itself. "replace_bench undo" times Edit > Undo of
// Replace all instead, at 10,000 and 20,000 unit functions, each run in a child process:
// the time, the longest stretch without an event and the peak memory (median of three).
//
// Run with QT_QPA_PLATFORM=offscreen where there is no display. Sanitizer builds inflate
// every figure; measure in a release build.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "BenchSummary.h"
#include "ProgramStart.h"
#include "docfile/CXmlSerializer.h"
#include "DocumentGenerator.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "platform/ui/WidgetIds.h"
#include "RunHome.h"
#include "ui/CommandIds.h"
#include "WatchedRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cstdio>

namespace {

constexpr int kLinesPerFunction = 6;
constexpr int kOpenWindows = 4;
// The wait with the progress window up; what matters most are the stretch and the growth.
constexpr double kSecondsGoal = 60.0;
constexpr int kFindField = 1459, kReplaceField = 1468, kNamesTarget = 1080, kReplaceAllButton = 2782;

bool WriteDocumentTo(const QString &path, int functions)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = functions;
    shape.linesPerFunction = kLinesPerFunction;
    shape.sharedFraction = 0.02;
    // Half of them called from nowhere: at the most a document may hold, the tree stays within
    // the placements an index may have.
    shape.unplacedFraction = 0.5;
    DocumentGenerator(shape).Generate(data);
    data.documentExists = 1;
    data.functionHolder.Update();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

// Replace all of "0" by "o" in the names through the real dialog. Seconds from the click on
// Replace all to the box that ends the pass, or with a stretch to watch, to the end of the
// command, the refresh after the box included; -1 without the dialog or when a name kept its 0.
double RunReplaceAll(CMainFrame &frame, CEventStretch *stretch = nullptr)
{
    frame.OnCommand(MainCommand::Replace);
    auto *dialog = frame.findChild<CAllReplaceDlg *>();
    if (!dialog)
        return -1;
    // Every name holds a 0, and so do a share of the member and state names.
    qobject_cast<QLineEdit *>(FindControl(dialog, kFindField))->setText(QStringLiteral("0"));
    qobject_cast<QLineEdit *>(FindControl(dialog, kReplaceField))->setText(QStringLiteral("o"));
    qobject_cast<QAbstractButton *>(FindControl(dialog, kNamesTarget))->setChecked(true);
    dialog->UpdateControls();

    QElapsedTimer clock;
    double seconds = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (seconds == 0)
            seconds = double(clock.nsecsElapsed()) / 1e9;
        box->accept();
    });
    watch.start(1);
    if (stretch)
        stretch->Start();
    clock.start();
    qobject_cast<QAbstractButton *>(FindControl(dialog, kReplaceAllButton))->click();
    if (stretch) {
        seconds = double(clock.nsecsElapsed()) / 1e9;
        stretch->Stop();
    }
    watch.stop();
    dialog->close();
    // A pass that replaced nothing would time nothing.
    for (const auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
        if (function.Name.contains(u'0'))
            return -1;
    }
    return seconds;
}

// Seconds from the click on Replace all to the box that ends the pass; -1 when the program
// did not start.
double TimeReplaceAll(const QString &path, CEventStretch &stretch)
{
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    CMainFrame *frame = app.MainFrame();
    int opened = 0;
    for (auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
        if (opened++ == kOpenWindows)
            break;
        app.ShowFunctionWindow(&function);
    }
    QApplication::processEvents();
    const double seconds = RunReplaceAll(*frame, &stretch);
    app.m_bModified = 0;
    frame->close();
    return seconds;
}

// After a Replace all, Edit > Undo: from the command to the panes painted with the names
// back; -1 when the pass or the undo went wrong.
double TimeUndoOfReplaceAll(const QString &path, CEventStretch &stretch)
{
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    CMainFrame *frame = app.MainFrame();
    if (RunReplaceAll(*frame) < 0 || !app.CanUndoImport())
        return -1;
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    stretch.Start();
    frame->OnCommand(MainCommand::EditUndo);
    QApplication::processEvents();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    stretch.Stop();
    bool undone = false;
    for (const auto &[id, function] : GetDocumentData().functionHolder.Functions())
        undone = undone || function.Name.contains(u'0');
    app.m_bModified = 0;
    frame->close();
    return undone ? seconds : -1;
}

// Edit > Undo of Replace all at two sizes, each run in a child process of its own.
void PrintUndoFigures(int argc, char **argv, const QTemporaryDir &home, int scale)
{
    const int sizes[2] = {10000 / scale, 20000 / scale};
    stWatchedRun runs[2];
    for (int k = 0; k < 2; ++k) {
        const QString path = home.filePath(QStringLiteral("undo-%1.zup").arg(sizes[k]));
        RunWatchedInChild([&](CEventStretch &) {
            QCoreApplication application(argc, argv);
            return WriteDocumentTo(path, sizes[k]) ? 0.0 : -1.0;
        });
        runs[k] = MedianOfThreeRuns([&] {
            return RunWatchedInChild([&](CEventStretch &stretch) {
                QApplication application(argc, argv);
                return TimeUndoOfReplaceAll(path, stretch);
            });
        });
        std::printf(
            "undo of replace all over %6d unit functions: %8.3f s, longest stretch %8.1f ms, peak %6.0f MB\n",
            sizes[k], runs[k].seconds, runs[k].longestStretchMs, runs[k].peakMb);
        QFile::remove(path);
    }
    PrintWatchedFigures("undo of replace all", runs[0], runs[1], 5.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);
    // "replace_bench undo [small]": Edit > Undo of Replace all, at a tenth of the sizes with "small".
    if (argc > 1 && QByteArray(argv[1]) == "undo") {
        PrintUndoFigures(argc, argv, home, argc > 2 && QByteArray(argv[2]) == "small" ? 10 : 1);
        return 0;
    }
    if (argc == 4 && QByteArray(argv[1]) == "--write") {
        QApplication application(argc, argv);
        return WriteDocumentTo(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt()) ? 0 : 1;
    }
    const long long divisor = argc > 1 && QByteArray(argv[1]) == "small" ? 10 : 1;
    const auto document = [&](long long functions) {
        return WrittenInChild(home.filePath(QStringLiteral("replace-%1.zup").arg(functions)), argc, argv,
                              [functions](const QString &path) { return WriteDocumentTo(path, int(functions)); });
    };
    WatchAtTwoSizes({"replace all through the dialog", "unit functions",
                     std::array<long long, 2>{40000 / divisor, 80000 / divisor}, document,
                     [&](const QString &path, CEventStretch &stretch) {
                         QApplication application(argc, argv);
                         return TimeReplaceAll(path, stretch);
                     },
                     kSecondsGoal});
    return 0;
}
