// What a user waits for when the logic of a large document is analysed as a whole, through the
// real main window and the real commands, each size in a child process of its own:
// 1. Inspect > Condition/conclusion list over all unit functions, from the click on OK in its
//    dialog to the box that refuses the list (the expansion holds up to a million lines) or to
//    the list written to the results pane;
// 2. the test specification draft, from the click on OK in its dialog to the box that says
//    where the file went.
// Each prints the time, the longest stretch in which the interface handled no event and the
// peak memory, the median of three runs, at 40,000 and 80,000 unit functions (the most a
// document may hold) with twelve logic lines each, half of them called from nowhere. The list
// is run once more on documents whose expansion passes its million lines: one unit function
// of 400 lines called from one place for every sixteen unit functions, to the refusal box.
// 3. The list of the current unit function, one of 25,000 and 50,000 lines (the most one may
//    hold): four if/else blocks, then actions, so that its sixteen paths make a list of some
//    400,000 and 800,000 lines, from the click on OK to the list written.
//
// "analysis_run_bench small" runs at a tenth of the sizes (for sanitizer builds);
// "correspondence" or "testspec" runs the command named alone.
//
// Run with QT_QPA_PLATFORM=offscreen where there is no display. Sanitizer builds inflate
// every figure; measure in a release build.

#include "DocumentGenerator.h"
#include "ProgramStart.h"
#include "RunHome.h"
#include "WatchedRun.h"
#include "app/CMainFrame.h"
#include "app/CTestSpecificationsDlg.h"
#include "app/CZUPApp.h"
#include "app/TableMakerIds.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "panes/dialogs/CCheckDlg.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cstdio>
#include <functional>

namespace {

// The wait with the progress window up; what matters most are the stretch and the growth.
constexpr double kSecondsGoal = 20.0;
constexpr int kLinesPerFunction = 12;
// The calls of the shared unit function that carries the expansion past its limit: with the
// tree's own places they stay within the placements an index may have.
constexpr int kFunctionsPerHubCall = 16;
constexpr int kHubLines = 400;
constexpr int kCurrentFunctionBlocks = 4;

bool WriteAnalysisDocument(const QString &path, int functions, bool expanding)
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
    if (expanding) {
        shape.hubCallers = functions / kFunctionsPerHubCall;
        shape.hubLines = kHubLines;
    }
    DocumentGenerator(shape).Generate(data);
    data.documentExists = 1;
    data.functionHolder.Update();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

// The root alone, four if/else blocks and then actions up to `lines` lines.
bool WriteLongFunctionDocument(const QString &path, int lines)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentGenerator({.functions = 1, .linesPerFunction = 0, .sharedFraction = 0}).Generate(data);
    CZupFunction &root = *data.functionHolder.GetRoot();
    int index = 0;
    for (int block = 0; block < kCurrentFunctionBlocks; ++block) {
        for (uint8_t kind : {LineKind::If, LineKind::Do, LineKind::Else, LineKind::Do, LineKind::EndIf})
            root.Lines.append(DocumentGenerator::MakeLine(kind, index++));
    }
    while (root.Lines.size() < lines)
        root.Lines.append(DocumentGenerator::MakeLine(LineKind::Do, index++));
    root.LineCount = root.Lines.size();
    data.documentExists = 1;
    data.functionHolder.Update();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

// Runs the command and answers its dialog with `fill` and OK from the event loop; the clock
// starts at the click on OK and stops at the first box after it, or, unless `untilBox`, once the
// dialog and every window it brought are gone.
double RunDialogCommand(const QString &path, int command, CEventStretch &stretch,
                        const std::function<bool(QWidget *dialog)> &isDialog,
                        const std::function<void(QWidget *dialog)> &fill, bool untilBox)
{
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    QElapsedTimer clock;
    double seconds = -1;
    bool clicked = false;
    QTimer answer;
    const auto stop = [&] {
        if (seconds < 0) {
            seconds = SecondsSince(clock);
            stretch.Stop();
        }
    };
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && isDialog(modal) && clicked && seconds >= 0) {
            // A refusal leaves the dialog open; the user closes it.
            qobject_cast<QDialog *>(modal)->reject();
        } else if (modal && isDialog(modal) && !clicked) {
            clicked = true;
            fill(modal);
            auto *ok = qobject_cast<QAbstractButton *>(FindControl(modal, StandardControl::Ok));
            QMetaObject::invokeMethod(
                ok,
                [&, ok] {
                    stretch.Start();
                    clock.start();
                    ok->click();
                },
                Qt::QueuedConnection);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && clock.isValid()) {
            stop();
            box->button(box->buttons().contains(box->button(QMessageBox::Yes)) ? QMessageBox::Yes
                                                                               : QMessageBox::Ok)
                ->click();
        } else if (!modal && clock.isValid() && !untilBox) {
            stop();
        }
    });
    answer.start(1);
    app.MainFrame()->OnCommand(command);
    // A list written ends the dialog, with no box after it.
    if (clock.isValid())
        stop();
    app.m_bModified = 0;
    return seconds;
}

double CorrespondenceList(const QString &path, CEventStretch &stretch, bool currentFunction = false)
{
    return RunDialogCommand(
        path, MainCommand::ListOfAssumptionsAndConclusions, stretch,
        [](QWidget *dialog) { return qobject_cast<CCheckDlg *>(dialog) != nullptr; },
        [currentFunction](QWidget *dialog) {
            if (currentFunction)
                qobject_cast<QAbstractButton *>(FindControl(dialog, CheckDlg::CurrentFunction))->click();
        },
        false);
}

double TestSpecification(const QString &path, const QString &csv, CEventStretch &stretch)
{
    QFile::remove(csv);
    const double seconds = RunDialogCommand(
        path, MainCommand::TestSpecification, stretch,
        [](QWidget *dialog) { return qobject_cast<CTestSpecificationsDlg *>(dialog) != nullptr; },
        [&csv](QWidget *dialog) {
            qobject_cast<QLineEdit *>(FindControl(dialog, TestSpecificationsDlg::FileName))->setText(csv);
        },
        true);
    return QFile::exists(csv) ? seconds : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);
    const QByteArrayList options(argv + 1, argv + argc);
    const long long divisor = options.contains("small") ? 10 : 1;
    const bool all = !options.contains("correspondence") && !options.contains("testspec");
    const auto documentOf = [&](bool expanding) {
        return [&, expanding](long long functions) {
            return WrittenInChild(
                home.filePath(QStringLiteral("logic-%1%2.zup").arg(functions).arg(expanding ? "-hub" : "")),
                argc, argv, [functions, expanding](const QString &path) {
                    return WriteAnalysisDocument(path, int(functions), expanding);
                });
        };
    };
    const auto document = documentOf(false);
    const std::array<long long, 2> sizes{40000 / divisor, 80000 / divisor};
    if (all || options.contains("correspondence"))
        WatchAtTwoSizes({"condition/conclusion list of all unit functions", "unit functions", sizes, document,
                         [&](const QString &path, CEventStretch &stretch) {
                             QApplication application(argc, argv);
                             return CorrespondenceList(path, stretch);
                         },
                         kSecondsGoal});
    if (all || options.contains("correspondence"))
        WatchAtTwoSizes({"condition/conclusion list past the expansion limit", "unit functions", sizes,
                         documentOf(true),
                         [&](const QString &path, CEventStretch &stretch) {
                             QApplication application(argc, argv);
                             return CorrespondenceList(path, stretch);
                         },
                         kSecondsGoal});
    if (all || options.contains("correspondence"))
        WatchAtTwoSizes({"condition/conclusion list of the current unit function", "lines",
                         {25000 / divisor, 50000 / divisor},
                         [&](long long lines) {
                             return WrittenInChild(home.filePath(QStringLiteral("long-%1.zup").arg(lines)), argc,
                                                   argv, [lines](const QString &path) {
                                                       return WriteLongFunctionDocument(path, int(lines));
                                                   });
                         },
                         [&](const QString &path, CEventStretch &stretch) {
                             QApplication application(argc, argv);
                             return CorrespondenceList(path, stretch, true);
                         },
                         kSecondsGoal});
    if (all || options.contains("testspec")) {
        const QString csv = home.filePath(QStringLiteral("spec.csv"));
        WatchAtTwoSizes({"test specification draft", "unit functions", sizes, document,
                         [&](const QString &path, CEventStretch &stretch) {
                             QApplication application(argc, argv);
                             return TestSpecification(path, csv, stretch);
                         },
                         kSecondsGoal});
    }
    return 0;
}
