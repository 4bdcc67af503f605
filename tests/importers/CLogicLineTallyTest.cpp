/*
 * Feeds one text to CLogicLineTally line by line and to CWriteZupLogic as a whole, and expects
 * both to arrive at the same number of logic lines. A second test walks the tally up to the
 * reader's limit and one line beyond it.
 */
#include "importers/CLogicLineTally.h"

#include "importers/CWriteZupLogic.h"

#include <gtest/gtest.h>

namespace {

// A converter stops where the reader would refuse: the tally counts exactly what the
// reader's body pass counts against its line limit, whatever the kinds of lines.
TEST(CLogicLineTallyTest, CountsWhatTheReaderCountsAgainstItsLimit)
{
    // The sample sets look-alikes beside real lines: a heading and a Do line inside a 原文 block, a
    // condition with its texts in reverse order, a second end mark with no block open, and a block
    // that is never closed.
    const QString text = QStringLiteral("before the first heading\n"
                                        "Do<a>を{b}とせよ\n"
                                        "<0.>Root\n"
                                        "\n"
                                        "if <a>が{b}\n"
                                        "(: a comment with Do<x>を{y}\n"
                                        "<1.>A\n"
                                        "   \n"
                                        "if {b}<a>\n"
                                        "/+原文+/\n"
                                        "Do<inside>を{a block}とせよ\n"
                                        "<2.>not a heading here\n"
                                        "/-原文-/\n"
                                        "/-原文-/\n"
                                        "else\n"
                                        "Fn[A]\n"
                                        "for <i>{0};<i>{10};<i>{1}\n"
                                        "<1.1.>B\n"
                                        "endfor\n"
                                        "/+原文+/ unclosed block\n"
                                        "Do<lost>を{in the block}とせよ\n");
    CLogicLineTally tally;
    for (const QString &line : CWriteZupLogic::SplitLines(text))
        tally.Add(line);
    CWriteZupLogic reader;
    const std::optional<stLogicTextPlan> plan = reader.BuildPlan(text);
    ASSERT_TRUE(plan);
    EXPECT_EQ(tally.Count(), qsizetype(plan->lines.size() + plan->contents.size()));
    // The fixed number catches a mistake that the tally and the reader would share, which the
    // comparison above cannot see.
    EXPECT_EQ(tally.Count(), 10);
    EXPECT_FALSE(tally.PastLimit());
}

TEST(CLogicLineTallyTest, PassesTheLimitWithTheLineAfterIt)
{
    CLogicLineTally tally;
    for (qsizetype i = 0; i < CWriteZupLogic::kMaxLogicLines; ++i)
        tally.Add(u"else");
    // Exactly kMaxLogicLines lines are still within the limit. They come without a heading, so the
    // tally has to count lines that stand before one.
    EXPECT_FALSE(tally.PastLimit());
    tally.Add(u"else");
    EXPECT_TRUE(tally.PastLimit());
}

} // namespace
