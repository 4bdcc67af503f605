#include "analysis/NestingLimit.h"

#include "analysis/CInspectionProgress.h"
#include "analysis/InspectionDriver.h"
#include "analysis/decision/DecisionTableMaker.h"
#include "analysis/testitems/TestSpecificationMaker.h"
#include "catalogue/CMessageCatalog.h"
#include "support/CRecordingInspectionOutput.h"
#include "support/TableMakerFixture.h"

#include <QThread>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class NestingLimitTest : public TableMakerFixture
{
  protected:
    // depth ifs (or loops) around one action.
    static void Nest(CZupFunction &f, int depth, bool loops = false)
    {
        for (int i = 0; i < depth; ++i) {
            if (loops)
                Mark(f, LineKind::Loop);
            else
                If(f, QStringLiteral("c%1").arg(i), QStringLiteral("s"));
        }
        Do(f, QStringLiteral("a"), QStringLiteral("s"));
        for (int i = 0; i < depth; ++i) {
            if (!loops) {
                Mark(f, LineKind::Else);
                Mark(f, LineKind::DoNothing);
            }
            Mark(f, loops ? LineKind::EndLp : LineKind::EndIf);
        }
        f.LineCount = f.Lines.size();
    }

    stTableMakerOutcome MakeSpecification() { return MakeTestSpecification(Data(), OutPath("spec")); }
    stTableMakerOutcome MakeDecisions()
    {
        stDecisionTableRequest request;
        request.fileName = OutPath("decisions");
        return MakeDecisionTable(Data(), request);
    }
};

// Nested loops far past the limit, inspected on a thread whose stack holds a few hundred
// levels at most: the inspection says why it made no paths and returns.
TEST_F(NestingLimitTest, InspectionOnASmallStackRefusesDeepNestingWithAMessage)
{
    Root().Name = QStringLiteral("deep");
    Nest(Root(), 20 * MaxLogicNesting, true);
    Holder().Update();
    CRecordingInspectionOutput output;
    QThread *worker = QThread::create([&output, this] {
        GetInspectionProgress().Arm();
        RunCurrentFunctionInspection(InspectionMode::AllItems, Root(), output);
    });
    worker->setStackSize(256 * 1024);
    worker->start();
    ASSERT_TRUE(worker->wait());
    delete worker;
    const QStringList texts = output.Texts();
    const CMessageCatalog &catalog = GetMessageCatalog();
    EXPECT_TRUE(texts.contains(catalog.InspectFailedNestedTooDeep(MaxLogicNesting)))
        << texts.join(u'\n').toStdString();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&catalog](const QString &text) {
        return text.endsWith(catalog.LogicNestedTooDeepToInspect(MaxLogicNesting));
    }));
}

// The table makers take logic nested as deep as the limit and refuse one level more,
// counting the blocks of a callee inside the blocks around its Fn line.
TEST_F(NestingLimitTest, TableMakersRefuseNestingBeyondTheLimit)
{
    Root().Name = QStringLiteral("deep");
    Nest(Root(), MaxLogicNesting);
    Holder().Update();
    EXPECT_EQ(MakeSpecification().status, TableMakerStatus::Written);
    EXPECT_EQ(MakeDecisions().status, TableMakerStatus::Written);

    Root().Lines.clear();
    CZupFunction &callee = Create(QStringLiteral("inner"));
    Nest(callee, MaxLogicNesting / 2 + 1);
    for (int i = 0; i < MaxLogicNesting / 2; ++i)
        Mark(Root(), LineKind::Loop);
    Call(Root(), callee);
    for (int i = 0; i < MaxLogicNesting / 2; ++i)
        Mark(Root(), LineKind::EndLp);
    Root().LineCount = Root().Lines.size();
    Holder().Update();
    for (const stTableMakerOutcome &outcome : {MakeSpecification(), MakeDecisions()}) {
        EXPECT_EQ(outcome.status, TableMakerStatus::TooDeep);
        EXPECT_EQ(DescribeRefusal(outcome), GetMessageCatalog().LogicNestedTooDeep("deep", MaxLogicNesting));
    }
}

} // namespace
