#include "app/CCheckThreadDialog.h"
#include "app/CChildFrame.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "panes/CInspectionView.h"
#include "panes/dialogs/CIntelligenceDialog.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/InspectionSession.h"
#include "support/LogicScript.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

namespace {

class InspectionPathsEndToEndTest : public InspectionSessionTest
{
  protected:
    // The root's logic gains a likely contradiction: X=A, then X=B. Returns the line number of X=B.
    static qsizetype AddLikelyContradiction()
    {
        CZupFunction &root = *GetDocumentData().functionHolder.GetRoot();
        const qsizetype before = root.Lines.size();
        AppendScript(root,
                     {"if X=A", "if X=B", "Do y=1", "else", "nothing", "endif", "else", "nothing", "endif"});
        return before + 2;
    }
};

TEST_F(InspectionPathsEndToEndTest, AllFunctionsOnTheWorkerAndTheProposalOfAFinding)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const CMessageCatalog &catalog = GetMessageCatalog();
    const qsizetype later = AddLikelyContradiction();

    // The progress dialog of the run, the rule editor, the progress dialog of the
    // second run; a short run's dialog can close before the script looks.
    bool progressShown = false;
    ModalScript script;
    script
        .Then([&progressShown](QWidget *modal) { progressShown = qobject_cast<CCheckThreadDialog *>(modal); })
        .Then([](QWidget *modal) {
            ASSERT_NE(qobject_cast<CIntelligenceDialog *>(modal), nullptr);
            QTimer::singleShot(0, FindControl<QPushButton>(modal, StandardControl::Ok), &QPushButton::click);
        })
        .Then([](QWidget *) {});
    ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::InspectAllInconsistency));
    EXPECT_TRUE(progressShown);
    QStringList lines = ResultLines();
    EXPECT_EQ(lines.first(), catalog.InspectionStartAllFunctionsInconsistency());
    EXPECT_EQ(lines.last(), catalog.InspectionEndAllFunctionsInconsistency());
    const QString laterTarget = QStringLiteral("[0 Line %1] ").arg(later);
    qsizetype heading = 0;
    while ((heading = lines.indexOf(catalog.LikelyInconsistencyMarker(), heading + 1)) > 0 &&
           !lines[heading + 1].startsWith(laterTarget)) {
    }
    ASSERT_GT(heading, 0);
    const qsizetype likelyBefore = lines.count(catalog.LikelyInconsistencyMarker());

    // The heading proposes the same-member rule in the rule editor; OK adds it.
    CInspectionView *results = Results();
    results->Log()->setTextCursor(QTextCursor(results->Log()->document()->findBlockByNumber(int(heading))));
    results->OnLineDoubleClicked();
    const auto &rules = GetDocumentData().nonInconsistencies;
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0]->If1Member, QStringLiteral("X"));
    EXPECT_EQ(rules[0]->If1Status, QStringLiteral("A"));
    EXPECT_EQ(rules[0]->If2Status, QStringLiteral("B"));

    // With the rule the pair is accepted.
    ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::InspectAllInconsistency));
    EXPECT_EQ(ResultLines().count(catalog.LikelyInconsistencyMarker()), likelyBefore - 1);
    EXPECT_LE(script.Pending(), 1u);
}

TEST_F(InspectionPathsEndToEndTest, CancelKeepsTheLinesSoFarAndSaysInterrupted)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Enough logic that the run is still going when Cancel arrives.
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    const qsizetype rootLines = holder.GetRoot()->Lines.size();
    for (int i = 0; i < 200; ++i) {
        CZupFunction *extra = holder.CreateFunction(QStringLiteral("extra%1").arg(i));
        for (int j = 0; j < 20; ++j)
            AppendScript(*extra, {QStringLiteral("if m%1=s").arg(j % 7),
                                  QStringLiteral("Do n%1=t").arg(j % 5), "else", "nothing", "endif"});
        stLogicLine call;
        call.ConstNo = LineKind::Fn;
        call.DataNum = 1;
        call.FunctionDescriptor = extra->InternalID;
        holder.GetRoot()->Lines.append(call);
    }
    ModalScript script;
    script.Then([](QWidget *modal) {
        ASSERT_NE(qobject_cast<CCheckThreadDialog *>(modal), nullptr);
        FindControl<QPushButton>(modal, StandardControl::Cancel)->click();
    });
    ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::InspectAllTotal));
    EXPECT_TRUE(script.Done());
    const QStringList lines = ResultLines();
    EXPECT_EQ(lines.first(), catalog.InspectionStartAllFunctionsAllModes());
    EXPECT_EQ(lines.last(), catalog.InspectionInterrupted());
    EXPECT_FALSE(lines.contains(catalog.InspectionEndAllFunctionsAllModes()));

    // The t0 variant of the sample's own logic runs to its end with its banners.
    holder.GetRoot()->Lines.resize(rootLines);
    script.Then([](QWidget *) {});
    // A command without a menu item.
    ASSERT_TRUE(m_app->MainFrame()->IsCommandEnabled(MainCommand::InspectAllTotalWithoutMenu));
    m_app->MainFrame()->OnCommand(MainCommand::InspectAllTotalWithoutMenu);
    EXPECT_EQ(ResultLines().first(), QStringLiteral("=== 全体検査（t0/全項目検査）開始 ==="));
    EXPECT_EQ(ResultLines().last(), QStringLiteral("=== 全体検査（t0/全項目検査）終了 ==="));
}

// If/else blocks one after the other on a few members in turn repeat each conclusion under
// its condition in every seventh block: the current-function command finds each repeat once,
// against the one before it, so that the pane grows with the blocks, not with their square.
TEST_F(InspectionPathsEndToEndTest, RepeatsOfBlocksOnSharedMembersFillThePaneInProportionToTheBlocks)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const CMessageCatalog &catalog = GetMessageCatalog();
    const CChildFrame *window = m_app->MainFrame()->ActiveChildFrame();
    CZupFunction *current = window ? window->GetFunction() : GetDocumentData().functionHolder.GetRoot();
    ASSERT_NE(current, nullptr);
    constexpr int kMembers = 7;
    constexpr int kBlocks = 700;
    for (int i = 0; i < kBlocks; ++i) {
        const auto member = [i](int k) { return QStringLiteral("m%1").arg((i + k) % kMembers); };
        AppendScript(*current, {QStringLiteral("if ") + member(0) + QStringLiteral("=a1"),
                                QStringLiteral("Do ") + member(1) + QStringLiteral("=x"), "else",
                                QStringLiteral("Do ") + member(2) + QStringLiteral("=y"), "endif"});
    }
    // The progress dialog of a short run can close before the script looks.
    ModalScript script;
    script.Then([](QWidget *) {});
    ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::InspectCurrentTotal));
    const QStringList lines = ResultLines();
    EXPECT_EQ(lines.last(), catalog.InspectionEndCurrentAllModes());
    EXPECT_LT(lines.size(), 40 * kBlocks);
    EXPECT_GE(lines.count(catalog.RedundancyMarker()), 2 * (kBlocks - kMembers));
}

TEST_F(InspectionPathsEndToEndTest, ALongCurrentFunctionShowsItsProgressAndCancelStopsIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const CMessageCatalog &catalog = GetMessageCatalog();
    CMainFrame *frame = m_app->MainFrame();
    const CChildFrame *window = frame->ActiveChildFrame();
    CZupFunction *current = window ? window->GetFunction() : GetDocumentData().functionHolder.GetRoot();
    ASSERT_NE(current, nullptr);
    // However fast the machine, Cancel must find the run going: the logic doubles until it does.
    constexpr int kMostBlocks = 1 << 17;
    for (int blocks = 4000, added = 0; added < kMostBlocks; blocks = 2 * added) {
        for (; added < blocks; ++added)
            AppendScript(*current, {QStringLiteral("if m%1=s").arg(added % 7),
                                    QStringLiteral("Do n%1=t").arg(added % 5), "else", "nothing", "endif"});
        int majorReached = 0;
        ModalScript script;
        script.Then([&majorReached](QWidget *modal) {
            ASSERT_NE(qobject_cast<CCheckThreadDialog *>(modal), nullptr);
            const QPointer<QProgressBar> major = FindControl<QProgressBar>(modal, CheckThreadDlg::MajorBar);
            // The run reports its steps to the dialog before it is stopped, unless it ends first.
            WaitFor([&major] { return !major || !major->isVisible() || major->value() >= 600; });
            if (!major || !major->isVisible())
                return;
            majorReached = major->value();
            FindControl<QPushButton>(modal, StandardControl::Cancel)->click();
        });
        ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::InspectCurrentTotal));
        const QStringList lines = ResultLines();
        if (lines.contains(catalog.InspectionEndCurrentAllModes()))
            continue;
        EXPECT_TRUE(script.Done());
        EXPECT_GE(majorReached, 600);
        EXPECT_EQ(lines.first(), catalog.InspectionStartCurrentAllModes());
        EXPECT_EQ(lines.last(), catalog.InspectionInterrupted());
        return;
    }
    FAIL() << "every run ended before Cancel came";
}

} // namespace
