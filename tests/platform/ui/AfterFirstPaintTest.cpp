/*
 * Checks that RunAfterFirstPaint delays work until a window has painted, falls back to a timed
 * wait for a window that never paints, and drops the work when the window is destroyed first.
 */
#include "platform/ui/AfterFirstPaint.h"
#include "support/PatientWait.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window that counts its paints; the work notes how many came before it.
class CPaintCounter : public QWidget
{
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

TEST(AfterFirstPaint, WorkRunsOnceAfterTheWindowHasPainted)
{
    CPaintCounter window;
    int runs = 0;
    // Stays at -1 until the work runs, so a run before the first paint would show as 0.
    int paintsBefore = -1;
    RunAfterFirstPaint(window, [&] {
        ++runs;
        paintsBefore = window.paints;
    });
    window.resize(200, 100);
    window.show();
    EXPECT_EQ(runs, 0) << "nothing runs before the event loop";
    ASSERT_TRUE(WaitFor([&] { return runs > 0; }));
    EXPECT_GE(paintsBefore, 1);
    window.update();
    // Runs the event loop long enough for the fallback wait to pass as well.
    QTest::qWait(700);
    EXPECT_EQ(runs, 1) << "later paints and the wait for an unpainted window run nothing more";
}

TEST(AfterFirstPaint, WindowNeverPaintedGetsTheWorkAfterAWait)
{
    CPaintCounter window;
    bool ran = false;
    RunAfterFirstPaint(window, [&] { ran = true; });
    ASSERT_TRUE(WaitFor([&] { return ran; }));
    EXPECT_EQ(window.paints, 0);
}

TEST(AfterFirstPaint, WorkGoesWithAWindowClosedBeforeItRan)
{
    // Lives outside the block because the work holds a reference to it beyond the window's life.
    bool ran = false;
    {
        CPaintCounter window;
        RunAfterFirstPaint(window, [&] { ran = true; });
        window.show();
    }
    QTest::qWait(700);
    EXPECT_FALSE(ran);
}
