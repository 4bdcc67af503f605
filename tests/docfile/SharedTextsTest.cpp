#include "docfile/CSharedTexts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Every text comes back as its bytes say, however many texts share the places;
// a short text that comes again shares the characters of the first one.
TEST(SharedTextsTest, TextsComeBackAsTheirBytesAndRepeatsShare)
{
    CSharedTexts texts;
    std::vector<std::string> samples;
    for (int i = 0; i < 5000; ++i)
        samples.push_back("t" + std::to_string(i));
    samples.push_back("");
    samples.push_back("が");
    samples.push_back("a text longer than the shared ones");
    for (int round = 0; round < 2; ++round) {
        for (const std::string &sample : samples)
            EXPECT_EQ(texts.Text(sample), QString::fromStdString(sample));
    }
    const QString first = texts.Text("member1");
    const QString again = texts.Text("member1");
    EXPECT_EQ(again.constData(), first.constData());
}
