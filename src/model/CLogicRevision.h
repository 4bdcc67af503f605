#pragma once

#include "model/stFunctionRef.h"
#include "model/stLogicLine.h"

#include <QList>

class CZupFunction;

// A revision of a unit function's logic: what its lines and children said when
// it was taken. The function stays at that revision while they say the same;
// any write into them, by whatever command and whether or not it tells anyone,
// moves the function past it. The offsets that indenting and drawing work out
// (Top, Next, Home, Home2, End) are no part of what the lines say. Children
// are the records they were: a new function in a deleted child's place is
// another child.
class CLogicRevision
{
  public:
    CLogicRevision() = default;
    explicit CLogicRevision(const CZupFunction &function);

    bool IsCurrent(const CZupFunction &function) const;
    // Moves this revision to what the function's lines and children say now.
    // Only the lines that differ are copied, so following a keystroke costs
    // a comparison, not a copy of every line.
    void Adopt(const CZupFunction &function);
    // Copies up to `count` more of the function's lines after those copied so far, and
    // once every line is there its children: true then. The lines copied earlier are
    // taken as they were; a later Adopt brings any that changed meanwhile up to date.
    bool Extend(const CZupFunction &function, qsizetype count);
    // Appends up to `count` more of the lines after those the copy holds, each a record of
    // its own; true once the copy is as long as the lines.
    static bool CopyMore(QList<stLogicLine> &copy, const QList<stLogicLine> &lines, qsizetype count);

  private:
    // A copy of its own, so that holding it never makes a write to the
    // function's lines copy them, nor a reference into them go stale.
    QList<stLogicLine> m_lines;
    QList<stFunctionRef> m_children;
};
