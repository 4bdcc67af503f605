// Version comparison through the real program: a document of 10,000 and of 20,000 unit
// functions holds one stored version, and half of its unit functions were changed since
// (name, content and a logic line). The program opens it, the difference dialog is
// confirmed with the working data as the second state, and the wait is timed from the
// click on OK to the report shown in the results pane. Each size runs in a child process of
// its own, three times; the figures are the medians: the time, the longest stretch without
// an event handled and the peak memory, with the growth for twice the size.
//
// The second part times the line comparison alone where a text was largely rewritten:
// every line new, and lines drawn from a small stock of recurring texts (blank lines,
// braces), which no line numbering can set apart.
//
// "version_diff_bench --write <path> <functions>" only writes such a document, to be tried
// in the program itself; "version_diff_bench --compare <path>" compares one such document in
// the program, in this process, to be profiled.
//
// Run with QT_QPA_PLATFORM=offscreen where there is no display. Sanitizer builds inflate
// every figure; measure in a release build.

#include "app/CMainFrame.h"
#include "app/CShowDifferenceDialog.h"
#include "app/CZUPApp.h"
#include "BenchSummary.h"
#include "ProgramStart.h"
#include "BestTime.h"
#include "ChildRun.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/ONPStrlist.h"
#include "docfile/stVersionRecord.h"
#include "DocumentGenerator.h"
#include "platform/ui/WidgetIds.h"
#include "RunHome.h"
#include "ui/CommandIds.h"
#include "WatchedRun.h"

#include <QAbstractButton>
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
#include <random>

namespace {

constexpr int kFunctions[] = {10000, 20000};
constexpr int kLinesPerFunction = 10;
constexpr double kSecondsGoal = 10.0;
constexpr int kLineSizes[] = {20000, 40000};
constexpr double kGoalPerDoubling = 2.5;
constexpr uint32_t kSeed = 20261216;
const char *const kStock[] = {"}", "", "    return result;", "end if", "{", "else"};

// The document with its one stored version, then every other unit function changed.
bool WriteComparedDocument(const QString &path, int functions)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = functions;
    shape.linesPerFunction = kLinesPerFunction;
    DocumentGenerator(shape).Generate(data);
    for (auto &[id, function] : data.functionHolder.Functions())
        function.Contents = QStringLiteral("What %1 does.\nWhen it runs.").arg(function.Name);
    data.documentExists = 1;
    data.versionControl.IsUpdateMinor = 1;
    data.functionHolder.Update();
    const stVersionRecord record{1, 1, QStringLiteral("2026/12/16 08:00:00"), QStringLiteral("bench"),
                                 QStringLiteral("before")};
    if (!CXmlSerializer(data).WriteDocumentAsNewVersion(path, record))
        return false;
    int index = 0;
    for (auto &[id, function] : data.functionHolder.Functions()) {
        if (index++ % 2 != 0 || function.Lines.isEmpty())
            continue;
        function.Name += QStringLiteral(" changed");
        function.Contents += QStringLiteral("\nAnd now this.");
        function.Lines.last().Parts[2].Text = QStringLiteral("changed");
    }
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

// From the click on OK in the difference dialog to the report painted in the results pane;
// -1 when the program did not start or the comparison gave no report.
double CompareInProgram(const QString &path, CEventStretch &stretch)
{
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    CMainFrame *frame = app.MainFrame();
    QElapsedTimer clock;
    bool clicked = false;
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<CShowDifferenceDialog *>(QApplication::activeModalWidget());
        if (!dialog || clicked)
            return;
        clicked = true;
        auto *ok = qobject_cast<QAbstractButton *>(FindControl(dialog, StandardControl::Ok));
        stretch.Start();
        clock.start();
        ok->click();
    });
    confirm.start(1);
    frame->OnCommand(MainCommand::Differences);
    confirm.stop();
    QApplication::processEvents();
    const double seconds = clicked ? double(clock.nsecsElapsed()) / 1e9 : -1;
    stretch.Stop();
    app.m_bModified = 0;
    frame->close();
    return seconds;
}

void MeasureComparison(QTemporaryDir &home, int argc, char **argv)
{
    std::printf("Version comparison through the difference dialog, half of the unit functions changed\n");
    WatchAtTwoSizes({"version comparison",
                     "unit functions",
                     {kFunctions[0], kFunctions[1]},
                     [&](long long functions) {
                         const QString path = home.filePath(QStringLiteral("compared-%1.zup").arg(functions));
                         // Written in a child, so that the measuring children keep none of its memory.
                         RunInChild([&] {
                             QCoreApplication application(argc, argv);
                             WriteComparedDocument(path, int(functions));
                         });
                         return path;
                     },
                     [&](const QString &path, CEventStretch &stretch) {
                         QApplication application(argc, argv);
                         return CompareInProgram(path, stretch);
                     },
                     kSecondsGoal});
}

QStringList UniqueLines(int count, const char *prefix)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("%1 line %2 of the text").arg(QLatin1String(prefix)).arg(i));
    return lines;
}

QStringList StockLines(int count, std::mt19937 &random)
{
    QStringList lines;
    lines.reserve(count);
    std::uniform_int_distribution<int> pick(0, int(std::size(kStock)) - 1);
    for (int i = 0; i < count; ++i)
        lines.append(QString::fromLatin1(kStock[pick(random)]));
    return lines;
}

double TimeDiff(const QStringList &first, const QStringList &second, qsizetype &hunkLines)
{
    return BestSeconds(
        [&] {
            hunkLines = 0;
            for (const stHunk<QString> &hunk : ONPStrlist().Compare(first, second))
                hunkLines += hunk.first.size() + hunk.second.size();
        },
        1);
}

void MeasureRewrite(const char *kind, const std::function<std::pair<QStringList, QStringList>(int)> &make)
{
    double seconds[2] = {};
    for (int i = 0; i < 2; ++i) {
        const auto [first, second] = make(kLineSizes[i]);
        qsizetype hunkLines = 0;
        seconds[i] = TimeDiff(first, second, hunkLines);
        std::printf("%s, %d lines: %.3f s, %lld lines in hunks\n", kind, kLineSizes[i], seconds[i],
                    static_cast<long long>(hunkLines));
    }
    const std::string name = std::string("rewritten text (") + kind + "): time ratio for 2x the lines";
    PrintFigure(name.c_str(), seconds[1] / seconds[0], GoalKind::AtMost, kGoalPerDoubling);
    const std::string larger = std::string("rewritten text (") + kind + "), 40,000 lines";
    PrintFigure(larger.c_str(), seconds[1], GoalKind::AtMost, 1.0, "s");
}

void MeasureLineComparison(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    MeasureRewrite("every line new", [](int count) {
        return std::make_pair(UniqueLines(count, "old"), UniqueLines(count, "new"));
    });
    MeasureRewrite("recurring lines", [](int count) {
        std::mt19937 random(kSeed);
        QStringList first = StockLines(count, random);
        QStringList second = StockLines(count, random);
        return std::make_pair(first, second);
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);
    if (argc == 4 && QByteArray(argv[1]) == "--write") {
        QCoreApplication application(argc, argv);
        return WriteComparedDocument(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt()) ? 0 : 1;
    }
    if (argc == 3 && QByteArray(argv[1]) == "--compare") {
        QApplication application(argc, argv);
        CEventStretch stretch;
        const double seconds = CompareInProgram(QString::fromLocal8Bit(argv[2]), stretch);
        std::printf("%.2f s, longest stretch %.0f ms\n", seconds, stretch.LongestMs());
        return seconds < 0 ? 1 : 0;
    }
    MeasureComparison(home, argc, argv);
    MeasureLineComparison(argc, argv);
    return 0;
}
