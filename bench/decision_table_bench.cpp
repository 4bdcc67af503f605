// Decision-table benchmark, in two parts.
//
// Through the real program: one wide unit function (the root, forty members tested and
// forty changed) of 25,000 and 50,000 lines, its table made with the frame's command, the
// dialog's OK and the box that says the file was written. Each run in a child process of
// its own, the median of three: the seconds from OK to the box, the longest stretch in
// which the interface handled no event, and the peak memory.
//
// The reduction: random documents of four unit functions (the root calls the other
// three), their tables made for all unit functions with "omit redundancy" and, as the
// reference, without it.
//
// With --write PATH [LINES] it only writes a document of four unit functions (the largest
// by default), for a run of the program; with --window it gives only the figures through the
// program. It prints figures and never fails. Run with
// QT_QPA_PLATFORM=offscreen where there is no display; measure in a release build.

#include "BenchSummary.h"
#include "ChildRun.h"
#include "RandomLogic.h"
#include "WatchedRun.h"
#include "analysis/decision/DecisionTableMaker.h"
#include "app/CDecisionTblMakeDlg.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/TableMakerIds.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"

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

#include <cstdio>

namespace {

constexpr int kFunctions = 4;
constexpr qsizetype kWideLines = 25000;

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
// forty changed, nested logic.
bool WriteWideDocument(const QString &path, qsizetype lines)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CZupFunction &root = *data.functionHolder.GetRoot();
    root.Name = QStringLiteral("root");
    RandomLogic(RandomLogic::stVocabulary{}, 20261216).Fill(root, lines);
    data.documentExists = 1;
    data.functionHolder.Update();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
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
    if (!app.InitInstance({QStringLiteral("zup"), document}))
        return -1;
    CMainFrame *frame = app.MainFrame();
    frame->show();
    while (!app.IsStartedUp())
        QApplication::processEvents();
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

stWatchedRun WatchedWideTable(const QString &document, const QString &csv)
{
    return MedianOfThreeRuns([&] {
        QFile::remove(csv);
        return RunWatchedInChild(
            [&](CEventStretch &stretch) { return MakeThroughTheWindow(document, csv, stretch); });
    });
}

void ThroughTheWindow(const QTemporaryDir &home)
{
    stWatchedRun runs[2];
    for (int k = 0; k < 2; ++k) {
        const qsizetype lines = kWideLines << k;
        const QString document = home.filePath(QStringLiteral("wide-%1.zup").arg(lines));
        const QString csv = home.filePath(QStringLiteral("wide-%1.csv").arg(lines));
        if (!WriteWideDocument(document, lines))
            return;
        runs[k] = WatchedWideTable(document, csv);
        std::printf("wide unit function of %lld lines: %.2f s, longest stretch %.0f ms, %.0f MB\n",
                    qlonglong(lines), runs[k].seconds, runs[k].longestStretchMs, runs[k].peakMb);
    }
    PrintWatchedFigures("decision table of a wide unit function", runs[0], runs[1], 60);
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
    // Settings, instance table and documents folder of the run's own.
    qputenv("HOME", home.path().toUtf8());
    const QString runtime = home.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home.filePath(QStringLiteral("config")));
    QApplication application(argc, argv);
    GetMessageCatalog().SetLanguage(0);
    const QStringList arguments = application.arguments();
    if (arguments.size() >= 3 && arguments[1] == QStringLiteral("--write")) {
        MakeDocument(arguments.size() > 3 ? arguments[3].toLongLong() : 21600);
        return CXmlSerializer(GetDocumentData()).WriteDocument(arguments[2]) ? 0 : 1;
    }
    const bool windowOnly = arguments.contains(QStringLiteral("--window"));
    ThroughTheWindow(home);
    if (!windowOnly)
        Reduction(home);
    return 0;
}
