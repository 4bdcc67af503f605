// Decision-table benchmark, in two parts.
//
// Through the real program: one wide unit function (the root, forty members tested and
// forty changed) of 24,000 and 48,000 lines (within the 50,000 one unit function holds), its table made with
// the frame's command, the dialog's OK and the box that says the file was written. Each run in a child
// process of its own, the median of three: the seconds from OK to the box, the longest stretch in which the
// interface handled no event, and the peak memory.
//
// The reduction: random documents of four unit functions (the root calls the other
// three), their tables made for all unit functions with "omit redundancy" and, as the
// reference, without it.
//
// With --stages [FOLDER [LINES]] it times the stages of the wide table in the maker alone (at
// the one size given), leaving the CSV files in the folder. With --write PATH [LINES] it only writes a
// document of four unit functions (the largest by default), for a run of the program; with --window it gives
// only the figures through the program. It prints figures and never fails. Run with QT_QPA_PLATFORM=offscreen
// where there is no display; measure in a release build.

#include "analysis/decision/CDecisionTableRawTable.h"
#include "analysis/decision/CDecisionTableRule.h"
#include "analysis/decision/DecisionTableMaker.h"
#include "app/CDecisionTblMakeDlg.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/TableMakerIds.h"
#include "BenchSummary.h"
#include "ProgramStart.h"
#include "catalogue/CMessageCatalog.h"
#include "ChildRun.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "model/stLogicLine.h"
#include "platform/ui/WidgetIds.h"
#include "RandomLogic.h"
#include "RunHome.h"
#include "ui/CommandIds.h"
#include "WatchedRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kFunctions = 4;
constexpr qsizetype kWideLines = 24000;

void MakeDocument(qsizetype lines)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CFunctionHolder &holder = data.functionHolder;
    CZupFunction &root = *holder.GetRoot();
    root.Name = QStringLiteral("root");
    // Few members and states, so that many rules of one conclusion differ in one member.
    RandomLogic logic(RandomLogic::stVocabulary{6, 4, 3, 20}, 20261215);
    for (int i = 1; i < kFunctions; ++i) {
        CZupFunction *callee = holder.CreateRawFunction(QStringLiteral("F%1").arg(i));
        logic.Fill(*callee, lines / kFunctions);
        stLogicLine call;
        call.ConstNo = LineKind::Fn;
        call.DataNum = 1;
        call.FunctionDescriptor = callee->InternalID;
        call.Parts[0].Text = callee->Name;
        root.Lines.append(call);
        root.Children.append(callee);
    }
    logic.Fill(root, lines / kFunctions + kFunctions - 1);
    holder.Update();
}

// One unit function of the given lines on the default vocabulary: forty members tested,
// forty changed, nested logic. False when the lines pass what one unit function may hold.
bool MakeWideDocument(qsizetype lines)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CZupFunction &root = *data.functionHolder.GetRoot();
    root.Name = QStringLiteral("root");
    RandomLogic(RandomLogic::stVocabulary{}, 20261216).Fill(root, lines);
    data.documentExists = 1;
    data.functionHolder.Update();
    return root.Lines.size() <= LineLimits::LinesPerFunction;
}

bool WriteWideDocument(const QString &path, qsizetype lines)
{
    const bool written = MakeWideDocument(lines) && CXmlSerializer(GetDocumentData()).WriteDocument(path);
    GetDocumentData().Clear();
    return written;
}

stChildRun Make(const QString &path, bool omitRedundancy)
{
    return RunInChild([&path, omitRedundancy] {
        stDecisionTableRequest request;
        request.fileName = path;
        request.optionOptimize = omitRedundancy ? 1 : 0;
        const stTableMakerOutcome outcome = MakeDecisionTable(GetDocumentData(), request);
        if (outcome.status != TableMakerStatus::Written)
            _exit(2);
    });
}

qsizetype CountLines()
{
    qsizetype lines = 0;
    for (const auto &[id, function] : GetDocumentData().functionHolder.Functions())
        lines += function.Lines.size();
    return lines;
}

qint64 Rows(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : -1;
}

// The program on the document, its decision table made through the command and the
// dialog: seconds from OK to the box that tells the file was written, -1 when it failed.
double MakeThroughTheWindow(const QString &document, const QString &csv, CEventStretch &stretch)
{
    CZUPApp app;
    if (!StartProgramOn(app, document))
        return -1;
    CMainFrame *frame = app.MainFrame();
    QElapsedTimer clock;
    double seconds = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<CDecisionTblMakeDlg *>(modal); dialog && !clock.isValid()) {
            FindControl<QLineEdit>(dialog, DecisionTblDlg::FileName)->setText(csv);
            stretch.Start();
            clock.start();
            // Pressed from the event loop, so that this watch sees the box that ends the run.
            QTimer::singleShot(0, FindControl<QAbstractButton>(dialog, StandardControl::Ok),
                               &QAbstractButton::click);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && clock.isValid()) {
            if (seconds < 0) {
                seconds = double(clock.nsecsElapsed()) / 1e9;
                stretch.Stop();
            }
            box->accept();
        }
    });
    watch.start(1);
    frame->OnCommand(MainCommand::DecisionTable);
    watch.stop();
    app.m_bModified = 0;
    frame->close();
    return QFile::exists(csv) ? seconds : -1;
}

void ThroughTheWindow(const QTemporaryDir &home)
{
    WatchAtTwoSizes({"decision table of a wide unit function",
                     "lines",
                     {kWideLines, kWideLines * 2},
                     [&home](long long lines) {
                         const QString document = home.filePath(QStringLiteral("wide-%1.zup").arg(lines));
                         return WriteWideDocument(document, lines) ? document : QString();
                     },
                     [&home](const QString &document, CEventStretch &stretch) {
                         const QString csv =
                             home.filePath(QFileInfo(document).baseName() + QStringLiteral(".csv"));
                         QFile::remove(csv);
                         return MakeThroughTheWindow(document, csv, stretch);
                     },
                     60});
}

// The rules of the document's root and the pairs of them the reduction compares.
std::pair<qint64, uint64_t> ReductionWork()
{
    const CDocumentData &data = GetDocumentData();
    CDecisionTableRawTable raw(data.functionHolder, data.quantifiers, true);
    qsizetype index = 0;
    AntecedentSet antecedents;
    raw.CollectRules(*data.functionHolder.GetRoot(), index, antecedents);
    const auto rules = qint64(raw.Rules().size());
    uint64_t pairs = 0;
    for (auto &[member, states] : GroupRawRules(raw.TakeRules(), false)) {
        for (auto &[state, stateRules] : states)
            pairs += OmitRedundancy(stateRules);
    }
    return {rules, pairs};
}

// The stages of one table of the wide unit function, timed in the maker itself (no window),
// with the bytes written and the time per byte: what grows faster than the lines.
void Stages(const QString &folder, qsizetype onlyLines)
{
    static const char *const kStageNames[] = {"collect", "group", "reduce", "lay out and CSV text",
                                              "encode",  "write"};
    std::printf("Stages of the decision table of a wide unit function (seconds)\n");
    QDir().mkpath(folder);
    for (int k = 0; k < 2; ++k) {
        const qsizetype lines = kWideLines << k;
        if (onlyLines > 0 && lines != onlyLines)
            continue;
        const QString csv = QDir(folder).filePath(QStringLiteral("wide-%1.csv").arg(lines));
        const stChildRun run = RunMeasuredInChild([&] {
            if (!MakeWideDocument(lines))
                return -1.0;
            QElapsedTimer clock;
            clock.start();
            double begun[std::size(kStageNames) + 1] = {};
            stDecisionTableRequest request;
            request.fileName = csv;
            request.stageBegun = [&](TableMakerStage stage) {
                begun[int(stage)] = double(clock.nsecsElapsed()) / 1e9;
            };
            if (MakeDecisionTable(GetDocumentData(), request).status != TableMakerStatus::Written)
                return -1.0;
            const double seconds = double(clock.nsecsElapsed()) / 1e9;
            begun[std::size(kStageNames)] = seconds;
            const double bytes = double(QFileInfo(csv).size());
            const auto [rules, pairs] = ReductionWork();
            std::printf("%6lld lines:", qlonglong(lines));
            for (std::size_t i = 0; i < std::size(kStageNames); ++i)
                std::printf(" %s %.2f,", kStageNames[i], begun[i + 1] - begun[i]);
            std::printf(
                " all %.2f s; %.1f MB of CSV, %.1f ns per byte; %lld rules, %.2f pairs compared per rule\n",
                seconds, bytes / 1e6, seconds * 1e9 / bytes, qlonglong(rules), double(pairs) / double(rules));
            std::fflush(stdout);
            return seconds;
        });
        if (run.seconds < 0)
            std::printf("%6lld lines: failed\n", qlonglong(lines));
        else
            std::printf("%6lld lines: peak %.0f MB\n", qlonglong(lines), run.peakMb);
    }
}

void Reduction(const QTemporaryDir &dir)
{
    std::printf("Decision tables of random documents of %d unit functions, all unit functions\n", kFunctions);
    double ratio = 1e9;
    for (qsizetype lines : {880, 5400, 10800, 21600}) {
        MakeDocument(lines);
        const QString reduced = dir.filePath(QStringLiteral("reduced-%1.csv").arg(lines));
        const QString plain = dir.filePath(QStringLiteral("plain-%1.csv").arg(lines));
        const stChildRun with = Make(reduced, true);
        const stChildRun without = Make(plain, false);
        std::printf("%6lld lines: omit redundancy %.3f s (%lld CSV lines), without %.3f s (%lld CSV lines)\n",
                    qlonglong(CountLines()), with.seconds, Rows(reduced), without.seconds, Rows(plain));
        // A run that failed misses the goal.
        ratio = with.seconds >= 0 && without.seconds > 0 ? with.seconds / without.seconds : 1e9;
    }
    GetDocumentData().Clear();
    PrintFigure("decision table, 21,600 lines: omit redundancy / without", ratio, GoalKind::AtMost, 3.0, "x");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);
    QApplication application(argc, argv);
    GetMessageCatalog().SetLanguage(0);
    const QStringList arguments = application.arguments();
    if (arguments.size() >= 3 && arguments[1] == QStringLiteral("--write")) {
        MakeDocument(arguments.size() > 3 ? arguments[3].toLongLong() : 21600);
        return CXmlSerializer(GetDocumentData()).WriteDocument(arguments[2]) ? 0 : 1;
    }
    if (arguments.size() >= 2 && arguments[1] == QStringLiteral("--stages")) {
        Stages(arguments.size() > 2 ? arguments[2] : home.path(), arguments.value(3).toLongLong());
        return 0;
    }
    const bool windowOnly = arguments.contains(QStringLiteral("--window"));
    ThroughTheWindow(home);
    if (!windowOnly)
        Reduction(home);
    return 0;
}
