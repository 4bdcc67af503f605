#pragma once

#include "nlp/analysis/CaboChaResult.h"
#include "nlp/analysis/TextPreprocessing.h"

#include <QString>
#include <QStringView>

#include <map>
#include <optional>
#include <utility>
#include <vector>

class CGapText;

// One pattern of the preprocess template applied over a whole text, from its start to its
// end: a match is replaced and the scan goes on after the replacement, or, for a pattern
// that must end at a line end, from the first earlier position whose outcome the
// replacement may have changed. Positions are not examined again where nothing they
// looked at changed, so a pass costs time in proportion to the text.
class CPatternPass
{
  public:
    CPatternPass(const stPreprocessPattern &pattern, TemporarySaveTable &saves);

    // The rewritten text; nothing when the pattern keeps matching its own output.
    std::optional<QString> Apply(const QString &text);

  private:
    using Captures = std::map<QString, QString>;

    struct stAttempt
    {
        bool counts = false;
        qsizetype length = 0; // of the match
        qsizetype reach = 0;  // one past the last position the attempt looked at
        Captures captures;
    };
    // Where a free element stops: no stop lies in [from, to), and when `hit` one lies at `to`.
    struct stStopScan
    {
        qsizetype from = -1;
        qsizetype to = -1;
        bool hit = false;
    };

    stAttempt Attempt(const CGapText &text);
    bool MatchElements(QStringView text, qsizetype origin, stAttempt &attempt);
    bool MatchFree(size_t index, QStringView text, qsizetype origin, qsizetype &cursor, stAttempt &attempt);
    qsizetype NextStop(size_t index, QStringView text, qsizetype origin, qsizetype from);
    QString Replacement(const Captures &captures);
    void ForgetFrom(qsizetype changed);
    qsizetype RestartPoint(qsizetype changed);
    void RememberReach(qsizetype position, qsizetype reach);

    const stPreprocessPattern &m_pattern;
    TemporarySaveTable &m_saves;
    std::vector<qsizetype> m_longest;    // per element: its longest alternative
    std::vector<stStopScan> m_stopScans; // per element: for free elements
    // Attempts in position order whose reach passes every earlier one: (position, reach).
    std::vector<std::pair<qsizetype, qsizetype>> m_reaches;
};
