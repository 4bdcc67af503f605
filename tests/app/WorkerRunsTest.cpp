/*
 * Checks how the main frame runs long work on worker threads: inspections under a modal progress
 * dialog, and busy runs that disable the frame. The work in the inspection and busy tests can be
 * held by an atomic flag, so a test can look at the frame in mid-run and decide when the run ends.
 * Whatever a run reports passes through the results pane hooks into a list of strings, and the
 * order of that list is what gets compared. The last test starts the whole program instead of a
 * bare frame and registers a member in its document.
 */
#include "app/CMainFrame.h"
#include "app/CWorkerProgressDialog.h"
#include "app/CWorkerRuns.h"
#include "panes/CTextSearchEngine.h"
#include "support/DocumentFixture.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <gtest/gtest.h>

namespace {

class WorkerRunsTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        frame = std::make_unique<CMainFrame>();
        // A plain line edit is enough as the results pane: the busy test only asks whether it has
        // the focus.
        results = new QLineEdit;
        frame->SetPaneWidget(CMainFrame::InspectionPane, results);
        CMainFrame::ResultsPaneHooks hooks;
        hooks.addLine = [this](const QString &text, uint64_t, int64_t) { lines.append(text); };
        // A clear is recorded as an entry instead of emptying the list, so a test can see that it
        // came before the run's lines.
        hooks.clear = [this] { lines.append(QStringLiteral("<clear>")); };
        frame->SetResultsPaneHooks(hooks);
        // Both timers must be active before a test begins, or stopping and restarting them could
        // not be observed.
        frame->StartAutoSaveTimer(5);
        frame->StartNotifyTimer();
    }

    void TearDown() override
    {
        // A test that ended early may have left a worker looping on this flag. It is let go first,
        // so that the frame is not taken down while the loop still runs.
        release = true;
        frame.reset();
        Data().ResetToDefaults();
    }

    bool TimersRunning() const
    {
        return frame->IsTimerActive(CMainFrame::kAutoSaveTimerId) &&
               frame->IsTimerActive(CMainFrame::kNotifyTimerId);
    }
    // Not the negation of TimersRunning: with just one timer active, both functions return false.
    bool TimersStopped() const
    {
        return !frame->IsTimerActive(CMainFrame::kAutoSaveTimerId) &&
               !frame->IsTimerActive(CMainFrame::kNotifyTimerId);
    }

    // An engine that writes a line, then waits to be let go; a stop request
    // makes it write the interruption line once it is let go.
    void InstallHoldingEngine()
    {
        CWorkerRuns::stInspectionEngine engine;
        engine.run = [this](const stInspectionRequest &request, CWorkerProgressDialog &progress,
                            CResultLineSink &sink) {
            // A request with a nonzero currentMode is written as "current 2", any other with its
            // command and scope, as in "run 32882 1".
            sink.AddLine(request.currentMode
                             ? QStringLiteral("current %1").arg(request.currentMode)
                             : QStringLiteral("run %1 %2").arg(request.commandId).arg(request.scope),
                         0, 0);
            while (!release)
                QThread::msleep(2);
            // The stop request is looked at only after release, so a cancel alone cannot end the
            // run.
            if (progress.StopRequested())
                sink.AddLine(QStringLiteral("interrupted"), 0, 0);
        };
        engine.makeProgressDialog = [] {
            auto dialog = std::make_unique<CWorkerProgressDialog>();
            // The dialog owns this button; the cancel test looks it up to see whether it was
            // disabled.
            new QPushButton(QStringLiteral("Cancel"), dialog.get());
            return dialog;
        };
        frame->WorkerRuns().SetInspectionEngine(engine);
    }

    std::unique_ptr<CMainFrame> frame;
    QLineEdit *results = nullptr;
    QStringList lines;
    // Atomic because the test sets it while a worker thread reads it. Set before a run starts, it
    // lets the engine return at once.
    std::atomic<bool> release{false};
};

TEST_F(WorkerRunsTest, InspectionRunsUnderItsDialogIgnoresASecondRequestAndCancelWaitsForTheEngine)
{
    InstallHoldingEngine();
    bool stillShownAfterCancel = false;
    bool cancelDisabled = false;
    bool secondStarted = true;
    bool timersStopped = false;
    ModalScript script;
    // This step runs while the RunInspectionThread call below is still waiting under its dialog,
    // so the locals it fills by reference are alive and can be checked after that call.
    script.Then([&](QWidget *modal) {
        auto *dialog = qobject_cast<CWorkerProgressDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        timersStopped = TimersStopped();
        // The command and scope differ from those of the first run, so a second run would show up
        // in lines as "run 32795 0".
        secondStarted = frame->RunInspectionThread(32795, 0);
        dialog->reject();
        // Gives the event loop time to close the dialog if it were going to; the engine is still
        // held, so it has to stay.
        QTest::qWait(50);
        stillShownAfterCancel = dialog->isVisible();
        cancelDisabled = !dialog->findChild<QPushButton *>()->isEnabled();
        release = true;
    });
    EXPECT_TRUE(frame->RunInspectionThread(32882, 1));
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(secondStarted);
    EXPECT_TRUE(stillShownAfterCancel);
    EXPECT_TRUE(cancelDisabled);
    EXPECT_TRUE(timersStopped);
    // One clear and one run line show that the refused request touched nothing, and the last line
    // that the cancel reached the engine.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("<clear>"), QStringLiteral("run 32882 1"),
                                  QStringLiteral("interrupted")}));
    EXPECT_FALSE(frame->WorkerRuns().IsInspectionRunning());
    EXPECT_EQ(frame->WorkerRuns().ProgressDialog(), nullptr);
    EXPECT_TRUE(TimersRunning());
}

TEST_F(WorkerRunsTest, TheInspectionCommandsPassTheirRequestAndScope)
{
    release = true;
    InstallHoldingEngine();
    struct stCase
    {
        int command;
        const char *line;
    };
    // 33272 arrives at the engine as command 32795 with scope 1; the other two keep their own
    // number with scope 0.
    const stCase cases[] = {{32881, "run 32881 0"}, {33272, "run 32795 1"}, {33214, "run 33214 0"}};
    for (const stCase &c : cases) {
        lines.clear();
        // The dialog closes by itself when the run ends.
        frame->OnCommand(c.command);
        // Entry 0 is the clear. value() gives an empty string if the run wrote no line, so the
        // check fails without reading past the end.
        EXPECT_EQ(lines.value(1), QString::fromLatin1(c.line)) << c.command;
    }
    Data().documentExists = 0;
    EXPECT_FALSE(frame->IsCommandEnabled(32881));
}

TEST_F(WorkerRunsTest, CurrentFunctionInspectionsRunUnderTheDialogAndReasonsOnTheInterfaceThread)
{
    // No engine is installed yet, and the commands are disabled.
    EXPECT_FALSE(frame->IsCommandEnabled(32979));
    EXPECT_FALSE(frame->IsCommandEnabled(32898));
    release = true;
    InstallHoldingEngine();
    // The installed engine is fetched, extended and set again, which keeps its run and
    // makeProgressDialog.
    CWorkerRuns::stInspectionEngine engine = frame->WorkerRuns().InspectionEngine();
    engine.inspectReasons = [this] { lines.append(QStringLiteral("reasons")); };
    frame->WorkerRuns().SetInspectionEngine(engine);
    // Each current-function command is a worker run of its mode; the dialog closes by itself.
    for (int command : {32979, 32980, 32981, 32794, 33210, 32898})
        frame->OnCommand(command);
    const QString clear = QStringLiteral("<clear>");
    // 32979, 32980 and 32981 give modes 2, 3 and 4, while 32794 and 33210 both give mode 1. 32898
    // reaches inspectReasons and not run, so it leaves no "current" line.
    EXPECT_EQ(lines, (QStringList{clear, QStringLiteral("current 2"), clear, QStringLiteral("current 3"),
                                  clear, QStringLiteral("current 4"), clear, QStringLiteral("current 1"),
                                  clear, QStringLiteral("current 1"), clear, QStringLiteral("reasons")}));
    EXPECT_FALSE(frame->WorkerRuns().IsInspectionRunning());
}

TEST_F(WorkerRunsTest, ABusyRunSwallowsKeysShowsTheWaitCursorAndRefusesAnotherRun)
{
    frame->show();
    auto *typed = new QLineEdit;
    frame->SetPaneWidget(CMainFrame::MemoPane, typed);
    // Unlike the inspection call, this returns while the work is still going on, so the checks up
    // to release see the frame in mid-run.
    ASSERT_TRUE(frame->WorkerRuns().RunBusyWorker([this](CResultLineSink &sink) {
        sink.AddLine(QStringLiteral("found"), 0, 0);
        while (!release)
            QThread::msleep(2);
    }));
    EXPECT_FALSE(frame->WorkerRuns().IsReady());
    EXPECT_FALSE(frame->isEnabled());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(TimersStopped());
    // A second busy run, a registration and an inspection are all turned away while one run is
    // active.
    EXPECT_FALSE(frame->WorkerRuns().RunBusyWorker([](CResultLineSink &) {}));
    EXPECT_FALSE(frame->WorkerRuns().StartMemberRegistration(QStringLiteral("温度")));
    EXPECT_FALSE(frame->RunInspectionThread(32795, 0));
    QTest::keyClicks(typed, QStringLiteral("abc"));
    EXPECT_TRUE(typed->text().isEmpty());
    EXPECT_FALSE(frame->IsCommandEnabled(57600)) << "no command while busy";

    release = true;
    ASSERT_TRUE(WaitFor([this] { return frame->WorkerRuns().IsReady(); }));
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(TimersRunning());
    // No "<clear>" entry: a busy run adds to the pane without emptying it first.
    EXPECT_EQ(lines, QStringList{QStringLiteral("found")});
    EXPECT_EQ(frame->focusWidget(), results) << "the results view has the focus after the run";
    // The same keys now arrive, which shows that the busy state held them back before.
    QTest::keyClicks(typed, QStringLiteral("abc"));
    EXPECT_EQ(typed->text(), QStringLiteral("abc"));
}

class MemberRegistrationRunTest : public ShellSessionTest
{
};

TEST_F(MemberRegistrationRunTest, TheTypedNameIsRegisteredOnAWorkerAndReportedInTheResultsPane)
{
    Start();
    CMainFrame *frame = m_app->MainFrame();
    // The results pane, built when first asked for, registers its own hooks: these replace them.
    ASSERT_NE(frame->PaneWidget(CMainFrame::InspectionPane), nullptr);
    QStringList lines;
    CMainFrame::ResultsPaneHooks hooks;
    hooks.addLine = [&lines](const QString &text, uint64_t, int64_t) { lines.append(text); };
    // Here a clear does empty the list, so first() below is the first line after the latest clear.
    hooks.clear = [&lines] { lines.clear(); };
    frame->SetResultsPaneHooks(hooks);
    const QString name = QStringLiteral("新しいメンバー");
    // The name must be unknown beforehand, or finding it later would prove nothing.
    ASSERT_EQ(GetDocumentData().FindMember(name), nullptr);
    ASSERT_TRUE(frame->WorkerRuns().StartMemberRegistration(name));
    // The document is read only once the worker has finished with it.
    ASSERT_TRUE(WaitFor([frame] { return frame->WorkerRuns().IsReady(); }));
    EXPECT_NE(GetDocumentData().FindMember(name), nullptr);
    EXPECT_EQ(m_app->m_bModified, 1);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), GetMessageCatalog().MemberNameRegistered(name));
    m_app->m_bModified = 0;
}

} // namespace
