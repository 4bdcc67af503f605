/*
 * Drives a progress object against a display that only records its calls, and checks what reaches
 * the major and minor bars. The fixture installs that display before each test, so the recorded
 * lists hold the calls in the order they came. The tests also cover when a redraw is held back,
 * how a cancel ends a run, and what still changes with no display.
 */
#include "analysis/CInspectionProgress.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

namespace {

class CFakeDisplay : public CInspectionProgressDisplay
{
  public:
    void ShowMajorProgress(int position, const QString &text) override { major.append({position, text}); }
    void ShowMinorProgress(int position, const QString &text) override { minor.append({position, text}); }

    QList<QPair<int, QString>> major;
    QList<QPair<int, QString>> minor;
};

class InspectionProgressTest : public ::testing::Test
{
  protected:
    void SetUp() override { progress.SetDisplay(&display); }

    CInspectionProgress progress;
    CFakeDisplay display;
};

TEST_F(InspectionProgressTest, MinorProgressRedrawsOnlyWhenItAdvancedByTheStep)
{
    // The third argument is the redraw step. With 1000, the value 5 is held back, 1000 of 2000 is
    // drawn as 500 on the bar, and 1999 is held back because it is only 999 past the value drawn
    // last.
    progress.MajorProgress(4, QStringLiteral("expanding"), 1000);
    // Starting a major step also draws the minor bar, so that entry is dropped before counting.
    display.minor.clear();
    progress.MinorProgress(5, 2000);
    EXPECT_TRUE(display.minor.isEmpty());
    progress.MinorProgress(1000, 2000);
    ASSERT_EQ(display.minor.size(), 1);
    EXPECT_EQ(display.minor[0], qMakePair(500, QStringLiteral("1000 / 2000")));
    // The step counts from the value shown last.
    progress.MinorProgress(1999, 2000);
    EXPECT_EQ(display.minor.size(), 1);
}

TEST_F(InspectionProgressTest, MajorStepsFillTheBarAndClearTheMinorOne)
{
    progress.MajorProgress(3, QStringLiteral("three"), 1);
    progress.MajorProgress(10, QString(), 1);
    ASSERT_EQ(display.major.size(), 2);
    EXPECT_EQ(display.major[0], qMakePair(300, QStringLiteral("three")));
    EXPECT_EQ(display.major[1].first, CInspectionProgress::kBarRange);
    EXPECT_EQ(display.minor.last(), qMakePair(0, QString()));
}

TEST_F(InspectionProgressTest, StepProgressShowsTheCountEveryStep)
{
    progress.MajorProgress(4, QString(), 2);
    display.minor.clear();
    progress.StepProgress();
    progress.StepProgress();
    progress.StepProgress();
    // With a step of 2, the counts 1 and 3 are not drawn, but Count still moves to 3.
    ASSERT_EQ(display.minor.size(), 1);
    EXPECT_EQ(display.minor[0].second, QStringLiteral("2"));
    EXPECT_EQ(progress.Count(), 3u);
}

TEST_F(InspectionProgressTest, CancelPollThrowsOnlyInARunningInspectionAndResetsTheState)
{
    progress.RequestCancel();
    EXPECT_FALSE(progress.IsCancelled()) << "a cancel outside a run is ignored";
    EXPECT_NO_THROW(progress.PollCancel());

    // Only an armed run takes a cancel. The throwing poll ends the run and clears the request, so
    // the last poll passes.
    progress.Arm();
    EXPECT_NO_THROW(progress.PollCancel());
    progress.RequestCancel();
    EXPECT_THROW(progress.PollCancel(), CInspectionProgressExceptionAbort);
    EXPECT_FALSE(progress.IsRunning());
    EXPECT_FALSE(progress.IsCancelled());
    EXPECT_NO_THROW(progress.PollCancel());
}

TEST_F(InspectionProgressTest, WithoutADisplayNothingIsShownButTheStateMoves)
{
    progress.SetDisplay(nullptr);
    progress.MajorProgress(5, QString(), 1);
    progress.StepProgress();
    EXPECT_EQ(progress.LastShown(), 1u);
    progress.MinorProgress(7, 3); // a value past its total is only reported to the debugger
    EXPECT_EQ(progress.LastShown(), 7u);
    EXPECT_TRUE(display.major.isEmpty());
}

} // namespace
