#include "app/CImportUndo.h"

#include <utility>

bool CImportUndo::CanUndo() const
{
    return !m_before.isEmpty() && m_changeCount == m_importStamp;
}

QByteArray CImportUndo::Take()
{
    return std::exchange(m_before, QByteArray());
}
