#include "model/CDocumentRun.h"

#include "support/CRecordingServices.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A step that waits for the runs asks each of them to stop and comes from the
// event loop once the last nested run has ended; the timers wait as long.
TEST(DocumentRunTest, AStepAfterTheRunsWaitsForTheLastOneAndAsksThemToStop)
{
    CRecordingServices services;
    QStringList events;
    CDocumentRun::AfterRuns([&events] { events.append(QStringLiteral("step without runs")); });
    EXPECT_EQ(events, QStringList{QStringLiteral("step without runs")});
    events.clear();
    {
        const CDocumentRun outer([&events] { events.append(QStringLiteral("outer stop")); });
        {
            const CDocumentRun inner;
            EXPECT_TRUE(CDocumentRun::IsAnyRunning());
            EXPECT_EQ(services.pausedTimers, 2);
            CDocumentRun::AfterRuns([&events] { events.append(QStringLiteral("step")); });
            EXPECT_EQ(events, QStringList{QStringLiteral("outer stop")});
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(events, QStringList{QStringLiteral("outer stop")}) << "the outer run still holds the document";
    }
    EXPECT_FALSE(CDocumentRun::IsAnyRunning());
    EXPECT_EQ(services.pausedTimers, 0);
    EXPECT_EQ(events, QStringList{QStringLiteral("outer stop")}) << "the step waits for the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (QStringList{QStringLiteral("outer stop"), QStringLiteral("step")}));
}

} // namespace
