#include "analysis/InspectionDriver.h"

#include "analysis/CInspectionProgress.h"
#include "analysis/InspectionLines.h"
#include "analysis/SyntaxInspection.h"
#include "support/CRecordingInspectionOutput.h"
#include "support/DocumentFixture.h"
#include "support/LogicScript.h"

#include <QSet>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Records the major steps shown; can ask for a stop at one of them.
class CStepDisplay : public CInspectionProgressDisplay
{
  public:
    void ShowMajorProgress(int position, const QString &) override
    {
        positions.append(position);
        if (position != cancelAt)
            return;
        GetInspectionProgress().RequestCancel();
        workAtCancel = GetInspectionProgress().WorkCounted();
    }
    void ShowMinorProgress(int, const QString &text) override
    {
        if (!text.isEmpty())
            minorShown.insert(positions.value(positions.size() - 1, -1));
    }

    QList<int> positions;
    // The major positions at which the minor progress moved.
    QSet<int> minorShown;
    int cancelAt = -1;
    uint64_t workAtCancel = 0;
};

class InspectionDriverTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        Root().Name = QStringLiteral("root");
        Root().Reasoning = QStringLiteral("why");
        GetInspectionProgress().SetDisplay(&display);
    }
    void TearDown() override
    {
        GetInspectionProgress().SetDisplay(nullptr);
        GetInspectionProgress().Reset();
    }

    // A worker run as the application makes it.
    QStringList RunDocument(int command, int scope = 0, const CZupFunction *current = nullptr)
    {
        Holder().Update();
        output.lines.clear();
        GetInspectionProgress().Arm();
        RunWholeInspection(command, scope, current ? *current : Root(), output);
        return output.Texts();
    }

    // The nested redundancy and its inner else's contradiction.
    static const QStringList &NestedFindings()
    {
        static const QStringList script{"if X=A", "if X=A", "Do y=1",  "else", "nothing",
                                        "endif",  "else",   "nothing", "endif"};
        return script;
    }

    CStepDisplay display;
    CRecordingInspectionOutput output;
    const CMessageCatalog &catalog = GetMessageCatalog();
};

TEST_F(InspectionDriverTest, CurrentFunctionModesFrameTheirReports)
{
    AppendScript(Root(), NestedFindings());
    Root().Lines[2].Parts[2].Text.clear(); // Do y= : a syntax finding, and no conclusion
    Holder().Update();
    uint32_t syntaxErrors = 0;
    CRecordingInspectionOutput syntax;
    InspectFunctionSyntax(Root(), syntax, syntaxErrors);
    ASSERT_EQ(syntaxErrors, 1u);
    struct Case
    {
        int mode;
        QString start;
        QString end;
        QStringList counts;
    };
    const QString nine = QStringLiteral("00000000%1");
    const Case cases[] = {
        {1,
         catalog.InspectionStartCurrentAllModes(),
         catalog.InspectionEndCurrentAllModes(),
         {catalog.SyntaxErrorsCount() + nine.arg(1), catalog.RedundanciesCount() + nine.arg(1),
          catalog.InconsistenciesCount() + nine.arg(1), catalog.SemanticRelationErrorsCount() + nine.arg(0)}},
        {2,
         catalog.InspectionStartCurrentSyntax(),
         catalog.InspectionEndCurrentSyntax(),
         {catalog.SyntaxErrorsCount() + nine.arg(1)}},
        {3,
         catalog.InspectionStartCurrentRedundancy(),
         catalog.InspectionEndCurrentRedundancy(),
         {catalog.RedundanciesCount() + nine.arg(1)}},
        {4,
         catalog.InspectionStartCurrentInconsistency(),
         catalog.InspectionEndCurrentInconsistency(),
         {catalog.InconsistenciesCount() + nine.arg(1), catalog.SemanticRelationErrorsCount() + nine.arg(0)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        output.lines.clear();
        InspectCurrentFunction(c.mode, Root(), output);
        const QStringList lines = output.Texts();
        EXPECT_EQ(lines.first(), c.start);
        // Mode 2 counts the paths too: the empty then part, the two else parts.
        const QStringList tail = QStringList{QString(), catalog.PathsSearchedCount() + nine.arg(3)} +
                                 c.counts + QStringList{QString(), c.end};
        EXPECT_EQ(lines.mid(lines.size() - tail.size()), tail);
        EXPECT_EQ(lines.contains(syntax.lines.value(0).text), c.mode <= 2);
        EXPECT_EQ(lines.contains(catalog.RedundancyMarker()), c.mode == 1 || c.mode == 3);
    }
    GetMessageCatalog().SetLanguage(0);
    output.lines.clear();
    InspectCurrentFunction(3, Root(), output);
    EXPECT_EQ(output.lines.value(output.lines.size() - 3).text,
              catalog.RedundanciesCount() + QStringLiteral("1"));
}

// The paths of one long sequence of actions on one member are never in different
// branches: comparing them costs no pair of paths, so the pairs examined grow with the
// lines, not with their square.
TEST_F(InspectionDriverTest, ALongSequenceOfActionsExaminesPairsInProportionToItsLines)
{
    constexpr int kLines = 3000;
    for (int i = 0; i < kLines; ++i)
        AppendScript(Root(), {QStringLiteral("Do x=%1").arg(i % 2)});
    Holder().Update();
    GetInspectionProgress().Arm();
    InspectCurrentFunction(InspectionMode::AllItems, Root(), output);
    EXPECT_LT(GetInspectionProgress().PairsExamined(), uint64_t(4 * kLines));
    EXPECT_TRUE(output.Texts().contains(catalog.InspectionEndCurrentAllModes()));
}

// If/else blocks one after the other all lie in different branches of each other; only
// the pairs whose conditions can make a finding are compared, so the pairs examined grow
// with the blocks, not with their square, and the repeated conclusions are still found.
TEST_F(InspectionDriverTest, IfElseBlocksOneAfterAnotherExaminePairsInProportionToTheirPaths)
{
    constexpr int kBlocks = 1500;
    const auto block = [this](const QString &condition) {
        AppendScript(Root(), {QStringLiteral("if ") + condition, QStringLiteral("Do x=1"),
                              QStringLiteral("else"), QStringLiteral("Do x=2"), QStringLiteral("endif")});
    };
    block(QStringLiteral("k=1"));
    for (int i = 0; i < kBlocks; ++i)
        block(QStringLiteral("c%1=1").arg(i));
    // The same condition again: both branches repeat a conclusion under it.
    block(QStringLiteral("k=1"));
    Holder().Update();
    GetInspectionProgress().Arm();
    InspectCurrentFunction(InspectionMode::AllItems, Root(), output);
    EXPECT_LT(GetInspectionProgress().PairsExamined(), uint64_t(8 * kBlocks));
    const QStringList lines = output.Texts();
    EXPECT_TRUE(lines.contains(catalog.RedundanciesCount() + FormatInspectionCount(2)));
    EXPECT_TRUE(lines.contains(catalog.InconsistenciesCount() + FormatInspectionCount(0)));
}

// If/else blocks one after the other on a few members in turn: every seventh block repeats
// a conclusion under the same condition. Each repeat is compared with the one before it, not
// with every earlier one, so that the pairs examined and the findings written grow with the
// blocks, not with their square; every repeat is still found.
TEST_F(InspectionDriverTest, BlocksOnAFewSharedMembersExaminePairsAndFindInProportionToTheBlocks)
{
    constexpr int kMembers = 7;
    constexpr int kBlocks = 700;
    for (int i = 0; i < kBlocks; ++i) {
        const auto member = [i](int k) { return QStringLiteral("m%1").arg((i + k) % kMembers); };
        AppendScript(Root(),
                     {QStringLiteral("if ") + member(0) + QStringLiteral("=a1"),
                      QStringLiteral("Do ") + member(1) + QStringLiteral("=x"), QStringLiteral("else"),
                      QStringLiteral("Do ") + member(2) + QStringLiteral("=y"), QStringLiteral("endif")});
    }
    Holder().Update();
    GetInspectionProgress().Arm();
    RunCurrentFunctionInspection(InspectionMode::AllItems, Root(), output);
    EXPECT_LT(GetInspectionProgress().PairsExamined(), uint64_t(8 * kBlocks));
    EXPECT_LT(output.lines.size(), 40 * kBlocks);
    // Each of the seven conclusions under its condition, and under the condition's negation,
    // repeats in every seventh block: each repeat is one redundant conclusion.
    const QStringList lines = output.Texts();
    EXPECT_TRUE(lines.contains(catalog.RedundanciesCount() + FormatInspectionCount(2 * (kBlocks - kMembers))))
        << lines.filter(catalog.RedundanciesCount()).join(u'\n').toStdString();
    EXPECT_EQ(lines.last(), catalog.InspectionEndCurrentAllModes());
}

TEST_F(InspectionDriverTest, AllItemsRunsEveryStageAndItsCountsMatchThePane)
{
    CZupFunction &a = Create(QStringLiteral("A"));
    a.Reasoning = QStringLiteral("why");
    AppendScript(a, NestedFindings());
    Call(Root(), a);
    Call(Root(), a);
    const QStringList lines = RunDocument(InspectionCommand::AllItems);
    EXPECT_EQ(lines.first(), catalog.InspectionStartAllFunctionsAllModes());
    EXPECT_EQ(lines.last(), catalog.InspectionEndAllFunctionsAllModes());
    EXPECT_EQ(display.positions, (QList<int>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
    // A called twice: each finding is written once.
    QStringList blocks;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty() && i + 2 < lines.size() && lines[i + 2].startsWith(u'['))
            blocks.append(lines.mid(i, 4).join(u'\n'));
    }
    EXPECT_EQ(QSet<QString>(blocks.begin(), blocks.end()).size(), blocks.size());
    const auto headings = [&lines](const QString &heading) { return lines.count(heading); };
    const int redundancies = headings(catalog.RedundancyMarker());
    const int contradictions = headings(catalog.InconsistencyMarker()) +
                               headings(catalog.LikelyInconsistencyMarker()) +
                               headings(catalog.ConsequentIntendedQuestion());
    EXPECT_GE(redundancies, 1);
    EXPECT_TRUE(lines.contains(catalog.RedundanciesCount() + FormatInspectionCount(redundancies)));
    EXPECT_TRUE(lines.contains(catalog.InconsistenciesCount() + FormatInspectionCount(contradictions)));
    EXPECT_TRUE(lines.contains(catalog.SemanticRelationErrorsCount() + FormatInspectionCount(0)));
}

TEST_F(InspectionDriverTest, AnFnLoopLeavesThePathCountsEmptyWhileSyntaxStillRuns)
{
    CZupFunction &a = Create(QStringLiteral("A"));
    Call(Root(), a);
    AppendFnLine(a, Root().InternalID);
    AppendScript(a, {"Do m="});
    QStringList lines = RunDocument(InspectionCommand::Redundancy);
    EXPECT_EQ(lines, (QStringList{catalog.InspectionStartAllFunctionsRedundancy(), QString(),
                                  catalog.InspectFailedFnLoops(), QString(), catalog.PathsSearchedCount(),
                                  catalog.RedundanciesCount(), catalog.SemanticRelationErrorsCount(),
                                  QString(), catalog.InspectionEndAllFunctionsRedundancy()}));
    lines = RunDocument(InspectionCommand::AllItems);
    EXPECT_TRUE(lines.contains(catalog.InspectFailedFnLoops()));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [this](const QString &line) {
        return line.endsWith(u'(' + catalog.EmptyMemberOrStateName() + u')');
    }));
}

TEST_F(InspectionDriverTest, AnIfWithoutElseIsReportedOnceAndStopsThePathChecksInEveryMode)
{
    // A callee's if without its else would cut the caller's tree at the call.
    CZupFunction &a = Create(QStringLiteral("A"));
    a.Reasoning = QStringLiteral("why");
    AppendScript(a, {"if x=1", "Do m=1", "endif"});
    Call(Root(), a);
    AppendFnLine(Root(), a.InternalID);
    AppendFnLine(Root(), a.InternalID);
    AppendScript(Root(), NestedFindings());
    Holder().Update();
    const QString finding = u'[' + a.GetLabel() + QStringLiteral(" Line 1] if <x>{1} (") +
                            catalog.MissingBlockLine(QStringLiteral("else")) + u')';
    const QString stop = catalog.InspectFailedIncompleteBlocks();
    const auto check = [&](const QStringList &lines) {
        EXPECT_EQ(lines.count(finding), 1) << lines.join(u'\n').toStdString();
        ASSERT_TRUE(lines.contains(stop));
        EXPECT_LT(lines.indexOf(finding), lines.indexOf(stop));
        EXPECT_FALSE(lines.contains(catalog.RedundancyMarker()));
        EXPECT_TRUE(lines.contains(catalog.PathsSearchedCount())) << "the path counts stay empty";
    };
    using namespace InspectionCommand;
    for (const int command :
         {Redundancy, Contradiction, RedundancyT0, ContradictionT0, AllItems, AllItemsT0}) {
        SCOPED_TRACE(command);
        check(RunDocument(command));
    }
    for (const int mode :
         {InspectionMode::AllItems, InspectionMode::Redundancy, InspectionMode::Contradiction}) {
        SCOPED_TRACE(mode);
        output.lines.clear();
        InspectCurrentFunction(mode, a, output);
        check(output.Texts());
    }
}

TEST_F(InspectionDriverTest, AnUnplacedFunctionGetsSyntaxFindingsOnly)
{
    CZupFunction &loose = Create(QStringLiteral("loose"));
    loose.Reasoning = QStringLiteral("why");
    AppendScript(loose, NestedFindings());
    loose.Lines[4].ConstNo = LineKind::Blank; // an else part without a statement
    const QStringList lines = RunDocument(InspectionCommand::AllItems);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const QString &line) { return line.startsWith(QStringLiteral("[+")); }));
    EXPECT_FALSE(lines.contains(catalog.RedundancyMarker()));
}

TEST_F(InspectionDriverTest, SharedCalleesThatExpandPastTheCapStopOnlyThePathStage)
{
    // Twenty levels, each calling the next twice: a million rows and more.
    CZupFunction *caller = &Root();
    for (int level = 0; level < 20; ++level) {
        CZupFunction &next = Create(QStringLiteral("F%1").arg(level));
        Call(*caller, next);
        AppendFnLine(*caller, next.InternalID);
        caller = &next;
    }
    AppendScript(*caller, {"Do m="});
    const QStringList lines = RunDocument(InspectionCommand::AllItems);
    const qsizetype message = lines.indexOf(ExpansionLimitMessage(Root()));
    ASSERT_GT(message, 0);
    EXPECT_TRUE(lines[message - 1].isEmpty());
    EXPECT_TRUE(lines.contains(catalog.PathsSearchedCount()));
    EXPECT_TRUE(lines.contains(catalog.SyntaxErrorsCount() + FormatInspectionCount(1)));
    EXPECT_EQ(lines.last(), catalog.InspectionEndAllFunctionsAllModes());
}

TEST_F(InspectionDriverTest, CancellingKeepsTheLinesWrittenAndEndsWithInterrupted)
{
    CZupFunction &a = Create(QStringLiteral("A"));
    AppendScript(a, NestedFindings());
    Call(Root(), a);
    display.cancelAt = 400; // the expansion
    const QStringList lines = RunDocument(InspectionCommand::AllItems);
    EXPECT_EQ(lines.first(), catalog.InspectionStartAllFunctionsAllModes());
    EXPECT_TRUE(lines.contains(catalog.ReasonInspectionEndBanner()));
    EXPECT_EQ(lines.last(), catalog.InspectionInterrupted());
    EXPECT_FALSE(lines.contains(catalog.InspectionEndAllFunctionsAllModes()));
    EXPECT_FALSE(GetInspectionProgress().IsRunning());
    EXPECT_FALSE(GetInspectionProgress().IsCancelled());
}

// Wherever the run stands when Cancel comes, it stops within a fixed amount of work,
// before the next step begins.
TEST_F(InspectionDriverTest, ACancelIsSeenWithinAFixedAmountOfWorkInEveryStep)
{
    CZupFunction &a = Create(QStringLiteral("A"));
    for (int i = 0; i < 40; ++i)
        AppendScript(a, NestedFindings());
    for (int i = 0; i < 2000; ++i)
        AppendScript(a, {QStringLiteral("Do m%1=%2").arg(i % 7).arg(i % 3)});
    Call(Root(), a);
    for (const int command : {InspectionCommand::AllItems, InspectionCommand::AllItemsT0}) {
        display.cancelAt = -1;
        display.positions.clear();
        RunDocument(command);
        const QList<int> steps = display.positions;
        ASSERT_GT(steps.size(), 8);
        for (const int step : steps) {
            SCOPED_TRACE(testing::Message() << command << " at " << step);
            if (step == 0 || step == CInspectionProgress::kBarRange)
                continue;
            display.cancelAt = step;
            display.positions.clear();
            const QStringList lines = RunDocument(command);
            EXPECT_EQ(lines.last(), catalog.InspectionInterrupted());
            EXPECT_EQ(display.positions.last(), step) << "no later step begins";
            EXPECT_LE(GetInspectionProgress().WorkCounted() - display.workAtCancel,
                      CInspectionProgress::kWorkPerPoll);
        }
    }
}

// The current function on the worker: its steps and the paths within them reach the
// dialog, and a Cancel stops it at the next path.
TEST_F(InspectionDriverTest, CurrentFunctionRunsShowTheirStepsAndStopWhenCancelled)
{
    // Past a thousand paths, where the construction's minor progress moves.
    AppendScript(Root(), NestedFindings());
    for (int i = 0; i < 1100; ++i)
        AppendScript(Root(), {QStringLiteral("Do m%1=1").arg(i)});
    Holder().Update();
    GetInspectionProgress().Arm();
    RunCurrentFunctionInspection(InspectionMode::AllItems, Root(), output);
    EXPECT_EQ(display.positions, (QList<int>{0, 200, 500, 600, 700, 800, 900, 1000}));
    EXPECT_TRUE(display.minorShown.contains(600)) << "paths constructed";
    EXPECT_TRUE(display.minorShown.contains(700)) << "paths checked";
    EXPECT_EQ(output.Texts().last(), catalog.InspectionEndCurrentAllModes());

    display.positions.clear();
    display.cancelAt = 700;
    output.lines.clear();
    GetInspectionProgress().Arm();
    RunCurrentFunctionInspection(InspectionMode::AllItems, Root(), output);
    const QStringList lines = output.Texts();
    EXPECT_EQ(display.positions.last(), 700);
    EXPECT_EQ(lines.first(), catalog.InspectionStartCurrentAllModes());
    EXPECT_EQ(lines.last(), catalog.InspectionInterrupted());
    EXPECT_FALSE(lines.contains(catalog.InspectionEndCurrentAllModes()));
    EXPECT_FALSE(GetInspectionProgress().IsRunning());
}

TEST_F(InspectionDriverTest, T0RunsCarryTheirOwnBanners)
{
    AppendScript(Root(), NestedFindings());
    struct Case
    {
        int command;
        const char *name;
    };
    for (const Case &c : {Case{InspectionCommand::RedundancyT0, "冗長検査"},
                          Case{InspectionCommand::ContradictionT0, "矛盾検査"},
                          Case{InspectionCommand::AllItemsT0, "全項目検査"}}) {
        const QStringList lines = RunDocument(c.command);
        EXPECT_EQ(lines.first(),
                  QStringLiteral("=== 全体検査（t0/%1）開始 ===").arg(QString::fromUtf8(c.name)));
        EXPECT_EQ(lines.last(),
                  QStringLiteral("=== 全体検査（t0/%1）終了 ===").arg(QString::fromUtf8(c.name)));
        EXPECT_TRUE(lines.contains(catalog.PathsSearchedCount() + FormatInspectionCount(3)));
    }
}

} // namespace
