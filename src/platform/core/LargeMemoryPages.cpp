#include "platform/core/LargeMemoryPages.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
// Set only for the second start: "-" when the user had no tunables, else "+"
// followed by the user's own value.
constexpr char kTunablesBefore[] = "ZUP_TUNABLES_BEFORE";
// Huge pages for the heap, which grows by 32 MiB at a time so that whole
// huge pages fit into each step.
constexpr char kLargePages[] = "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=33554432";
// A document file of this size becomes some 30 MB of records, whose page
// faults cost about what loading the libraries once more does.
constexpr off_t kLargeFileBytes = off_t(4) << 20;

bool BuiltWithMemoryChecker()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

bool RunsUnderMemoryChecker()
{
    // Valgrind runs its programs with this set; a new start would leave it.
    return BuiltWithMemoryChecker() || std::getenv("VALGRIND_LAUNCHER") != nullptr;
}

bool SystemOffersHugePages()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}

void PutTunablesBack(const char *before)
{
    if (before[0] == '+')
        setenv(kTunables, before + 1, 1);
    else
        unsetenv(kTunables);
    unsetenv(kTunablesBefore);
}

} // namespace

bool ArgumentsNameLargeFile(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        struct stat status{};
        if (stat(argv[i], &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= kLargeFileBytes)
            return true;
    }
    return false;
}

void StartWithLargeMemoryPages(char **argv, bool wanted)
{
    if (const char *before = std::getenv(kTunablesBefore)) {
        PutTunablesBack(std::string(before).c_str());
        return;
    }
    if (!wanted)
        return;
    const char *tunables = std::getenv(kTunables);
    const std::string user = tunables ? tunables : "";
    if (user.find("glibc.malloc.hugetlb") != std::string::npos || RunsUnderMemoryChecker() ||
        !SystemOffersHugePages())
        return;
    const std::string before = tunables ? "+" + user : "-";
    setenv(kTunablesBefore, before.c_str(), 1);
    setenv(kTunables, user.empty() ? kLargePages : (user + ':' + kLargePages).c_str(), 1);
    execv("/proc/self/exe", argv);
    // No second start: this one goes on with the pages it has.
    PutTunablesBack(before.c_str());
}
