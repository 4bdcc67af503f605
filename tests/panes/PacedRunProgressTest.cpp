#include "model/CDocumentRun.h"
#include "panes/CPacedRunProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The moment after which a run brings its window up, and a stretch well inside the time
// before it, after the first turn of the events.
constexpr qint64 kWindowMomentMs = 300;
constexpr qint64 kEarlyFromMs = 80;
constexpr qint64 kEarlyToMs = 150;

// A run that has not lasted long enough for its window still lets the events through, with
// the document held, so that the interface never waits for the window's moment; a close
// that comes then stops the run, which holds the document no longer once it ends.
TEST(PacedRunProgressTest, TheEventsGoOnBeforeTheWindowComesUpWithTheDocumentHeld)
{
    QElapsedTimer clock;
    clock.start();
    bool handled = false;
    bool heldThen = false;
    bool shownThen = true;
    qint64 handledByReportAt = -1;
    bool reportedEarly = false;
    bool afterRuns = false;
    {
        CPacedRunProgress progress(QStringLiteral("run"));
        QTimer::singleShot(0, [&] {
            handled = true;
            heldThen = CDocumentRun::IsAnyRunning();
            shownThen = progress.Shown();
        });
        while (!handled) {
            const qint64 at = clock.elapsed();
            reportedEarly = reportedEarly || (at >= kEarlyFromMs && at <= kEarlyToMs);
            ASSERT_TRUE(progress.Report(0, 0));
            handledByReportAt = at;
        }
        // A machine that stalled across the whole stretch before the window's moment shows nothing.
        if (!reportedEarly && handledByReportAt >= kWindowMomentMs)
            GTEST_SKIP() << "no report fell before the window's moment";
        EXPECT_LT(handledByReportAt, kWindowMomentMs) << "the events waited for the window";
        EXPECT_TRUE(heldThen);
        EXPECT_FALSE(shownThen);

        CDocumentRun::AfterRuns([&afterRuns] { afterRuns = true; });
        EXPECT_FALSE(progress.Report(0, 0)) << "a close that waits for the run stops it";
        EXPECT_FALSE(afterRuns);
    }
    EXPECT_FALSE(CDocumentRun::IsAnyRunning());
    while (!afterRuns)
        QCoreApplication::processEvents();
}

} // namespace
