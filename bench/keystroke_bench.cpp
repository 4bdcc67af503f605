// One keystroke in the logic column of a function window.
//
// The document: 5,000 unit functions of 20 logic lines (the shape of
// docfile_bench), one of them grown to 2,000 lines and shown in a function
// window with its antecedent and consequent columns. Timed per keystroke, from
// the event to the end of the repaint: the typed character (a key event) and an
// input-method commit of two characters, each with the read-back of the line,
// the rows of the side columns and the refresh of the candidate list and
// buttons. Beside them a plain QTextEdit holding the same text takes the same
// key event and repaints (ratio of the medians).
//
// Goal: every keystroke under one 60 Hz frame (16.7 ms). The verdict goes by the
// processor time of the slowest keystroke, which a busy machine does not inflate. The
// first keystroke is also set against the others: work the window leaves for its first
// key (a first use of fonts or tables) shows there.

#include "BenchSummary.h"
#include "DocumentGenerator.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPDocManager.h"
#include "app/CZUPMultiDocTemplate.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CFunctionView.h"
#include "editor/CInputView.h"
#include "editor/COutputView.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "platform/core/LargeMemoryPages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kFunctions = 5000;
constexpr int kLinesPerFunction = 20;
constexpr int kLongFunctionLines = 2000;
// Typed into one member part, which holds at most 256 characters.
constexpr int kKeystrokes = 100;
constexpr int kCommits = 50;
constexpr double kFrameMs = 1000.0 / 60.0;
// The first keystroke may cost this many times the median of the others.
constexpr double kFirstToRestGoal = 2.0;

stLogicLine ActionLine(uint8_t kind, int index)
{
    stLogicLine line;
    line.ConstNo = kind;
    if (kind != LineKind::If && kind != LineKind::Do)
        return line;
    line.DataNum = 4;
    line.Parts[0].Text = QStringLiteral("member%1").arg(index % 40);
    line.Parts[1].Text = kind == LineKind::If ? QStringLiteral("が") : QStringLiteral("を");
    line.Parts[2].Text = QStringLiteral("state%1").arg(index % 9);
    line.Parts[3].Text = kind == LineKind::If ? QStringLiteral("である") : QStringLiteral("とせよ");
    return line;
}

// The function's Fn lines stay; if/else blocks of actions fill it up to the count.
void Grow(CZupFunction &function, int count)
{
    static const uint8_t kBlock[] = {LineKind::If, LineKind::Do, LineKind::Else, LineKind::Do,
                                     LineKind::EndIf};
    for (int i = 0; function.Lines.size() < count; ++i)
        function.Lines.append(ActionLine(kBlock[i % std::size(kBlock)], i));
    function.LineCount = function.Lines.size();
}

// Wall time is what the user waits; the thread's processor time leaves out the
// moments another process had the processor, which tells a slow keystroke of
// ours from a busy machine.
struct stTimes
{
    std::vector<double> ms;
    std::vector<double> cpuMs;

    double Median() const { return Quantile(ms, 0.5); }
    double P95() const { return Quantile(ms, 0.95); }
    double Max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    double CpuMax() const { return cpuMs.empty() ? 0 : *std::max_element(cpuMs.begin(), cpuMs.end()); }
    double CpuFirst() const { return cpuMs.empty() ? 0 : cpuMs.front(); }
    // The median processor time of the keystrokes after the first.
    double CpuMedianOfTheRest() const
    {
        return cpuMs.size() < 2 ? 0 : Quantile(std::vector<double>(cpuMs.begin() + 1, cpuMs.end()), 0.5);
    }
    qsizetype SlowestIndex() const { return std::max_element(ms.begin(), ms.end()) - ms.begin(); }

  private:
    static double Quantile(std::vector<double> values, double q)
    {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
    }
};

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Sends the event, lets the deferred refreshes run, repaints.
void TimeEvent(QWidget *target, QEvent &event, QWidget *painted, stTimes &times)
{
    QElapsedTimer timer;
    const double cpuStart = ThreadCpuMs();
    timer.start();
    QApplication::sendEvent(target, &event);
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    painted->repaint();
    times.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    times.cpuMs.push_back(ThreadCpuMs() - cpuStart);
}

void TypeKey(QWidget *target, QWidget *painted, stTimes &times)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    TimeEvent(target, press, painted, times);
}

void CommitText(QWidget *target, QWidget *painted, stTimes &times)
{
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("登録"));
    TimeEvent(target, commit, painted, times);
}

void Report(const char *name, const stTimes &ours, const stTimes &reference)
{
    const double median = ours.Median();
    const double referenceMedian = reference.Median();
    std::printf("%-28s median %7.2f ms, p95 %7.2f ms, max %7.2f ms at keystroke %lld; processor time "
                "first %7.2f ms, max %7.2f ms (%s one frame); plain QTextEdit median %6.3f ms, ratio %6.1f\n",
                name, median, ours.P95(), ours.Max(), static_cast<long long>(ours.SlowestIndex()),
                ours.CpuFirst(), ours.CpuMax(), ours.CpuMax() < kFrameMs ? "under" : "OVER", referenceMedian,
                referenceMedian > 0 ? median / referenceMedian : 0.0);
    // The first keystroke in the window counts: it pays for what the window left for later.
    const QByteArray figure = QByteArray("keystroke: ") + name + ", slowest processor time, first included";
    PrintFigure(figure.constData(), ours.CpuMax(), GoalKind::AtMost, kFrameMs, " ms");
    // What the window left for its first keystroke shows as the first one costing more than the rest.
    const QByteArray first = QByteArray("keystroke: ") + name + ", first against the median of the rest";
    const double rest = ours.CpuMedianOfTheRest();
    PrintFigure(first.constData(), rest > 0 ? ours.CpuFirst() / rest : 0, GoalKind::AtMost, kFirstToRestGoal);
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator as the program sets it up.
    CLargeMemoryPages::ShareOneHeap();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The main frame reads and writes its settings: a folder of this run's own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    GetMessageCatalog().SetLanguage(1);
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = kFunctions;
    shape.linesPerFunction = kLinesPerFunction;
    {
        // The heap as reading the document from its file of about this size leaves it.
        const CLargeMemoryPages largePages(int64_t(16) << 20);
        DocumentGenerator(shape).Generate(data);
    }
    data.functionHolder.Update();
    CZupFunction *function = data.functionHolder.GetRoot()->Children.value(0);
    if (!function) {
        std::printf("the generated document has no unit function below the root\n");
        return 1;
    }
    Grow(*function, kLongFunctionLines);
    data.headerIO.Input = 1;
    data.headerIO.Output = 1;

    CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Logic, [](CZUPDoc &, CChildFrame &window) {
        return new CFunctionView(window.GetFunction(), &window);
    });
    CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Input, [](CZUPDoc &, CChildFrame &window) {
        return new CInputView(window.GetFunction(), &window);
    });
    CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Output, [](CZUPDoc &, CChildFrame &window) {
        return new COutputView(window.GetFunction(), &window);
    });
    CZUPDocManager manager;
    manager.AddDocTemplate(std::make_unique<CZUPMultiDocTemplate>());
    CMainFrame frame;
    frame.resize(1400, 900);
    frame.show();
    manager.OpenFunctionWindow(function);
    QApplication::processEvents();
    CChildFrame *window = frame.FindFunctionWindow(function);
    auto *view =
        window ? qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic)) : nullptr;
    if (!view) {
        std::printf("no function window\n");
        return 1;
    }
    CZupREdit *edit = view->LogicEdit();
    std::printf("document: %d unit functions, %lld logic lines; window: %lld lines, side columns %s\n",
                kFunctions, static_cast<long long>(DocumentGenerator::CountLines(data.functionHolder)),
                static_cast<long long>(function->Lines.size()),
                window->RowView(CChildFrame::ViewKind::Input) &&
                        window->RowView(CChildFrame::ViewKind::Output)
                    ? "shown"
                    : "missing");

    // A member part in the middle of the function, in view.
    qsizetype line = kLongFunctionLines / 2;
    while (function->Lines[line].ConstNo != LineKind::Do)
        ++line;
    edit->setFocus();
    edit->SetCaretAt(line, function->Lines[line].Home + 1);
    edit->centerCursor();
    QApplication::processEvents();

    QTextEdit reference;
    reference.setLineWrapMode(QTextEdit::NoWrap);
    reference.setPlainText(edit->toPlainText());
    reference.resize(edit->size());
    reference.show();
    QTextCursor cursor(reference.document()->findBlockByNumber(int(line)));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, int(function->Lines[line].Home + 1));
    reference.setTextCursor(cursor);
    reference.ensureCursorVisible();
    // The plain edit lays a text set at once out in steps from its timer: all of it now,
    // so that none of those steps is counted in a keystroke of the function window.
    reference.document()->size();
    QApplication::processEvents();
    // The window prepares its first undo step between turns once it is shown, as a user
    // reads it before typing: the keystrokes start when it has.
    while (!edit->UndoHistory().IsStepPrepared())
        QApplication::processEvents();

    stTimes typed;
    stTimes typedReference;
    for (int i = 0; i < kKeystrokes; ++i) {
        TypeKey(edit, edit->viewport(), typed);
        TypeKey(&reference, reference.viewport(), typedReference);
    }
    stTimes committed;
    stTimes committedReference;
    for (int i = 0; i < kCommits; ++i) {
        CommitText(edit, edit->viewport(), committed);
        CommitText(&reference, reference.viewport(), committedReference);
    }
    std::printf("typed part: %lld characters\n",
                static_cast<long long>(function->Lines[line].Parts[0].Text.size()));
    Report("typed character", typed, typedReference);
    Report("input-method commit (2)", committed, committedReference);
    return 0;
}
