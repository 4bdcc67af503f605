// Find and word usage run as busy runs on the frame's worker: the frame and
// Find stay disabled until the run ends, and the lines reach the results pane
// in the order they were written.

#include "app/CMainFrame.h"
#include "app/CWorkerRuns.h"
#include "app/FindCommands.h"
#include "model/TextUtilities.h"
#include "model/stSearchHit.h"
#include "panes/CAdvancedSearchDlg.h"
#include "panes/ControlIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/DocumentFixture.h"
#include "support/ShellSession.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Runs searches on a real CMainFrame whose results pane is replaced by hooks that record into
// lists owned by the fixture. SetUp makes a document with one called function whose comment line
// holds "needle" twice, so a search for it yields two hits. A test starts a run, checks the busy
// state at once, then calls WaitForTheRun before it reads the lists.
class FindRunTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        frame = std::make_unique<CMainFrame>();
        CMainFrame::ResultsPaneHooks hooks;
        hooks.addLine = [this](const QString &text, uint64_t, int64_t) { texts.append(text); };
        hooks.clear = [this] { texts.clear(); };
        // A hit goes into both lists, so texts keeps the full order of plain and hit lines while
        // hits keeps the details.
        hooks.addSearchHitLine = [this](const QString &text, const stSearchHit &hit) {
            texts.append(text);
            hits.append(hit);
        };
        hooks.insertLineAt = [this](int64_t n, const QString &text) { texts.insert(n, text); };
        hooks.markResults = [this](bool wordUsage) { marks.append(wordUsage); };
        frame->SetResultsPaneHooks(hooks);
        CZupFunction &f = Create(QStringLiteral("F"));
        Call(Root(), f);
        AppendLine(f, LineKind::Comment, {"needle needle"});
        Holder().Update();
        function = &f;
    }

    void TearDown() override
    {
        // The hooks capture this and write to lists declared after frame, which would be destroyed
        // before it; resetting here ends the frame while they still exist.
        frame.reset();
        Data().ResetToDefaults();
    }

    bool WaitForTheRun() const
    {
        return WaitFor([this] { return frame->WorkerRuns().IsReady(); });
    }

    std::unique_ptr<CMainFrame> frame;
    const CZupFunction *function = nullptr;
    QStringList texts;
    QList<stSearchHit> hits;
    QList<bool> marks;
};

TEST_F(FindRunTest, FindStaysDisabledUntilTheRunEndsAndItsLinesReachThePaneInOrder)
{
    ShowFindDialog(*frame);
    auto *dialog = frame->findChild<CAdvancedSearchDlg *>();
    ASSERT_NE(dialog, nullptr);
    auto *find = FindControl<QPushButton>(dialog, AdvancedSearchDlg::Find);
    dialog->SetFindText(QStringLiteral("needle"));
    ASSERT_TRUE(dialog->OnFind());

    EXPECT_FALSE(find->isEnabled());
    EXPECT_FALSE(frame->isEnabled());
    // The refused call must leave no trace: marks holds a single entry after the wait.
    EXPECT_FALSE(dialog->OnFind()) << "a second find while the first runs";
    ASSERT_TRUE(WaitForTheRun());
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(find->isEnabled());
    EXPECT_EQ(marks, QList<bool>{false});
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0].function, function);
    // Ordinals count from 1, so the second "needle" of the line, at index 1, has ordinal 2.
    EXPECT_EQ(hits[1].ordinal, 2);
    const CMessageCatalog &catalog = GetMessageCatalog();
    EXPECT_EQ(texts.first(), FillPlaceholders(catalog.FindWhatValue(), {"needle"}));
    // The hit lines close the output, so the usage count stands somewhere before the last hit.
    EXPECT_EQ(texts.last(), hits[1].text);
    EXPECT_TRUE(texts.contains(FillPlaceholders(catalog.UsageCount(), {"2"})));
}

TEST_F(FindRunTest, WordUsageRunsOnTheSameWorkerAndRefusesASecondRun)
{
    Data().fuzzwords.words = {QStringLiteral("needle")};
    Data().fuzzwords.CKLogic = 1;
    RunWordUsageReport(*frame);
    EXPECT_FALSE(frame->WorkerRuns().IsReady());
    // The job is empty because only the refusal matters; the report's own lines are checked below.
    EXPECT_FALSE(frame->WorkerRuns().RunBusyWorker([](CResultLineSink &) {}));
    ASSERT_TRUE(WaitForTheRun());
    EXPECT_EQ(marks, QList<bool>{true});
    EXPECT_EQ(hits.size(), 2);
    EXPECT_TRUE(texts.contains(GetMessageCatalog().ObscureWord() + QStringLiteral(": needle")));
}

} // namespace
