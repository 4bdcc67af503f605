#include "model/CLogicRevision.h"

#include "model/CZupFunction.h"

#include <algorithm>

namespace {

bool SaysTheSame(const stLogicLine &a, const stLogicLine &b)
{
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

} // namespace

CLogicRevision::CLogicRevision(const CZupFunction &function)
    : m_lines(function.Lines), m_children(function.Children)
{
    m_lines.detach();
}

bool CLogicRevision::IsCurrent(const CZupFunction &function) const
{
    return function.Children == m_children &&
           std::equal(m_lines.cbegin(), m_lines.cend(), function.Lines.cbegin(), function.Lines.cend(),
                      SaysTheSame);
}
