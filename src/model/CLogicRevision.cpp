/*
 * Keeps a copy of a function's lines and references to its children, and compares them with the
 * function later. Adopt brings the copy up to date in one go, while Extend builds it in portions
 * over several calls. Both comparing and adopting go through SaysTheSame, so a line that differs
 * in its layout offsets alone is neither reported nor copied.
 */
#include "model/CLogicRevision.h"

#include "model/CZupFunction.h"

#include <algorithm>

namespace {

bool SaysTheSame(const stLogicLine &a, const stLogicLine &b)
{
    // The plain comparison comes first because the one below has to copy a whole line.
    if (a == b)
        return true;
    stLogicLine laidOutAsB = a;
    laidOutAsB.Top = b.Top;
    laidOutAsB.Next = b.Next;
    laidOutAsB.Home = b.Home;
    laidOutAsB.Home2 = b.Home2;
    laidOutAsB.End = b.End;
    return laidOutAsB == b;
}

// A null child becomes a default reference, so an empty place still counts as an entry.
stFunctionRef ChildRef(const CZupFunction *child)
{
    return child ? RefOf(*child) : stFunctionRef();
}

bool IsChild(const stFunctionRef &ref, const CZupFunction *child)
{
    return ChildRef(child) == ref;
}

} // namespace

CLogicRevision::CLogicRevision(const CZupFunction &function)
{
    Adopt(function);
}

void CLogicRevision::Adopt(const CZupFunction &function)
{
    const QList<stLogicLine> &lines = function.Lines;
    m_children.clear();
    for (const CZupFunction *child : function.Children)
        m_children.append(ChildRef(child));
    // The first revision of the lines copies each line once, into storage of its own.
    if (m_lines.isEmpty()) {
        // Built from iterators because assigning the list would share its storage.
        m_lines = QList<stLogicLine>(lines.cbegin(), lines.cend());
        return;
    }
    // The lines that changed lie between a common start and a common end.
    const qsizetype shorter = std::min(m_lines.size(), lines.size());
    qsizetype front = 0;
    while (front < shorter && SaysTheSame(m_lines.at(front), lines.at(front)))
        ++front;
    qsizetype back = 0;
    // Stopping at shorter - front keeps the two stretches from overlapping. Going from A A to A,
    // front is 1 and back must stay 0, which leaves one old line to remove.
    while (back < shorter - front &&
           SaysTheSame(m_lines.at(m_lines.size() - 1 - back), lines.at(lines.size() - 1 - back)))
        ++back;
    const qsizetype oldMiddle = m_lines.size() - front - back;
    const qsizetype newMiddle = lines.size() - front - back;
    // Resizes the middle before it is overwritten. From A B C to A X B C, front is 1 and back is
    // 2, so one blank entry goes in at 1 and then receives X.
    if (oldMiddle > newMiddle)
        m_lines.remove(front + newMiddle, oldMiddle - newMiddle);
    else if (newMiddle > oldMiddle)
        m_lines.insert(front + oldMiddle, newMiddle - oldMiddle, stLogicLine());
    for (qsizetype i = front; i < front + newMiddle; ++i)
        m_lines[i] = lines.at(i);
}

// With 250 lines and a count of 100, three calls bring the copy to 100, 200 and 250, and the third
// returns true.
bool CLogicRevision::CopyMore(QList<stLogicLine> &copy, const QList<stLogicLine> &lines, qsizetype count)
{
    const qsizetype from = std::min(copy.size(), lines.size());
    const qsizetype end = std::min(lines.size(), from + count);
    copy.reserve(lines.size());
    for (qsizetype i = from; i < end; ++i)
        copy.append(lines.at(i));
    return end == lines.size();
}

bool CLogicRevision::Extend(const CZupFunction &function, qsizetype count)
{
    if (!CopyMore(m_lines, function.Lines, count))
        return false;
    m_children.clear();
    for (const CZupFunction *child : function.Children)
        m_children.append(ChildRef(child));
    return true;
}

bool CLogicRevision::IsCurrent(const CZupFunction &function) const
{
    // Lists of different lengths compare unequal.
    return std::equal(m_children.cbegin(), m_children.cend(), function.Children.cbegin(),
                      function.Children.cend(), IsChild) &&
           std::equal(m_lines.cbegin(), m_lines.cend(), function.Lines.cbegin(), function.Lines.cend(),
                      SaysTheSame);
}
