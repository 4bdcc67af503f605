#pragma once

#include <QByteArray>

#include <cstdint>

// The one undo step of the last import or replace pass: the document text
// from before it, valid while nothing changed after it.
class CImportUndo
{
  public:
    // Every change of the document counts.
    void CountChange() { ++m_changeCount; }
    // The import is about to begin: the text is the document as it stands.
    void Begin(const QByteArray &documentText) { m_before = documentText; }
    // The import ended: the changes so far belong to it.
    void End() { m_importStamp = m_changeCount; }
    bool CanUndo() const;
    // The text from before the import; the step is used up.
    QByteArray Take();
    void Clear() { m_before.clear(); }

  private:
    QByteArray m_before;
    uint64_t m_changeCount = 0;
    uint64_t m_importStamp = 0;
};
