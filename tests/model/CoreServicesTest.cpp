/*
 * Checks that CRecordingServices is the current CCoreServices while it lives, and answers from a
 * queue or, when that is empty, by default.
 */
#include "support/CRecordingServices.h"

#include <gtest/gtest.h>

TEST(CoreServices, FakeInstallsItselfAndRecords)
{
    EXPECT_EQ(CCoreServices::Instance(), nullptr);
    {
        CRecordingServices services;
        ASSERT_EQ(CCoreServices::Instance(), &services);
        EXPECT_EQ(services.MessageBox("q", CCoreServices::Icon::Question, CCoreServices::Buttons::YesNo),
                  CCoreServices::Answer::Yes);
        services.answers.append(CCoreServices::Answer::Cancel);
        EXPECT_EQ(services.MessageBox("q", CCoreServices::Icon::Question, CCoreServices::Buttons::OkCancel),
                  CCoreServices::Answer::Cancel);
        EXPECT_EQ(services.messages.size(), 2);
    }
    // The destructor takes it out again, so that later tests start without one.
    EXPECT_EQ(CCoreServices::Instance(), nullptr);
}
