#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

// What makes two names one file: its device and inode. Hard links share them
// and so does every symbolic link that leads to the file.
struct stFileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const stFileIdentity &other) const = default;
};

// The identity of the file the path leads to, links followed; nothing when
// there is no such file.
std::optional<stFileIdentity> FileIdentityOf(const QString &path);
// The identity of an open file.
std::optional<stFileIdentity> FileIdentityOf(int fd);
