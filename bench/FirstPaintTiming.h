#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <vector>

// Starts a program that reports its first paint (ZUP_EXIT_AT_FIRST_PAINT) and
// measures the seconds from the start to that report. Each run gets its own
// settings and data folders, so no run inherits another's state.
inline std::optional<double> SecondsToFirstPaint(const QString &program, const QStringList &arguments,
                                                 const char *target)
{
    constexpr int kTimeoutMs = 60000;
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZUP_EXIT_AT_FIRST_PAINT"), QString::fromLatin1(target));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    QByteArray output;
    std::optional<double> seconds;
    while (!seconds && process.waitForReadyRead(kTimeoutMs)) {
        output += process.readAllStandardOutput();
        if (output.contains("first-paint"))
            seconds = double(timer.nsecsElapsed()) / 1e9;
    }
    if (!process.waitForFinished(kTimeoutMs))
        process.kill();
    process.waitForFinished();
    return seconds;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}
