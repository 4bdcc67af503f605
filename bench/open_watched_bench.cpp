// Opening large documents in the real program, each size in a child process of its own:
// the time from the command to the first paint of the function window it opens, the longest
// stretch in which the interface handled no event (a 5 ms timer), and the peak memory.
// 1. a document of many unit functions (a tree, ten lines each);
// 2. one unit function of mixed logic (if/else, switch, loops, nested at most 3 deep);
// 3. one unit function of blank lines.
// The median of three runs decides each figure. It prints figures and never fails.
//
// "open_watched_bench small" runs at a tenth of the sizes; "open_watched_bench one <size> [case]"
// only one case (the first unless told 0, 1 or 2) at that size; "open_watched_bench --write 0|1|2
// <path> <size>" only writes the document of that case, to be tried in the program itself;
// "open_watched_bench --grab <document> <picture>" opens the document and, once the window has
// had a few seconds to settle, saves a picture of the main window, to be looked at. Run with
// QT_QPA_PLATFORM=offscreen where there is no display; measure in a release build.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/CXmlSerializer.h"
#include "DocumentGenerator.h"
#include "model/CDocumentData.h"
#include "RunHome.h"
#include "WatchedRun.h"
#include "WindowPaintWatch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

namespace {

stLogicLine LogicLine(uint8_t kind, std::initializer_list<QString> parts = {})
{
    stLogicLine line;
    line.ConstNo = kind;
    line.DataNum = uint8_t(parts.size());
    int i = 0;
    for (const QString &part : parts)
        line.Parts[i++].Text = part;
    return line;
}

stLogicLine Action(int n)
{
    return LogicLine(LineKind::Do, {QStringLiteral("X%1").arg(n % 11), QStringLiteral("を"),
                                    QStringLiteral("x%1").arg(n % 5), QStringLiteral("にする")});
}

// One block of mixed logic, 22 lines, nested at most 3 deep.
void AppendMixedBlock(QList<stLogicLine> &lines, int n)
{
    const auto condition = [n](uint8_t kind, int k) {
        return LogicLine(kind, {QStringLiteral("A%1").arg((n + k) % 7), QStringLiteral("が"),
                                QStringLiteral("a%1").arg(k), QStringLiteral("である")});
    };
    lines.append(condition(LineKind::If, 1));
    lines.append(LogicLine(LineKind::Loop));
    lines.append(condition(LineKind::If, 2));
    lines.append(Action(n));
    lines.append(LogicLine(LineKind::ExitLp));
    lines.append(LogicLine(LineKind::EndIf));
    lines.append(LogicLine(LineKind::EndLp));
    lines.append(LogicLine(LineKind::Else));
    lines.append(LogicLine(LineKind::Switch, {QStringLiteral("M%1").arg(n % 3), QString()}));
    lines.append(LogicLine(LineKind::Case, {QStringLiteral("s1"), QString()}));
    lines.append(Action(n + 1));
    lines.append(LogicLine(LineKind::Case, {QStringLiteral("s2"), QString()}));
    lines.append(condition(LineKind::If, 3));
    lines.append(Action(n + 2));
    lines.append(LogicLine(LineKind::Else));
    lines.append(Action(n + 3));
    lines.append(LogicLine(LineKind::EndIf));
    lines.append(LogicLine(LineKind::Elsw));
    lines.append(Action(n + 4));
    lines.append(LogicLine(LineKind::EndSw));
    lines.append(LogicLine(LineKind::EndIf));
    lines.append(Action(n + 5));
}

// A document whose root is one unit function of about `count` lines.
void GenerateLongFunction(int count, bool blank)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CZupFunction &root = *data.functionHolder.GetRoot();
    root.Name = QStringLiteral("long");
    if (blank) {
        for (int i = 0; i < count; ++i)
            root.Lines.append(LogicLine(LineKind::Blank));
    } else {
        for (int n = 0; root.Lines.size() < count; ++n)
            AppendMixedBlock(root.Lines, n);
    }
    root.LineCount = root.Lines.size();
    data.documentExists = 1;
    data.functionHolder.Update();
}

// A tree of unit functions, ten lines each; past the tree's limit of placements the rest are
// unit functions of ten actions that nothing calls.
void GenerateManyFunctions(int functions)
{
    constexpr int kPlacedAtMost = 40000;
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = std::min(functions, kPlacedAtMost);
    shape.linesPerFunction = 10;
    DocumentGenerator(shape).Generate(data);
    for (int n = shape.functions; n < functions; ++n) {
        CZupFunction &function = *data.functionHolder.CreateFunction(QStringLiteral("unplaced%1").arg(n));
        for (int i = 0; i < shape.linesPerFunction; ++i)
            function.Lines.append(Action(n + i));
        function.LineCount = function.Lines.size();
    }
    data.documentExists = 1;
    data.functionHolder.Update();
}

// The program started without a document; then the open of the file, from the command to
// the first paint of its function window. A message box ends the run as failed.
double OpenToFirstPaint(const QString &path, CEventStretch &stretch)
{
    CZUPApp app;
    if (!app.InitInstance({QStringLiteral("zup")}))
        return -1;
    while (!app.IsStartedUp())
        QApplication::processEvents();
    app.MainFrame()->show();
    QApplication::processEvents();
    CWindowPaintWatch watch;
    qApp->installEventFilter(&watch);
    bool told = false;
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&told] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            told = true;
            box->accept();
        }
    });
    boxes.start(5);
    QElapsedTimer clock;
    clock.start();
    stretch.Start();
    app.OpenDocumentFile(path);
    while (!watch.painted && !told)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    stretch.Stop();
    qApp->removeEventFilter(&watch);
    app.m_bModified = 0;
    return told ? -1 : seconds;
}

// Opens the document as the program does and saves a picture of the main window once its
// windows are written.
int GrabOpenedWindow(const QString &document, const QString &picture)
{
    CZUPApp app;
    if (!app.InitInstance({QStringLiteral("zup")}))
        return 1;
    while (!app.IsStartedUp())
        QApplication::processEvents();
    app.MainFrame()->resize(1280, 900);
    app.MainFrame()->show();
    app.OpenDocumentFile(document);
    QElapsedTimer settled;
    settled.start();
    while (settled.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const bool saved = app.MainFrame()->grab().save(picture);
    app.m_bModified = 0;
    return saved ? 0 : 1;
}

struct stOpenCase
{
    const char *name;
    int sizes[2];
    std::function<void(int)> generate;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);
    const int scale = argc > 1 && QByteArray(argv[1]) == "small" ? 10 : 1;
    const stOpenCase cases[] = {
        {"open, unit functions", {20000 / scale, 40000 / scale}, GenerateManyFunctions},
        {"open, one unit function of mixed logic lines",
         {12500 / scale, 25000 / scale},
         [](int lines) { GenerateLongFunction(lines, false); }},
        {"open, one unit function of blank lines",
         {25000 / scale, 50000 / scale},
         [](int lines) { GenerateLongFunction(lines, true); }},
    };
    if (argc == 4 && QByteArray(argv[1]) == "--grab") {
        QApplication application(argc, argv);
        return GrabOpenedWindow(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 5 && QByteArray(argv[1]) == "--write") {
        QCoreApplication application(argc, argv);
        const int kind = QByteArray(argv[2]).toInt();
        if (kind < 0 || kind >= int(std::size(cases)))
            return 1;
        cases[kind].generate(QByteArray(argv[4]).toInt());
        return CXmlSerializer(GetDocumentData()).WriteDocument(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    // "open_watched_bench one <size> [case]": only one case, at that one size.
    const bool oneSize = (argc == 3 || argc == 4) && QByteArray(argv[1]) == "one";
    const int oneCase = argc == 4 ? QByteArray(argv[3]).toInt() : 0;
    if (oneSize && (oneCase < 0 || oneCase >= int(std::size(cases))))
        return 1;
    std::printf("Opening large documents (each run in a child process, median of three)\n");
    for (int caseIndex = 0; caseIndex < int(std::size(cases)); ++caseIndex) {
        if (oneSize && caseIndex != oneCase)
            continue;
        const stOpenCase &test = cases[caseIndex];
        const auto document = [&](long long size) {
            const QString path = home.filePath(QStringLiteral("open-%1.zup").arg(size));
            // Written in a child, so that the measuring child keeps none of its memory.
            const stWatchedRun written = RunWatchedInChild([&](CEventStretch &) {
                QCoreApplication application(argc, argv);
                test.generate(int(size));
                return CXmlSerializer(GetDocumentData()).WriteDocument(path) ? 0.0 : -1.0;
            });
            return written.seconds < 0 ? QString() : path;
        };
        const auto open = [&](const QString &path, CEventStretch &stretch) {
            QApplication application(argc, argv);
            return OpenToFirstPaint(path, stretch);
        };
        if (oneSize) {
            const int size = QByteArray(argv[2]).toInt();
            const QString path = document(size);
            const stWatchedRun run = MedianOfThreeRuns(
                [&] { return RunWatchedInChild([&](CEventStretch &s) { return open(path, s); }); });
            std::printf("%-48s %6d: %8.3f s, longest stretch %8.1f ms, peak %6.0f MB\n", test.name, size,
                        run.seconds, run.longestStretchMs, run.peakMb);
            return 0;
        }
        WatchAtTwoSizes({test.name, "", {test.sizes[0], test.sizes[1]}, document, open, 5.0});
    }
    return 0;
}
