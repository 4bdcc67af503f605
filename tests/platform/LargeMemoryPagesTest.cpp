// The second start of the program, made for the allocator's large pages,
// leaves the environment as the user gave it to the first, so the programs it
// runs start as they would have.

#include "platform/core/LargeMemoryPages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> Variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(LargeMemoryPagesTest, TheSecondStartPutsTheUsersTunablesBack)
{
    struct stCase
    {
        const char *before;
        std::optional<std::string> expected;
    };
    const stCase cases[] = {
        {"-", std::nullopt},
        {"+glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2"},
        {"+", ""},
    };
    const std::optional<std::string> saved = Variable("GLIBC_TUNABLES");
    char program[] = "zup";
    char *argv[] = {program, nullptr};
    for (const stCase &c : cases) {
        setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=33554432", 1);
        setenv("ZUP_TUNABLES_BEFORE", c.before, 1);
        StartWithLargeMemoryPages(argv);
        EXPECT_EQ(Variable("GLIBC_TUNABLES"), c.expected) << c.before;
        EXPECT_FALSE(Variable("ZUP_TUNABLES_BEFORE")) << c.before;
    }
    if (saved)
        setenv("GLIBC_TUNABLES", saved->c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
}

} // namespace
