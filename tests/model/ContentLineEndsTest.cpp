/*
 * Checks that content text is brought to CR LF line ends and split into lines by the same rule.
 */
#include "model/ContentLineEnds.h"

#include <gtest/gtest.h>

namespace {

struct stLineEndCase
{
    const char16_t *text;
    const char16_t *kept;
    int lines;
};

// Every kind of line end becomes CR LF; a CR LF stays one line end.
const stLineEndCase kCases[] = {
    {u"", u"", 1},
    {u"one", u"one", 1},
    {u"a\nb\n", u"a\r\nb\r\n", 3},
    {u"a\r\nb", u"a\r\nb", 2},
    {u"a\rb", u"a\r\nb", 2},
    {u"a\n\r\nb", u"a\r\n\r\nb", 3},
    {u"a\r\rb\n\n", u"a\r\n\r\nb\r\n\r\n", 5},
};

TEST(ContentLineEndsTest, EveryLineEndIsCrLfAndSplitsOneLine)
{
    // A line end at the very end opens one more, empty line, so a\nb\n gives 3. A second pass must
    // change nothing, or line ends would grow.
    for (const stLineEndCase &c : kCases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(WithContentLineEnds(text), QString::fromUtf16(c.kept)) << text.toStdString();
        EXPECT_EQ(SplitContentLines(text).size(), c.lines) << text.toStdString();
        EXPECT_EQ(WithContentLineEnds(WithContentLineEnds(text)), WithContentLineEnds(text));
    }
    EXPECT_EQ(SplitContentLines(QStringLiteral("x\r\n\ny")), (QStringList{"x", "", "y"}));
}

} // namespace
