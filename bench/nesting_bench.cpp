// Deep nesting in the readers of logic: the current-function inspection of nested loops
// and of nested ifs, the test specification of nested ifs (one row), and the
// state-transition table of nested event blocks. Each at two depths in one run, each
// depth in a child process of its own: doubling the depth should at most a little more
// than double the time and the peak memory. It prints figures and never fails.

#include "BenchSummary.h"
#include "ChildRun.h"
#include "SilentInspectionOutput.h"
#include "SttBenchHost.h"
#include "analysis/InspectionDriver.h"
#include "analysis/testitems/TestSpecificationMaker.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "statetable/CXferZipc.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

void AppendNested(CZupFunction &function, uint8_t kind, const QString &member = {}, const QString &state = {})
{
    stLogicLine line;
    line.ConstNo = kind;
    line.DataNum = member.isEmpty() ? 0 : 4;
    line.Parts[0].Text = member;
    line.Parts[1].Text = member.isEmpty() ? QString() : QStringLiteral("が");
    line.Parts[2].Text = state;
    line.Parts[3].Text = member.isEmpty() ? QString() : QStringLiteral("ならば");
    function.Lines.append(line);
}

CZupFunction &NestedRoot()
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CZupFunction &root = *data.functionHolder.GetRoot();
    root.Name = QStringLiteral("nested");
    root.Reasoning = QStringLiteral("generated");
    return root;
}

void FinishNested(CZupFunction &function)
{
    function.LineCount = function.Lines.size();
    GetDocumentData().functionHolder.Update();
}

// depth loops (or ifs), one action inside the innermost.
CZupFunction &NestedBlocks(int depth, bool loops)
{
    CZupFunction &root = NestedRoot();
    for (int i = 0; i < depth; ++i) {
        if (loops)
            AppendNested(root, LineKind::Loop);
        else
            AppendNested(root, LineKind::If, QStringLiteral("c%1").arg(i), QStringLiteral("s"));
    }
    AppendNested(root, LineKind::Do, QStringLiteral("a"), QStringLiteral("s"));
    for (int i = 0; i < depth; ++i) {
        // Every if has its else, as the inspection and the makers expect.
        if (!loops) {
            AppendNested(root, LineKind::Else);
            AppendNested(root, LineKind::DoNothing);
        }
        AppendNested(root, loops ? LineKind::EndLp : LineKind::EndIf);
    }
    FinishNested(root);
    return root;
}

// A state switch of one state holding depth nested event ifs, an action in each (the
// switch is one level more: 480 stays within the limit of 500).
CZupFunction &NestedEvents(int depth)
{
    CZupFunction &root = NestedRoot();
    AppendNested(root, LineKind::Switch, QStringLiteral("ステート"));
    AppendNested(root, LineKind::Case, QStringLiteral("S0"));
    for (int i = 0; i < depth; ++i) {
        AppendNested(root, LineKind::If, QStringLiteral("イベント"), QStringLiteral("E%1").arg(i));
        AppendNested(root, LineKind::Do, QStringLiteral("アクション"), QStringLiteral("a%1").arg(i));
    }
    for (int i = 0; i < depth; ++i)
        AppendNested(root, LineKind::EndIf);
    AppendNested(root, LineKind::EndSw);
    FinishNested(root);
    return root;
}

struct stNestingCase
{
    const char *name;
    int depths[2];
    std::function<void(int)> run;
};

void MeasureNesting(const stNestingCase &test)
{
    stChildRun runs[2];
    for (int k = 0; k < 2; ++k) {
        runs[k] = RunInChild([&test, k] { test.run(test.depths[k]); });
        std::printf("%-45s depth %6d: %.3f s, peak %.0f MB\n", test.name, test.depths[k], runs[k].seconds,
                    runs[k].peakMb);
    }
    const bool ran = runs[0].seconds > 0 && runs[1].seconds > 0;
    const QByteArray name = QByteArray(test.name) + ", depth x2: ";
    PrintFigure(QByteArray(name + "time").constData(), ran ? runs[1].seconds / runs[0].seconds : 1e9, GoalKind::AtMost,
                2.5, "x");
    PrintFigure(QByteArray(name + "memory").constData(), ran ? runs[1].peakMb / runs[0].peakMb : 1e9, GoalKind::AtMost,
                2.5, "x");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GetMessageCatalog().SetLanguage(0);
    std::printf("Deeply nested logic (each depth in a child process)\n");
    const auto inspect = [](bool loops) {
        return [loops](int depth) {
            CSilentInspectionOutput output;
            InspectCurrentFunction(InspectionMode::AllItems, NestedBlocks(depth, loops), output);
        };
    };
    const stNestingCase cases[] = {
        {"current function, nested loops", {250, 500}, inspect(true)},
        {"current function, nested ifs", {250, 500}, inspect(false)},
        // Far past any written specification: a crash, a refusal or a run that grows with the lines.
        {"current function, very deep nested loops", {10000, 20000}, inspect(true)},
        {"test specification, nested ifs",
         {250, 500},
         [](int depth) {
             NestedBlocks(depth, false);
             QTemporaryDir dir;
             MakeTestSpecification(GetDocumentData(), dir.filePath(QStringLiteral("spec.csv")));
         }},
        {"state table, nested events",
         {240, 480},
         [](int depth) {
             CZupFunction &function = NestedEvents(depth);
             CBenchSttServices services(&function);
             CCoreServices::Install(&services);
             CBenchSttHost host;
             CXferZipc model(GetDocumentData(), &host);
             model.UpdateStateTransitionTable(1, false);
             CCoreServices::Install(nullptr);
         }},
    };
    for (const stNestingCase &test : cases)
        MeasureNesting(test);
    return 0;
}
