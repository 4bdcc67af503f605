// Natural sentences of deeply nested logic. Every sentence repeats the conditions of the
// blocks around it, so logic nested deeper than the readers' limit is refused before any
// sentence is made: the refusal of 5,000 and of 10,000 levels, each in a child process
// for its time and its peak memory, may cost at most 2.5 times as much for twice the
// depth. The conversion at the limit itself is printed beside them.
//
// A broad document through the real program: 20,000 and 40,000 unit functions, each with a
// content and logic of if/else blocks, converted for the whole tree into their contents, into
// the results pane and into a text file through the command and its settings dialog, from the
// click on OK to the end of the command and the last line shown in the pane; the medians of
// three runs, each in a child process, with the longest stretch without an event handled.

#include "analysis/NestingLimit.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "BenchSummary.h"
#include "ProgramStart.h"
#include "ChildRun.h"
#include "docfile/CXmlSerializer.h"
#include "DocumentGenerator.h"
#include "model/CDocumentData.h"
#include "output/CNaturalSentence.h"
#include "panes/CInspectionView.h"
#include "platform/ui/WidgetIds.h"
#include "RunHome.h"
#include "settings/ExportIds.h"
#include "ui/CommandIds.h"
#include "WatchedRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

stLogicLine Line(uint8_t kind, const QString &member = QString(), const QString &state = QString())
{
    stLogicLine line;
    line.ConstNo = kind;
    line.Parts[0].Text = member;
    line.Parts[2].Text = state;
    return line;
}

// An if nested in the then part of the one before, `depth` deep, with one action inside.
QList<stLogicLine> Nested(int depth)
{
    QList<stLogicLine> lines;
    for (int i = 0; i < depth; ++i)
        lines.append(Line(LineKind::If, QStringLiteral("condition%1").arg(i % 50), QStringLiteral("on")));
    lines.append(Line(LineKind::Do, QStringLiteral("action"), QStringLiteral("done")));
    for (int i = 0; i < depth; ++i) {
        lines.append(Line(LineKind::Else));
        lines.append(Line(LineKind::Do, QStringLiteral("other%1").arg(i % 50), QStringLiteral("done")));
        lines.append(Line(LineKind::EndIf));
    }
    return lines;
}

// The conversion of the logic in a child process; a child whose result is not the one
// expected gives -1 s.
stChildRun Convert(int depth, int expected)
{
    const QList<stLogicLine> lines = Nested(depth);
    const CDocumentData &data = GetDocumentData();
    return RunInChild([&] {
        CNaturalSentence sentence(data.naturalSentence, data.quantifiers);
        QStringList strings;
        if (sentence.ConvertLogic(lines, &strings) != expected)
            _exit(2);
    });
}

constexpr int kBroadFunctions[] = {20000, 40000};
constexpr int kBroadLinesPerFunction = 20;
constexpr double kBroadSecondsGoal = 10.0;

bool WriteBroadDocument(const QString &path, int functions)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = functions;
    shape.linesPerFunction = kBroadLinesPerFunction;
    DocumentGenerator(shape).Generate(data);
    for (auto &[id, function] : data.functionHolder.Functions())
        function.Contents = QStringLiteral("What %1 does.\nWhen it runs.").arg(function.Name);
    data.documentExists = 1;
    data.functionHolder.Update();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

// Where the command puts the sentences: the control that chooses it and its name in the figures.
struct stBroadOutput
{
    int control;
    const char *name;
};
constexpr stBroadOutput kBroadOutputs[] = {
    {NaturalSentenceControl::OutputContent, "contents"},
    {NaturalSentenceControl::OutputResults, "results pane"},
    {NaturalSentenceControl::OutputFile, "file"},
};

// Whether the output is there: a content grew, the pane shows every line it holds, the file
// has text.
bool BroadOutputDone(const stBroadOutput &output, CMainFrame &frame, qsizetype contentBefore,
                     const QString &file)
{
    if (output.control == NaturalSentenceControl::OutputContent)
        return GetDocumentData().functionHolder.GetRoot()->Contents.size() > contentBefore;
    if (output.control == NaturalSentenceControl::OutputFile)
        return QFileInfo(file).size() > 0;
    const auto *view = qobject_cast<CInspectionView *>(frame.PaneWidget(CMainFrame::InspectionPane));
    return view && view->LineCount() > 0 && view->Log()->document()->blockCount() >= view->LineCount();
}

// From the click on OK in the settings dialog, the whole tree into the output, to the end of
// the command and the last line shown in the results pane; a box the command shows is
// answered. -1 when the program did not start or nothing was put out.
double ConvertBroadInProgram(const QString &path, const stBroadOutput &output, CEventStretch &stretch)
{
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    CMainFrame *frame = app.MainFrame();
    CZupFunction *root = GetDocumentData().functionHolder.GetRoot();
    app.ShowFunctionWindow(root);
    QApplication::processEvents();
    const qsizetype contentBefore = root->Contents.size();
    const QString file = path + QStringLiteral(".txt");
    QFile::remove(file);
    QElapsedTimer clock;
    bool clicked = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            box->accept();
            return;
        }
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog || clicked)
            return;
        clicked = true;
        qobject_cast<QAbstractButton *>(FindControl(dialog, NaturalSentenceControl::ScopeAll))
            ->setChecked(true);
        qobject_cast<QAbstractButton *>(FindControl(dialog, output.control))->setChecked(true);
        qobject_cast<QLineEdit *>(FindControl(dialog, NaturalSentenceControl::FileName))->setText(file);
        stretch.Start();
        clock.start();
        qobject_cast<QAbstractButton *>(FindControl(dialog, StandardControl::Ok))->click();
    });
    answer.start(1);
    frame->OnCommand(MainCommand::GenerateNaturalLanguage);
    QElapsedTimer limit;
    limit.start();
    while (clicked && !BroadOutputDone(output, *frame, contentBefore, file) && limit.elapsed() < 600000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
    const double seconds = clicked ? double(clock.nsecsElapsed()) / 1e9 : -1;
    stretch.Stop();
    answer.stop();
    const bool done = BroadOutputDone(output, *frame, contentBefore, file);
    app.m_bModified = 0;
    frame->close();
    return done ? seconds : -1;
}

void MeasureBroadDocument(int argc, char **argv)
{
    QTemporaryDir home;
    UseRunHome(home);
    for (const stBroadOutput &output : kBroadOutputs) {
        std::printf("Natural sentences of a broad document into the %s, through the command\n", output.name);
        WatchAtTwoSizes({std::string("sentences of a broad document into the ") + output.name,
                         "unit functions",
                         {kBroadFunctions[0], kBroadFunctions[1]},
                         [&](long long functions) {
                             const QString path =
                                 home.filePath(QStringLiteral("broad-%1.zup").arg(functions));
                             // Written in a child, so that the measuring children keep none of its memory.
                             if (!QFileInfo::exists(path)) {
                                 RunInChild([&] {
                                     QCoreApplication application(argc, argv);
                                     WriteBroadDocument(path, int(functions));
                                 });
                             }
                             return path;
                         },
                         [&](const QString &path, CEventStretch &stretch) {
                             QApplication application(argc, argv);
                             return ConvertBroadInProgram(path, output, stretch);
                         },
                         kBroadSecondsGoal});
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MeasureBroadDocument(argc, argv);
    QCoreApplication app(argc, argv);
    GetDocumentData().ResetToDefaults();
    std::printf("Natural sentences of nested logic (each in a child process)\n");
    const stChildRun limit = Convert(MaxLogicNesting, CNaturalSentence::Converted);
    std::printf("%6d levels: converted in %.3f s, %.0f MB\n", MaxLogicNesting, limit.seconds, limit.peakMb);
    stChildRun refused[2];
    for (int i = 0; i < 2; ++i) {
        const int depth = 5000 << i;
        refused[i] = Convert(depth, CNaturalSentence::NestedTooDeep);
        std::printf("%6d levels: refused in %.3f s, %.0f MB\n", depth, refused[i].seconds, refused[i].peakMb);
    }
    const bool ran = refused[0].seconds > 0 && refused[1].seconds > 0;
    PrintFigure("sentences, 10,000 / 5,000 levels refused: time",
                ran ? refused[1].seconds / refused[0].seconds : 1e9, GoalKind::AtMost, 2.5, "x");
    PrintFigure("sentences, 10,000 / 5,000 levels refused: peak memory",
                ran ? refused[1].peakMb / refused[0].peakMb : 1e9, GoalKind::AtMost, 2.5, "x");
    return 0;
}
