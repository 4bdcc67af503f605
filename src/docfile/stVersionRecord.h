#pragma once

#include <QString>

// A new stored version as the version dialog hands it to the writer.
struct stVersionRecord
{
    int major = 0;
    int minor = 0;
    QString time; // "%Y/%m/%d %H:%M:%S", local time
    QString author;
    QString comment;
};
