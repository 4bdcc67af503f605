#pragma once

#include <QString>
#include <QStringList>

// Checks that the block constructs of a logic text close in order: if with
// else and endif, switch with elsw and endsw, loop with endlp, while with
// endwhile, for with endfor. Keywords count only at the start of a line.
class CLogicTextChecker
{
  public:
    // At most this many findings; the next one ends the check.
    static constexpr int kMaxFindings = 100;

    // One line per finding, "%4d %6d行が<closer>構文エラー".
    static QStringList Check(const QStringList &lines);
    // The file's path, then its findings, into the results pane; false, after
    // a message, when the file cannot be read.
    static bool CheckFileToResults(const QString &path);
};
