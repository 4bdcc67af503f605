#pragma once

#include <QByteArray>
#include <QString>

// The About box's connection test: one HTTPS GET with the peer and the host
// verified, no other scheme (redirects included), a 10-second limit and at
// most 1 MiB of the answer kept.
struct stConnectionTestResult
{
    bool attempted = false; // false for an address that is not https
    bool succeeded = false;
    QByteArray received;
};

inline constexpr int kConnectionTestTimeoutSeconds = 10;
inline constexpr qsizetype kConnectionTestMaxBytes = 1024 * 1024;

stConnectionTestResult RunConnectionTest(const QString &address);
