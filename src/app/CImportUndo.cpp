/*
 * Holds the text from before an import, usable until the change count leaves the stamp End took.
 */
#include "app/CImportUndo.h"

#include <utility>

void CImportUndo::End()
{
    m_before = std::exchange(m_pending, QByteArray());
    m_importStamp = m_changeCount;
}

bool CImportUndo::CanUndo() const
{
    return !m_before.isEmpty() && m_changeCount == m_importStamp;
}

QByteArray CImportUndo::Take()
{
    return std::exchange(m_before, QByteArray());
}
