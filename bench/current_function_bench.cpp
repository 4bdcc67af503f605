// Current-function inspection benchmark: the real command (all items) in the real program,
// its worker and the results pane, on one long unit function of three shapes, each at two
// sizes: if/else blocks one after the other whose conditions and actions share a few
// members (seven names in turn), such blocks where every block has members of its own, and
// mixed logic nested at most three deep. Timed from the command to the end of the refresh
// after the last result line, with the longest stretch in which the interface handled no
// event and the peak memory, each the median of three runs in child processes of their own.
// Then, as the reference, the current-function inspection of the mixed logic against the
// all-functions inspection of a document that holds only it: the same lines, the same checks.
// It prints figures and never fails.
//
// "current_function_bench --write few|many|mixed <path> <lines>" only writes such a
// document, to be tried in the program itself; "current_function_bench small" runs at a
// tenth of the sizes.
//
// Run with QT_QPA_PLATFORM=offscreen where there is no display. Sanitizer builds inflate
// every figure; measure in a release build.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "ChildRun.h"
#include "ProgramStart.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "panes/CInspectionView.h"
#include "RandomLogic.h"
#include "RunHome.h"
#include "ui/CommandIds.h"
#include "WatchedRun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr double kSecondsGoal = 10;
constexpr int kSharedMembers = 7;

enum class Shape { FewMembers, ManyMembers, Mixed };

void AppendLogicLine(CZupFunction &function, uint8_t kind, const QStringList &parts = {})
{
    stLogicLine line;
    line.ConstNo = kind;
    line.DataNum = uint8_t(parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i)
        line.Parts[i].Text = parts[i];
    function.Lines.append(line);
}

// If/else blocks one after the other on seven members in turn: the condition of a block is
// on one, its two actions on the next two.
void FillSharedMemberBlocks(CZupFunction &function, qsizetype lines)
{
    for (int block = 0; function.Lines.size() < lines; ++block) {
        const auto member = [block](int k) {
            return QStringLiteral("m%1").arg((block + k) % kSharedMembers);
        };
        AppendLogicLine(function, LineKind::If,
                        {member(0), QStringLiteral("が"), QStringLiteral("a1"), QStringLiteral("ならば")});
        AppendLogicLine(function, LineKind::Do,
                        {member(1), QStringLiteral("を"), QStringLiteral("x"), QStringLiteral("にする")});
        AppendLogicLine(function, LineKind::Else);
        AppendLogicLine(function, LineKind::Do,
                        {member(2), QStringLiteral("を"), QStringLiteral("y"), QStringLiteral("にする")});
        AppendLogicLine(function, LineKind::EndIf);
    }
    function.LineCount = function.Lines.size();
}

void Generate(Shape shape, qsizetype lines)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CZupFunction &root = *data.functionHolder.GetRoot();
    root.Name = QStringLiteral("long");
    root.Reasoning = QStringLiteral("generated");
    if (shape == Shape::FewMembers) {
        FillSharedMemberBlocks(root, lines);
    } else if (shape == Shape::ManyMembers) {
        // As many members as blocks: hardly two blocks share one.
        const int members = int(lines);
        RandomLogic(RandomLogic::stVocabulary{members, members, 6, 20}, 20261216).FillBlocks(root, lines);
    } else {
        RandomLogic(RandomLogic::stVocabulary{}, 20261215).Fill(root, lines);
    }
    data.documentExists = 1;
    data.functionHolder.Update();
}

bool WriteDocument(const QString &path)
{
    CDocumentData &data = GetDocumentData();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

// From the command to the end of the refresh after the last result line; -1 when the pane
// does not end with the run's end banner. A box the program shows fails the run.
double InspectInProgram(const QString &path, int command, CEventStretch &stretch)
{
    CZUPApp app;
    // Watched from the start, so that a box refusing the document ends the run too.
    bool boxShown = false;
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, [&boxShown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxShown = true;
            box->accept();
        }
    });
    boxWatch.start(50);
    if (!StartProgramOn(app, path) || boxShown)
        return -1;
    // In the language the program started in.
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString endBanner = command == MainCommand::InspectCurrentTotal
                                  ? catalog.InspectionEndCurrentAllModes()
                                  : catalog.InspectionEndAllFunctionsAllModes();
    CMainFrame *frame = app.MainFrame();
    QApplication::processEvents();
    stretch.Start();
    QElapsedTimer clock;
    clock.start();
    frame->OnCommand(command);
    QApplication::processEvents();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    stretch.Stop();
    const auto *view = qobject_cast<CInspectionView *>(frame->BuiltPaneWidget(CMainFrame::InspectionPane));
    const bool ended = view && view->LineCount() > 0 && view->LogText().trimmed().endsWith(endBanner);
    std::printf("  (%lld pane lines) ", view ? qlonglong(view->LineCount()) : -1LL);
    std::fflush(stdout);
    app.m_bModified = 0;
    frame->close();
    return ended && !boxShown ? seconds : -1;
}

stWatchedRun Watched(const QString &path, int command, int argc, char **argv)
{
    return MedianOfThreeRuns([&] {
        return RunWatchedInChild([&](CEventStretch &stretch) {
            QApplication application(argc, argv);
            return InspectInProgram(path, command, stretch);
        });
    });
}

void PrintRun(const char *name, qsizetype lines, const stWatchedRun &run)
{
    std::printf("%-38s %6lld lines: %8.3f s, longest stretch %7.1f ms, peak %6.0f MB\n", name,
                qlonglong(lines), run.seconds, run.longestStretchMs, run.peakMb);
}

struct stCase
{
    const char *name;
    Shape shape;
    qsizetype lines;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);

    const auto shapeNamed = [](const QByteArray &name) {
        return name == "few" ? Shape::FewMembers : name == "many" ? Shape::ManyMembers : Shape::Mixed;
    };
    if (argc == 5 && QByteArray(argv[1]) == "--write") {
        QCoreApplication application(argc, argv);
        Generate(shapeNamed(argv[2]), QByteArray(argv[4]).toLongLong());
        return WriteDocument(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    const int scale = argc > 1 && QByteArray(argv[1]) == "small" ? 10 : 1;
    // The documents are written once in the parent; each child starts its own application.
    const auto written = [&home, &argc, argv](Shape shape, qsizetype lines) {
        const QString path =
            home.filePath(QStringLiteral("doc-%1-%2.zup").arg(int(shape)).arg(qlonglong(lines)));
        RunMeasuredInChild([&] {
            QCoreApplication application(argc, argv);
            Generate(shape, lines);
            return WriteDocument(path) ? 0.0 : -1.0;
        });
        return path;
    };

    std::printf("Current-function inspection through the command, its worker and the results pane\n"
                "(median of three runs, each in a child process)\n");
    const stCase cases[] = {
        {"if/else blocks, seven shared members", Shape::FewMembers, 12500},
        {"if/else blocks, members of their own", Shape::ManyMembers, 12500},
        // Twice this stays within the lines one unit function holds.
        {"mixed logic", Shape::Mixed, 24000},
    };
    for (const stCase &test : cases) {
        WatchAtTwoSizes({std::string("current function, ") + test.name,
                         "lines",
                         {test.lines / scale, (test.lines << 1) / scale},
                         [&](long long lines) { return written(test.shape, lines); },
                         [&](const QString &path, CEventStretch &stretch) {
                             QApplication application(argc, argv);
                             return InspectInProgram(path, MainCommand::InspectCurrentTotal, stretch);
                         },
                         kSecondsGoal});
    }

    std::printf(
        "\nThe same lines inspected as the current unit function and by the all-functions inspection\n");
    const qsizetype referenceLines = 10000 / scale;
    const QString reference = written(Shape::Mixed, referenceLines);
    const stWatchedRun current = Watched(reference, MainCommand::InspectCurrentTotal, argc, argv);
    PrintRun("current function, mixed logic", referenceLines, current);
    const stWatchedRun document = Watched(reference, MainCommand::InspectAllTotal, argc, argv);
    PrintRun("all functions, mixed logic", referenceLines, document);
    // A run that failed (out of memory, say) misses the goal.
    const bool ran = current.seconds > 0 && document.seconds > 0;
    PrintFigure("current function, 10,000 lines: time / all functions",
                ran ? current.seconds / document.seconds : 1e9, GoalKind::AtMost, 3.0, "x");
    PrintFigure("current function, 10,000 lines: peak memory / all functions",
                ran ? current.peakMb / document.peakMb : 1e9, GoalKind::AtMost, 3.0, "x");
    return 0;
}
