/*
 * Looks up the effective user in the system's user database and falls back on the USER environment
 * variable.
 */
#include "platform/core/UserName.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

QString CurrentUserName()
{
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : size_t(16384));
    passwd entry{};
    passwd *found = nullptr;
    // A user without an entry also gives 0, with found left null.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}
