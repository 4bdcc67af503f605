// Current-function inspection of one long unit function of plain Do lines, at two sizes
// in one run, each in a child process of its own: the time and the peak memory of the
// larger against the smaller. Doubling the lines should at most a little more than double
// both. It prints figures and never fails.

#include "BenchSummary.h"
#include "ChildRun.h"
#include "SilentInspectionOutput.h"
#include "analysis/InspectionDriver.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

CZupFunction &FlatFunction(qsizetype lines)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CZupFunction &root = *data.functionHolder.GetRoot();
    root.Name = QStringLiteral("flat");
    root.Reasoning = QStringLiteral("generated");
    for (qsizetype i = 0; i < lines; ++i) {
        stLogicLine line;
        line.ConstNo = LineKind::Do;
        line.DataNum = 4;
        line.Parts[0].Text = QStringLiteral("a%1").arg(i % 40);
        line.Parts[1].Text = QStringLiteral("を");
        line.Parts[2].Text = QStringLiteral("s%1").arg(i % 7);
        line.Parts[3].Text = QStringLiteral("にする");
        root.Lines.append(line);
    }
    root.LineCount = root.Lines.size();
    data.functionHolder.Update();
    return root;
}

stChildRun Measure(qsizetype lines)
{
    const stChildRun run = RunInChild([lines] {
        const CZupFunction &function = FlatFunction(lines);
        CSilentInspectionOutput output;
        InspectCurrentFunction(InspectionMode::AllItems, function, output);
    });
    std::printf("%7lld Do lines: %.3f s, peak %.0f MB\n", qlonglong(lines), run.seconds, run.peakMb);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GetMessageCatalog().SetLanguage(0);
    std::printf("Current-function inspection of plain Do lines (each size in a child process)\n");
    const stChildRun small = Measure(50000);
    const stChildRun large = Measure(100000);
    const bool ran = small.seconds > 0 && large.seconds > 0;
    PrintFigure("current function, 100,000 / 50,000 Do lines: time", ran ? large.seconds / small.seconds : 1e9,
                GoalKind::AtMost, 2.5, "x");
    PrintFigure("current function, 100,000 / 50,000 Do lines: peak memory",
                ran ? large.peakMb / small.peakMb : 1e9, GoalKind::AtMost, 2.5, "x");
    return 0;
}
