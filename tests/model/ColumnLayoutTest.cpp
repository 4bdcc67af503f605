#include "model/ColumnLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnLayoutTest, WindowWidthIsSharedByTheShownColumnsWithTruncation)
{
    struct Case
    {
        int32_t width;
        bool input, output;
        stColumnWidths all, shown;
    };
    const Case cases[] = {
        {1700, true, true, {500, 700, 500}, {500, 700, 500}},
        {1000, true, false, {416, 583, 416}, {416, 583, 0}},
        {1000, false, true, {416, 583, 416}, {0, 583, 416}},
        // Both side columns hidden: the logic column takes the whole window, and a
        // unit function still keeps side widths for when they come back.
        {1000, false, false, {714, 1000, 714}, {0, 1000, 0}},
        {0, true, true, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        const stColumnWidths all = SplitWindowWidth(c.width, c.input, c.output);
        const stColumnWidths shown = SplitWindowWidthShown(c.width, c.input, c.output);
        EXPECT_EQ((std::tuple{all.input, all.function, all.output}),
                  (std::tuple{c.all.input, c.all.function, c.all.output}))
            << c.width << c.input << c.output;
        EXPECT_EQ((std::tuple{shown.input, shown.function, shown.output}),
                  (std::tuple{c.shown.input, c.shown.function, c.shown.output}))
            << c.width << c.input << c.output;
    }
}

} // namespace
