/*
 * Drives the inspection progress dialog against the progress object that GetInspectionProgress()
 * shares across the process. While a dialog exists it is that object's display, so reports made on
 * a worker thread travel through the object to the dialog's bars and labels, and a click on Cancel
 * travels back to the worker as an exception. One test feeds reports by hand. The other lets the
 * main frame run a scripted engine to its cancelled end.
 */
#include "analysis/CInspectionProgress.h"
#include "app/CCheckThreadDialog.h"
#include "app/CMainFrame.h"
#include "app/CWorkerRuns.h"
#include "app/InspectionCommands.h"
#include "catalogue/CMessageCatalog.h"
#include "panes/CTextSearchEngine.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/DocumentFixture.h"
#include "support/ModalScript.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <thread>

namespace {

class CheckThreadDialogTest : public DocumentFixture
{
  protected:
    static int Bar(const QWidget *dialog, int id) { return FindControl<QProgressBar>(dialog, id)->value(); }
    static QString Text(const QWidget *dialog, int id) { return FindControl<QLabel>(dialog, id)->text(); }
};

TEST_F(CheckThreadDialogTest, ProgressReportsReachTheBarsWhenTheyAdvancedByTheRedrawStep)
{
    CCheckThreadDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), GetMessageCatalog().Inspecting());
    CInspectionProgress &progress = GetInspectionProgress();
    ASSERT_EQ(progress.Display(), &dialog);
    std::thread worker([&progress] {
        progress.MajorProgress(10, QStringLiteral("構文木"), 1000);
        progress.MinorProgress(5, 2000);
    });
    // The worker is joined before events are processed, so both of its reports have been made by
    // the time the widgets are read.
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(Bar(&dialog, CheckThreadDlg::MajorBar), 1000);
    EXPECT_EQ(Text(&dialog, CheckThreadDlg::MajorText), QStringLiteral("構文木"));
    // 1000 of 2000 shows as 500 below, so 5 of 2000 would be about 2 on the same scale. That is
    // too small an advance to redraw, and the label stays empty along with the bar.
    EXPECT_EQ(Bar(&dialog, CheckThreadDlg::MinorBar), 0);
    EXPECT_EQ(Text(&dialog, CheckThreadDlg::MinorText), QString());
    progress.MinorProgress(1000, 2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(Bar(&dialog, CheckThreadDlg::MinorBar), 500);
    EXPECT_EQ(Text(&dialog, CheckThreadDlg::MinorText), QStringLiteral("1000 / 2000"));
}

TEST_F(CheckThreadDialogTest, CancelStopsTheRunningInspectionAndTheWorkerClosesTheDialog)
{
    CMainFrame frame;
    QStringList lines;
    auto *results = new QLineEdit;
    frame.SetPaneWidget(CMainFrame::InspectionPane, results);
    CMainFrame::ResultsPaneHooks hooks;
    hooks.addLine = [&lines](const QString &text, uint64_t, int64_t) { lines.append(text); };
    frame.SetResultsPaneHooks(hooks);
    CWorkerRuns::stInspectionEngine engine = MakeInspectionEngine(frame);
    bool shownBeforeRun = false;
    engine.run = [&](const stInspectionRequest &, CWorkerProgressDialog &dialog, CResultLineSink &sink) {
        auto &check = dynamic_cast<CCheckThreadDialog &>(dialog);
        check.WaitUntilShown();
        shownBeforeRun = true;
        CInspectionProgress &progress = GetInspectionProgress();
        progress.Arm();
        try {
            progress.MajorProgress(4, QStringLiteral("展開"), 1000);
            // The loop has no exit of its own: only the exception thrown by PollCancel ends it, so
            // a cancel that never arrives would hang the test.
            for (;;) {
                progress.PollCancel();
                QThread::msleep(2);
            }
        } catch (const CInspectionProgressExceptionAbort &) {
            sink.AddLine(GetMessageCatalog().InspectionInterrupted(), 0, 0);
        }
        // The progress object outlives this run, so it is reset here; the checks at the end expect
        // it neither running nor cancelled.
        progress.Reset();
    };
    frame.WorkerRuns().SetInspectionEngine(engine);
    QString majorAfterCancel;
    bool cancelDisabled = false;
    ModalScript script;
    script.Then([&](QWidget *modal) {
        ASSERT_NE(qobject_cast<CCheckThreadDialog *>(modal), nullptr);
        // The script waits for a run to be reported before clicking, so that Cancel meets a worker
        // already under way.
        ASSERT_TRUE(WaitFor([] { return GetInspectionProgress().IsRunning(); }));
        FindControl<QPushButton>(modal, StandardControl::Cancel)->click();
        // Label and button are read here because the dialog no longer exists once
        // RunInspectionThread has returned.
        majorAfterCancel = Text(modal, CheckThreadDlg::MajorText);
        cancelDisabled = !FindControl<QPushButton>(modal, StandardControl::Cancel)->isEnabled();
    });
    EXPECT_TRUE(frame.RunInspectionThread(32795, 0));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(shownBeforeRun);
    EXPECT_EQ(majorAfterCancel, QStringLiteral("中断しています。"));
    EXPECT_TRUE(cancelDisabled);
    EXPECT_EQ(lines, QStringList{QStringLiteral("中断されました。")});
    EXPECT_FALSE(GetInspectionProgress().IsRunning());
    EXPECT_FALSE(GetInspectionProgress().IsCancelled());
    EXPECT_EQ(GetInspectionProgress().Display(), nullptr) << "the dialog is gone and so is the display";
}

} // namespace
