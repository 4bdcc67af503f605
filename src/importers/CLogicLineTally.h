#pragma once

#include <QStringView>

// Counts, line by line, what the logic text reader's body pass counts against its
// line limit (CWriteZupLogic::kMaxLogicLines): the lines it makes logic lines of and
// the source-text blocks it makes contents of. A converter feeds it what it writes and
// stops at the line that passes the limit, where the reader would refuse the text.
class CLogicLineTally
{
  public:
    void Add(QStringView line);
    qsizetype Count() const { return m_count; }
    bool PastLimit() const;

  private:
    qsizetype m_count = 0;
    bool m_blockOpen = false;
};
