/*
 * Rewrites the edit file as the intermediate file with one sentence per line, where "。" ends a
 * sentence.
 */
#include "nlp/jproc/CJpnMidStep.h"

#include "nlp/analyser/CStepHost.h"
#include "nlp/specconv/SpecTextFile.h"

const QString CJpnMidStep::kFileName = QStringLiteral("中間仕様書.txt");
const QString CJpnMidStep::kEditOpenMessage = QStringLiteral("編集ファイルのオープンに失敗しました。");

QStringList CJpnMidStep::SplitSentences(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines) {
        // For "甲。乙。丙" the stops are 1 and 3, which gives "甲。" and "乙。", and the rest from 4 gives
        // "丙". "甲。" leaves start at the line's size, so no empty line follows it, while an empty
        // input line has start 0 and is kept.
        qsizetype start = 0;
        for (qsizetype stop; (stop = line.indexOf(u'。', start)) >= 0; start = stop + 1)
            out.append(line.mid(start, stop + 1 - start));
        // A line without "。" is copied whole; the remainder after the last one
        // is a sentence still being written, kept rather than lost.
        if (start == 0 || start < line.size())
            out.append(line.mid(start));
    }
    return out;
}

bool CJpnMidStep::Run(CStepHost &host, const QString &editPath, const QString &intermediatePath)
{
    QStringList lines;
    QString error;
    if (!SpecTextFile::ReadLines(editPath, lines, error)) {
        host.ShowMessage(kEditOpenMessage + u'\n' + error);
        return false;
    }
    QString failure;
    if (!SpecTextFile::WriteLines(intermediatePath, SplitSentences(lines), &failure)) {
        host.ShowMessage(failure);
        return false;
    }
    return true;
}
