/*
 * Source-text lines go uncounted while m_blockOpen is set; the closing mark adds one for the whole
 * block. Both marks are tested before ParseBodyLine, as CWriteZupLogic::ParseLogicLines does.
 */
#include "importers/CLogicLineTally.h"

#include "importers/CWriteZupLogic.h"

void CLogicLineTally::Add(QStringView line)
{
    if (line.contains(CWriteZupLogic::kBlockOpen)) {
        m_blockOpen = true;
        return;
    }
    if (line.contains(CWriteZupLogic::kBlockClose)) {
        m_blockOpen = false;
        ++m_count;
        return;
    }
    if (!m_blockOpen && CWriteZupLogic::ParseBodyLine(line).kind == stLogicTextLine::Kind::Logic)
        ++m_count;
}

bool CLogicLineTally::PastLimit() const
{
    return m_count > CWriteZupLogic::kMaxLogicLines;
}
