#pragma once

#include <csignal>
#include <sys/resource.h>

// Holds the size a file of this process may reach, as a disk with that little room left
// would: a write past it fails with EFBIG instead of ending the process.
class SettingsFileSizeLimit
{
  public:
    explicit SettingsFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SettingsFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    SettingsFileSizeLimit(const SettingsFileSizeLimit &) = delete;
    SettingsFileSizeLimit &operator=(const SettingsFileSizeLimit &) = delete;

  private:
    rlimit m_old{};
};
