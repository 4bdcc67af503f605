// Current-function inspection benchmark: one long unit function inspected as the current
// unit function (all items) and, as the reference, by the all-functions inspection of a
// document that holds only it: the same lines, the same checks. Then the growth of the
// current-function inspection with the lines, for if/else blocks one after the other and
// for mixed logic, at 25,000 and 50,000 lines: twice the lines may cost at most 2.5 times
// the time and the memory. Each run is measured in a child process of its own, for its
// time and its peak memory. It prints figures and never fails.

#include "BenchSummary.h"
#include "ChildRun.h"
#include "RandomLogic.h"
#include "analysis/CInspectionOutput.h"
#include "analysis/InspectionDriver.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// The results pane: counts the lines.
class CCountingOutput : public CInspectionOutput
{
  public:
    void AddTextLine(const QString &) override { ++lines; }
    void AddLogicLine(const QString &, const CZupFunction &, uint32_t) override { ++lines; }
    void AddFunctionLine(const QString &, const CZupFunction &) override { ++lines; }
    qint64 lines = 0;
};

enum class Shape { Mixed, Blocks };

CZupFunction &LongFunction(qsizetype lines, Shape shape = Shape::Mixed)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CZupFunction &root = *data.functionHolder.GetRoot();
    root.Name = QStringLiteral("long");
    root.Reasoning = QStringLiteral("generated");
    RandomLogic logic(RandomLogic::stVocabulary{}, 20261215);
    if (shape == Shape::Blocks)
        logic.FillBlocks(root, lines);
    else
        logic.Fill(root, lines);
    data.functionHolder.Update();
    return root;
}

// The current-function inspection of the shape at twice the lines against once.
void Growth(const char *name, Shape shape)
{
    constexpr qsizetype kLines = 25000;
    constexpr double kGoal = 2.5;
    stChildRun runs[2];
    for (int i = 0; i < 2; ++i) {
        CZupFunction &function = LongFunction(kLines << i, shape);
        runs[i] = RunInChild([&function] {
            CCountingOutput output;
            InspectCurrentFunction(InspectionMode::AllItems, function, output);
            std::printf("  (%lld pane lines) ", output.lines);
            std::fflush(stdout);
        });
        std::printf("%-16s %6lld lines: %.3f s, %.0f MB\n", name, qlonglong(function.Lines.size()),
                    runs[i].seconds, runs[i].peakMb);
    }
    const bool ran = runs[0].seconds > 0 && runs[1].seconds > 0;
    const QByteArray time =
        QStringLiteral("current function, %1, 50,000 / 25,000 lines: time").arg(QLatin1String(name)).toUtf8();
    const QByteArray memory = QStringLiteral("current function, %1, 50,000 / 25,000 lines: peak memory")
                                  .arg(QLatin1String(name))
                                  .toUtf8();
    PrintFigure(time.constData(), ran ? runs[1].seconds / runs[0].seconds : 1e9, GoalKind::AtMost, kGoal,
                "x");
    PrintFigure(memory.constData(), ran ? runs[1].peakMb / runs[0].peakMb : 1e9, GoalKind::AtMost, kGoal,
                "x");
}

struct stPair
{
    stChildRun current;
    stChildRun document;
};

stPair Measure(qsizetype lines)
{
    CZupFunction &function = LongFunction(lines);
    stPair pair;
    pair.document = RunInChild([&function] {
        CCountingOutput output;
        InspectDocument(InspectionCommand::AllItems, 0, function, output);
    });
    pair.current = RunInChild([&function] {
        CCountingOutput output;
        InspectCurrentFunction(InspectionMode::AllItems, function, output);
    });
    std::printf("%6lld lines: current function %.3f s, %.0f MB; all functions %.3f s, %.0f MB\n",
                qlonglong(function.Lines.size()), pair.current.seconds, pair.current.peakMb,
                pair.document.seconds, pair.document.peakMb);
    return pair;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GetMessageCatalog().SetLanguage(0);
    std::printf("Current-function inspection of one long unit function, against the all-functions\n"
                "inspection of the same lines (each in a child process)\n");
    for (qsizetype lines : {2500, 5000})
        Measure(lines);
    const stPair large = Measure(10000);
    // A run that failed (out of memory, say) misses the goal.
    const bool ran = large.current.seconds >= 0 && large.document.seconds > 0;
    PrintFigure("current function, 10,000 lines: time / all functions",
                ran ? large.current.seconds / large.document.seconds : 1e9, GoalKind::AtMost, 3.0, "x");
    PrintFigure("current function, 10,000 lines: peak memory / all functions",
                ran ? large.current.peakMb / large.document.peakMb : 1e9, GoalKind::AtMost, 3.0, "x");
    std::printf("\nCurrent-function inspection at twice the lines (each in a child process)\n");
    Growth("if/else blocks", Shape::Blocks);
    Growth("mixed logic", Shape::Mixed);
    return 0;
}
