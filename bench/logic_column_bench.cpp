// The logic column's render, single-line rewrite and undo snapshots.
//
// 1. A full render of a 2,000-line unit function against QTextEdit::setPlainText
//    of the same text, in the same run: the ratio is the price of the formats.
// 2. One RewriteLine (the write of a single changed line, as after each
//    keystroke) in a 200- and a 2,000-line function: the ratio of the two times
//    stays near 1 when the per-keystroke work does not grow with the function.
// 3. Bytes an undo snapshot keeps per line once the function's lines have
//    changed, against the 10,184 bytes of the fixed record the design copies.
//    Part texts are shared between the snapshot and the lines, so a snapshot
//    holds one record header per line.
//
// Times are medians of repeated runs. Sanitizer builds slow everything down;
// the ratios stay comparable.

#include "BenchSummary.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRenderRuns = 7;
constexpr int kRewrites = 200;
constexpr int kDesignRecordBytes = 10184;

stLogicLine MakeLine(uint8_t kind, int index)
{
    stLogicLine line;
    line.ConstNo = kind;
    if (kind == LineKind::If || kind == LineKind::Do) {
        line.DataNum = 4;
        line.Parts[0].Text = QStringLiteral("member%1").arg(index % 7);
        line.Parts[1].Text = kind == LineKind::If ? QStringLiteral("が") : QStringLiteral("を");
        line.Parts[2].Text = QStringLiteral("state%1").arg(index % 5);
        line.Parts[3].Text = kind == LineKind::If ? QStringLiteral("である") : QStringLiteral("とせよ");
    } else if (kind == LineKind::Comment) {
        line.DataNum = 1;
        line.Parts[0].Text = QStringLiteral("comment %1").arg(index);
    }
    return line;
}

void Fill(CZupFunction &function, int count)
{
    static const uint8_t kBlock[] = {LineKind::If, LineKind::Do, LineKind::Else, LineKind::Comment,
                                     LineKind::EndIf};
    function.Lines.clear();
    for (int i = 0; function.Lines.size() < count; ++i)
        function.Lines.append(MakeLine(kBlock[i % std::size(kBlock)], i));
    function.LineCount = function.Lines.size();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Action> double MedianMilliseconds(int runs, Action action)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        action();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(times);
}

// Microseconds of one rewrite of a middle line whose part changes every time.
double RewriteMicroseconds(CZupFunction &function)
{
    CZupREdit edit;
    edit.resize(800, 600);
    edit.Attach(&function, nullptr);
    edit.Render();
    const qsizetype line = function.Lines.size() / 2 + 1; // a Do line
    std::vector<double> times;
    for (int i = 0; i < kRewrites; ++i) {
        function.Lines[line].Parts[0].Text = QStringLiteral("member%1").arg(i);
        QElapsedTimer timer;
        timer.start();
        edit.RewriteLine(line);
        times.push_back(timer.nsecsElapsed() / 1e3);
    }
    return Median(times);
}

// A rewrite that does not grow with the function keeps the ratio of the two sizes near 1.
constexpr double kRewriteGoal = 1.5;

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CZupFunction &function = *data.functionHolder.GetRoot();

    Fill(function, 2000);
    CZupREdit edit;
    edit.resize(800, 600);
    edit.Attach(&function, nullptr);
    const double render = MedianMilliseconds(kRenderRuns, [&] { edit.Render(); });
    const QString plain = edit.toPlainText();
    QTextEdit reference;
    reference.resize(800, 600);
    reference.setLineWrapMode(QTextEdit::NoWrap);
    const double setPlainText = MedianMilliseconds(kRenderRuns, [&] { reference.setPlainText(plain); });
    std::printf("full render, 2000 lines:        %8.2f ms\n", render);
    std::printf("setPlainText, same text:        %8.2f ms\n", setPlainText);
    std::printf("render / setPlainText:          %8.2f\n", render / setPlainText);

    Fill(function, 200);
    const double small = RewriteMicroseconds(function);
    Fill(function, 2000);
    const double large = RewriteMicroseconds(function);
    std::printf("RewriteLine, 200 lines:         %8.1f us\n", small);
    std::printf("RewriteLine, 2000 lines:        %8.1f us\n", large);
    std::printf("2000 / 200 lines:               %8.2f\n", large / small);
    PrintFigure("logic column: RewriteLine, 2,000 / 200 lines", large / small, GoalKind::AtMost,
                kRewriteGoal);

    const std::size_t perLine = sizeof(stLogicLine);
    std::printf("undo snapshot per line:         %8zu bytes (fixed record: %d bytes, %.1f %%)\n", perLine,
                kDesignRecordBytes, 100.0 * double(perLine) / kDesignRecordBytes);
    return 0;
}
