#pragma once

#include <QString>
#include <QStringList>

class CStepHost;

// The first step of the Japanese-processing conversion: copies the edit file
// into the intermediate file with every sentence on a line of its own.
class CJpnMidStep
{
  public:
    static const QString kFileName; // 中間仕様書.txt
    static const QString kEditOpenMessage;

    // Cuts each line after every "。"; text after the last one is a line of its own.
    static QStringList SplitSentences(const QStringList &lines);
    // False after a message when a file cannot be read or written.
    static bool Run(CStepHost &host, const QString &editPath, const QString &intermediatePath);
};
