/*
 * Runs ParseCommandLine over a table of argument lists and checks that path and number are taken
 * independently, the last of each winning.
 */
#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct stCommandLineCase
{
    QStringList arguments;
    QString path;
    int version;
};

TEST(CommandLineTest, NumbersAndPathsEachTakeTheirLast)
{
    // In "/2", "doc.zup", "-5" the path between the numbers resets nothing, so 5 and doc.zup
    // result; "-7", "/0" ends at 0 because a later zero counts too. A number beyond 32 bits is
    // clamped to the largest int32_t.
    const stCommandLineCase cases[] = {
        {{}, {}, 0},
        {{"-3", "-3", "\"/srv/specs/a b.zup\""}, "/srv/specs/a b.zup", 3},
        {{"/3", "/3", "/srv/specs/a.zup"}, "/srv/specs/a.zup", 3},
        // An absolute path is never a number, so these leave the number at 0.
        {{"/x"}, "/x", 0},
        {{"/-1"}, "/-1", 0},
        {{"/srv/2024/specs.zup"}, "/srv/2024/specs.zup", 0},
        {{"first.zup", "second.zup"}, "second.zup", 0},
        {{"/2", "doc.zup", "-5"}, "doc.zup", 5},
        {{"-7", "/0"}, {}, 0},
        {{"\"quoted name.zup\""}, "quoted name.zup", 0},
        {{"/99999999999"}, {}, std::numeric_limits<int32_t>::max()},
    };
    for (const stCommandLineCase &c : cases) {
        const stCommandLine parsed = ParseCommandLine(c.arguments);
        EXPECT_EQ(parsed.path, c.path) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.version, c.version) << c.arguments.join(' ').toStdString();
    }
}

} // namespace
