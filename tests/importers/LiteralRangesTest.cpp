#include "importers/C2zupText.h"
#include "importers/CC2zupXfer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// The literal end of every position as the plain rule says: the last position of
// the range that holds it, -1 outside every range.
std::vector<qsizetype> ExpectedEnds(qsizetype size,
                                    const std::vector<std::pair<qsizetype, qsizetype>> &ranges)
{
    std::vector<qsizetype> ends(size_t(size), -1);
    for (const auto &[first, last] : ranges)
        std::fill(ends.begin() + first, ends.begin() + last + 1, last);
    return ends;
}

} // namespace

// Lookups answer alike whatever order they come in: forward, backward, by
// jumps past many literals and again at one place.
TEST(LiteralRangesTest, LookupsInAnyOrderFindTheLiteralThatHoldsThePosition)
{
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("a = \"s%1\"; c = 'x'; ").arg(i);
    text += QStringLiteral("open \"never closed");
    CLiteralRanges literals;
    literals.Scan(text, {text.size()});

    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar quote = text[i];
        if (quote != u'"' && quote != u'\'')
            continue;
        qsizetype end = text.indexOf(quote, i + 1);
        end = end < 0 ? text.size() - 1 : end;
        ranges.emplace_back(i, end);
        i = end;
    }
    const std::vector<qsizetype> expected = ExpectedEnds(text.size(), ranges);

    std::vector<qsizetype> order(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i)
        order[size_t(i)] = i;
    const std::vector<qsizetype> backward(order.rbegin(), order.rend());
    std::vector<qsizetype> shuffled = order;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    const std::vector<qsizetype> repeated = {5, 5, 300, 300, 0, text.size() - 1, 2};
    for (const std::vector<qsizetype> &positions : {order, backward, shuffled, repeated}) {
        for (qsizetype position : positions)
            ASSERT_EQ(literals.LiteralEnd(position), expected[size_t(position)]) << "position " << position;
    }
}

// A search stops at its limit: a marker that starts before the limit is found even
// when it runs past it, one at the limit is not, and no limit finds nothing.
TEST(LiteralRangesTest, FindOutsideStopsAtTheLimit)
{
    const QString text = QStringLiteral("a \" if(\" if(x) b");
    CLiteralRanges literals;
    literals.Scan(text, {text.size()});
    const qsizetype first = text.indexOf(QStringLiteral(" if(x)"));
    EXPECT_EQ(C2zupText::FindOutside(text, literals, u" if(", 0, first + 1), first);
    EXPECT_EQ(C2zupText::FindOutside(text, literals, u" if(", 0, first), C2zupText::kNone);
    EXPECT_EQ(C2zupText::FindOutside(text, literals, u'b', 0, text.size()), text.size() - 1);
    for (qsizetype limit : {qsizetype(0), qsizetype(-5)}) {
        EXPECT_EQ(C2zupText::FindOutside(text, literals, u" if(", 0, limit), C2zupText::kNone);
        EXPECT_EQ(C2zupText::FindOutside(text, literals, u'b', 0, limit), C2zupText::kNone);
    }
}
