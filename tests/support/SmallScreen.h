#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A screen of 1,024 by 768, as the offscreen platform reads it from a file in the folder: the
// value of QT_QPA_PLATFORM for a test run in a process of its own.
inline QString SmallScreenPlatform(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("screen-1024x768.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(R"({"screens": [{"name": "Survey", "x": 0, "y": 0, "width": 1024, "height": 768,)"
               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return QStringLiteral("offscreen:configfile=") + path;
}

inline constexpr int kSmallScreenWidth = 1024;
inline constexpr int kSmallScreenHeight = 768;
