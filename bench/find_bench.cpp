// Find over the 5,000-function document beside grep -c over the same texts,
// 100,000 hit lines reaching the results pane beside
// QPlainTextEdit::setPlainText of the same lines, and a Find of a common word
// through the real dialog of the real window at two sizes, each run in a child
// process: from the click on Find to the pane showing every hit line.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "BenchSummary.h"
#include "ProgramStart.h"
#include "BestTime.h"
#include "docfile/CXmlSerializer.h"
#include "DocumentGenerator.h"
#include "model/TextUtilities.h"
#include "panes/CAdvancedSearchDlg.h"
#include "panes/CInspectionView.h"
#include "panes/ControlIds.h"
#include "panes/CTextSearchEngine.h"
#include "panes/stResultBatch.h"
#include "platform/ui/WidgetIds.h"
#include "RunHome.h"
#include "ui/CommandIds.h"
#include "WatchedRun.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFunctions = 5000;
constexpr int kLinesPerFunction = 20;
constexpr int kPaneLines = 100000;
// A find may take this many times grep -c over the same texts; filling the
// pane this many times QPlainTextEdit::setPlainText of the same lines.
constexpr double kFindGoal = 3.0;
constexpr double kPaneGoal = 1.5;
// A find takes a few milliseconds: the best of this many turns of each side.
constexpr int kFindRepeats = 9;
// The find through the window: every logic line's state names hold the word.
constexpr int kWindowFunctions = 5000;
constexpr double kWindowGoalSeconds = 5.0;

class CountingSink : public CResultLineSink
{
  public:
    void Clear() override { lines = 0; }
    void AddLine(const QString &, uint64_t, int64_t) override { ++lines; }
    void AddSearchHitLine(const QString &, const stSearchHit &) override { ++lines; }
    void InsertLineAt(int64_t, const QString &) override { ++lines; }
    void MarkSearchResults() override {}
    void MarkWordUsageResults() override {}

    int64_t lines = 0;
};

void AddContent(CDocumentData &data)
{
    for (auto &[id, function] : data.functionHolder.Functions()) {
        function.Contents = function.Name + QStringLiteral("\r\n入力を検査し、結果を記録する。\r\n"
                                                           "条件が満たされないときは何もしない。");
        function.CodeSymbol = QStringLiteral("code_") + function.UniqueLabel;
    }
}

stSearchOptions AllTargets(const QString &text)
{
    stSearchOptions options;
    options.header = options.content = options.logic = 1;
    options.outlineLabel = options.name = options.uniqueLabel = options.requirements = options.codeSymbol = 1;
    options.searchText = text;
    return options;
}

// Every text that the find searches, one a line, for grep.
void WriteSearchedTexts(const CDocumentData &data, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&file);
    for (const auto &[id, function] : data.functionHolder.Functions()) {
        out << function.GetLabel() << '\n' << function.Name << '\n' << function.UniqueLabel << '\n';
        out << JoinStringSet(function.Requirements) << '\n' << function.CodeSymbol << '\n';
        out << function.Contents << '\n';
        for (const stLogicLine &line : function.Lines) {
            for (int part = 0; part < UsedPartCount(line.ConstNo); ++part)
                out << line.Parts[part].Text << '\n';
        }
    }
}

void CompareWithGrep(const CDocumentData &data, const QString &textPath, const char *label,
                     const QString &word)
{
    CountingSink sink;
    QByteArray grepCount;
    // Both sides run once first and then take turns, so that a busy spell of
    // the machine falls on both alike.
    const auto [engine, grep] = BestSecondsInTurns(
        [&] { return Seconds([&] { CTextSearchEngine(data, &sink).RunSearch(AllTargets(word)); }); },
        [&] {
            return Seconds([&] {
                QProcess process;
                process.start(QStringLiteral("grep"),
                              {QStringLiteral("-c"), QStringLiteral("-F"), word, textPath});
                process.waitForFinished(-1);
                grepCount = process.readAllStandardOutput().trimmed();
            });
        },
        kFindRepeats);
    std::printf("find %-6s \"%s\": %.1f ms (%lld pane lines), grep -c %.1f ms (%s lines), ratio %.2f\n",
                label, qPrintable(word), engine * 1e3, static_cast<long long>(sink.lines), grep * 1e3,
                grepCount.constData(), engine / grep);
    const QByteArray name = QByteArray("find: ") + label + " word over 5,000 functions / grep -c";
    PrintFigure(name.constData(), engine / grep, GoalKind::AtMost, kFindGoal);
}

void ComparePaneFill()
{
    stResultBatch batch;
    QStringList texts;
    for (int i = 0; i < kPaneLines; ++i) {
        stResultBatch::stEntry entry;
        entry.op = stResultBatch::Op::AddSearchHitLine;
        entry.text =
            QStringLiteral("1.%1 論理記述欄 %2 行目: IF <member%3>が{state}である").arg(i).arg(i % 20).arg(i);
        entry.hit.kind = stSearchHit::LogicPart;
        texts.append(entry.text);
        batch.entries.append(std::move(entry));
    }
    const double pane = BestSeconds([&] {
        CInspectionView view(GetDocumentData());
        view.resize(800, 600);
        batch.Replay(view);
        view.LogText();
        view.Log()->ensureCursorVisible();
    });
    const QString joined = texts.join(QLatin1Char('\n'));
    const double plain = BestSeconds([&] {
        QPlainTextEdit edit;
        edit.resize(800, 600);
        edit.setPlainText(joined);
        edit.ensureCursorVisible();
    });
    std::printf("pane fill %d hit lines: %.1f ms, QPlainTextEdit::setPlainText %.1f ms, ratio %.2f\n",
                kPaneLines, pane * 1e3, plain * 1e3, pane / plain);
    PrintFigure("find: 100,000 hit lines into the pane / setPlainText", pane / plain, GoalKind::AtMost,
                kPaneGoal);
}

bool WriteFindDocument(const QString &path, int functions)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = functions;
    shape.linesPerFunction = kLinesPerFunction;
    DocumentGenerator(shape).Generate(data);
    data.documentExists = 1;
    data.functionHolder.Update();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

CInspectionView *ResultsPaneOf(CMainFrame &frame)
{
    return qobject_cast<CInspectionView *>(frame.PaneWidget(CMainFrame::InspectionPane));
}

// Seconds from the click on Find to the pane showing every hit, painted; -1 when the
// program did not start or found nothing.
double TimeFindInWindow(const QString &path, CEventStretch &stretch)
{
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    CMainFrame *frame = app.MainFrame();
    frame->FindCommandAction(MainCommand::Find)->trigger();
    auto *dialog = frame->findChild<CAdvancedSearchDlg *>();
    if (!dialog)
        return -1;
    FindControl<QLineEdit>(dialog, AdvancedSearchDlg::FindText)->setText(QStringLiteral("state"));
    FindControl<QCheckBox>(dialog, AdvancedSearchDlg::LogicTarget)->setChecked(true);
    dialog->UpdateControls();
    QApplication::processEvents();
    CInspectionView *view = ResultsPaneOf(*frame);
    if (!view)
        return -1;
    QElapsedTimer clock;
    stretch.Start();
    clock.start();
    FindControl<QPushButton>(dialog, AdvancedSearchDlg::Find)->click();
    // Done when the run is over and the log shows as many lines as the pane holds records.
    while (!frame->isEnabled() || view->Log()->document()->blockCount() < view->LineCount())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    view->Log()->viewport()->repaint();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    stretch.Stop();
    const int64_t hits = view->LineCount();
    std::printf("find through the window: %lld lines in the pane\n", static_cast<long long>(hits));
    std::fflush(stdout);
    app.m_bModified = 0;
    frame->close();
    return hits > 1000 ? seconds : -1;
}

void WatchFindInWindow(const QString &folder)
{
    WatchAtTwoSizes({"find: a common word through the window",
                     "unit functions",
                     {kWindowFunctions, kWindowFunctions * 2},
                     [&folder](long long functions) {
                         const QString path =
                             QDir(folder).filePath(QStringLiteral("find-%1.zup").arg(functions));
                         return WriteFindDocument(path, int(functions)) ? path : QString();
                     },
                     TimeFindInWindow,
                     kWindowGoalSeconds});
}

} // namespace

int main(int argc, char **argv)
{
    // The pane needs no screen: the figures are the same headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);
    QApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--window"))) {
        WatchFindInWindow(home.path());
        return 0;
    }
    // The children are forked before this process paints anything: a child forked after the
    // paint engine's worker threads ran would wait for threads it does not have.
    WatchFindInWindow(home.path());
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = kFunctions;
    shape.linesPerFunction = kLinesPerFunction;
    DocumentGenerator(shape).Generate(data);
    data.functionHolder.Update();
    AddContent(data);

    QTemporaryDir folder;
    const QString textPath = folder.filePath(QStringLiteral("searched.txt"));
    WriteSearchedTexts(data, textPath);
    CompareWithGrep(data, textPath, "rare", QStringLiteral("F04321"));
    CompareWithGrep(data, textPath, "common", QStringLiteral("member3"));
    ComparePaneFill();
    return 0;
}
