// The second start of the program, made for the allocator's large pages,
// leaves the environment as the user gave it to the first, so the programs it
// runs start as they would have.

#include "platform/core/LargeMemoryPages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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
        StartWithLargeMemoryPages(argv, false);
        EXPECT_EQ(Variable("GLIBC_TUNABLES"), c.expected) << c.before;
        EXPECT_FALSE(Variable("ZUP_TUNABLES_BEFORE")) << c.before;
    }
    if (saved)
        setenv("GLIBC_TUNABLES", saved->c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
}

TEST(LargeMemoryPagesTest, OnlyALargeRegularFileOnTheCommandLineAsksForThem)
{
    QTemporaryDir folder;
    const auto made = [&](const char *name, qint64 size) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return file.fileName().toStdString();
    };
    std::string program = "zup";
    std::string option = "-v2";
    std::string small = made("small.zup", 4 * 1024 * 1024 - 1);
    std::string large = made("large.zup", 4 * 1024 * 1024);
    std::string directory = folder.path().toStdString();
    std::string missing = folder.filePath(QStringLiteral("missing.zup")).toStdString();
    const auto asks = [&](std::vector<std::string *> arguments) {
        std::vector<char *> argv;
        for (std::string *argument : arguments)
            argv.push_back(argument->data());
        argv.push_back(nullptr);
        return ArgumentsNameLargeFile(int(arguments.size()), argv.data());
    };
    EXPECT_FALSE(asks({&program}));
    EXPECT_FALSE(asks({&program, &small, &directory, &missing}));
    EXPECT_TRUE(asks({&program, &option, &large}));
    // The program's own name is no document.
    EXPECT_FALSE(asks({&large}));
}

} // namespace
